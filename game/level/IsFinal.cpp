/*
 * Exposes the isFinal flag to the type registry by name.
 */
#include "game/level/IsFinal.h"
#include "engine/Registry.h"

namespace game
{
void IsFinal::Register(engine::TypeRegistry& r)
{
    r.Component<IsFinal>("IsFinal").Field("isFinal", &IsFinal::isFinal);
}
} // namespace game
