/*
 * Describes the side-kick settings component and its skin enum to the type registry, pairing a
 * name with each value and field.
 */
#include "game/level/SpawnSideKickSetup.h"
#include "engine/Registry.h"

namespace game
{
void SpawnSideKickSetup::Register(engine::TypeRegistry& r)
{
    // Registered before the component, whose spawnSideKickSkinTypes list uses this enum.
    r.Enum<SideKickSkinType>("SideKickSkinType", {{"StandartSideKick", 0}});
    r.Component<SpawnSideKickSetup>("SpawnSideKickSetup")
        .Field("spawnSideKickSkinTypes", &SpawnSideKickSetup::spawnSideKickSkinTypes)
        .Field("sideKickSpawnCount", &SpawnSideKickSetup::sideKickSpawnCount)
        .Field("sideKicksHasGrenade", &SpawnSideKickSetup::sideKicksHasGrenade);
}
} // namespace game
