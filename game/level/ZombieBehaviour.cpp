/*
 * Registers the two zombie enums with the type registry, pairing each name with the number its
 * enumerator has in the header.
 */
#include "game/level/ZombieBehaviour.h"
#include "engine/Registry.h"

namespace game
{
void RegisterZombieBehaviours(engine::TypeRegistry& r)
{
    r.Enum<ZombieBehaviour>("ZombieBehaviour", {{"random", 0}, {"walking", 1}, {"running", 2}});
    r.Enum<ZombieMechanismBehaviour>("ZombieMechanismBehaviour",
                                     {{"Random", 0}, {"Follow", 1}, {"RunAway", 2}});
}
} // namespace game
