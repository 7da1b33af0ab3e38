// How a collectible reacts and what it is; shared by the flying and the attaching collectibles.
#pragma once
#include <cstdint>

namespace engine
{
class TypeRegistry;
}

namespace game
{
enum class CollectType : int32_t
{
    /// Flies off by itself 3 s after it starts.
    Automatic = 0,
    /// Reacts when the character touches it.
    WithPlayer = 1,
    /// Does nothing on its own.
    running = 2,
};

enum class CollectibleType : int32_t
{
    Dollar = 0,
    Gem = 1,
    Coin = 2,
    Key = 3,
};

/// Registers both enumerations.
void RegisterCollectibleTypes(engine::TypeRegistry& r);
} // namespace game
