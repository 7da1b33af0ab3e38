/*
 * Makes the marker component known to the type registry; it has no fields.
 */
#include "game/mechanics/CostumeHolder.h"
#include "engine/Registry.h"

namespace game
{
void CostumeHolder::Register(engine::TypeRegistry& r)
{
    r.Component<CostumeHolder>("CostumeHolder");
}
} // namespace game
