/*
 * Exposes the isActive flag to the type registry by name.
 */
#include "game/level/IsActive.h"
#include "engine/Registry.h"

namespace game
{
void IsActive::Register(engine::TypeRegistry& r)
{
    r.Component<IsActive>("IsActive").Field("isActive", &IsActive::isActive);
}
} // namespace game
