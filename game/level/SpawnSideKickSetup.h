// Side-kick spawn settings authored on stages; nothing reads them at run time.
#pragma once
#include "engine/Component.h"
#include <vector>

namespace engine
{
class TypeRegistry;
}

namespace game
{
enum class SideKickSkinType : int32_t
{
    StandartSideKick = 0,
};

class SpawnSideKickSetup : public engine::Component
{
  public:
    std::vector<SideKickSkinType> spawnSideKickSkinTypes;
    int32_t sideKickSpawnCount = 0;
    bool sideKicksHasGrenade = false;

    /// Registers SideKickSkinType and SpawnSideKickSetup.
    static void Register(engine::TypeRegistry& r);
};
} // namespace game
