// A stage trap that kills the zombies running into it: a saw that hits, a mine that blows, a paint
// roller or a vacuum. Each kind calls the zombie's own death for it.
#pragma once
#include "engine/Component.h"
#include "game/enemies/ZombieState.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
enum class ZombieTrapKind : int32_t
{
    GetHit = 0,  // GetHitNew with damage and bodyPart
    Blow = 1,    // Blow, credited to the player
    Painter = 2, // DieWithPainter
    Vacuum = 3,  // DieWithVacuum
};

class ZombieTrap : public engine::Component
{
  public:
    ZombieTrapKind kind = ZombieTrapKind::GetHit;
    float damage = 100.0f;
    TargetBodyPart bodyPart = TargetBodyPart::Head;
    /// A saw takes an arm off (the forearm, or the whole arm) before its hit.
    bool cutsLeftArm = false;
    bool cutsRightArm = false;

    void OnTriggerEnter(engine::Collider& other) override;

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
