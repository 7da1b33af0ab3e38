/*
 * Registers the component by name alone, without fields or operations.
 */
#include "game/enemies/PEDestoryTimed.h"
#include "engine/Registry.h"

namespace game
{
void PEDestoryTimed::Register(engine::TypeRegistry& r)
{
    r.Component<PEDestoryTimed>("PEDestoryTimed");
}
} // namespace game
