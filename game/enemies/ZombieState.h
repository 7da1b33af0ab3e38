// What a zombie is doing now; scene data and the stage watchers read the numbers.
#pragma once
#include <cstdint>

namespace engine
{
class TypeRegistry;
}

namespace game
{
enum class ZombieState : int32_t
{
    idle = 0,
    Following = 1,
    Hit = 2,
    Attack = 3,
    Death = 4,
    Down = 5,
    Standing = 6,
    RunAway = 7,
    Wander = 8,
    Dancing = 9,
};

/// The body part a hit lands on.
enum class TargetBodyPart : int32_t
{
    Body = 0,
    Head = 1,
    LUpArm = 2,
    LLowArm = 3,
    RUpArm = 4,
    RLowArm = 5,
    none = 6,
    LArm = 7,
    RArm = 8,
    LFoot = 9,
    RFoot = 10,
};

/// Registers ZombieState and TargetBodyPart.
void RegisterZombieEnums(engine::TypeRegistry& r);
} // namespace game
