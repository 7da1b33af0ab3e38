#include "game/level/StaticZombieSetup.h"
#include "engine/Registry.h"

namespace game
{
void StaticZombieSetup::Register(engine::TypeRegistry& r)
{
    r.Component<StaticZombieSetup>("StaticZombieSetup")
        .Field("staticZombie", &StaticZombieSetup::staticZombie);
}
} // namespace game
