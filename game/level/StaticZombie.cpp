/*
 * Describes a zombie placement and its boss lives to the type registry, one name per member. Both
 * are registered as records rather than components because they are plain structs held by value
 * inside other types.
 */
#include "game/level/StaticZombie.h"
#include "engine/Registry.h"
#include "game/level/EventingScript.h"

namespace game
{
void BossZombieLives::Register(engine::TypeRegistry& r)
{
    r.Record<BossZombieLives>("BossZombieLives")
        .Field("forceSpawnOne", &BossZombieLives::forceSpawnOne)
        .Field("eventingScripts", &BossZombieLives::eventingScripts);
}

// Lists every member of the struct, so a newly added member needs a Field line here to be known to
// the registry.
void StaticZombie::Register(engine::TypeRegistry& r)
{
    r.Record<StaticZombie>("StaticZombie")
        .Field("zombieGO", &StaticZombie::zombieGO)
        .Field("zombieController", &StaticZombie::zombieController)
        .Field("position", &StaticZombie::position)
        .Field("boss", &StaticZombie::boss)
        .Field("lives", &StaticZombie::lives)
        .Field("zombieBehaviour", &StaticZombie::zombieBehaviour)
        .Field("zombieMechanismBehaviour", &StaticZombie::zombieMechanismBehaviour)
        .Field("dontStartMusic", &StaticZombie::dontStartMusic)
        .Field("deactiveOnStart", &StaticZombie::deactiveOnStart)
        .Field("targetSeeRange", &StaticZombie::targetSeeRange)
        .Field("health", &StaticZombie::health)
        .Field("eventingScripts", &StaticZombie::eventingScripts);
}
} // namespace game
