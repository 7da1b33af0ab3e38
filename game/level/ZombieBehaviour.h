// How a placed zombie moves and reacts; shared by the stage placements and the zombies themselves.
#pragma once
#include <cstdint>

namespace engine
{
class TypeRegistry;
}

namespace game
{
enum class ZombieBehaviour : int32_t
{
    random = 0,
    walking = 1,
    running = 2,
};

enum class ZombieMechanismBehaviour : int32_t
{
    Random = 0,
    Follow = 1,
    RunAway = 2,
};

/// Registers ZombieBehaviour and ZombieMechanismBehaviour.
void RegisterZombieBehaviours(engine::TypeRegistry& r);
} // namespace game
