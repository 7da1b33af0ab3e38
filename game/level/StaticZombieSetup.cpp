/*
 * Completes a zombie placement when its holder awakens and registers the holder.
 */
#include "game/level/StaticZombieSetup.h"
#include "engine/Registry.h"
#include "game/enemies/ZombieController.h"

namespace game
{
void StaticZombieSetup::Awake()
{
    // Overwrites any authored position.
    staticZombie.position = transform();
    // An authored controller is kept; the search runs only when none is set and a zombie object
    // exists.
    if (!staticZombie.zombieController && staticZombie.zombieGO)
        staticZombie.zombieController = staticZombie.zombieGO->GetComponentInChildren<ZombieController>(true);
}

void StaticZombieSetup::Register(engine::TypeRegistry& r)
{
    r.Component<StaticZombieSetup>("StaticZombieSetup")
        .Field("staticZombie", &StaticZombieSetup::staticZombie);
}
} // namespace game
