// The zombie's physical body: throws its ragdoll, breaks off its head and arms, places the shared blood
// effect and plays the pooled blow-up effect.
#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include "game/enemies/ZombieState.h"
#include <array>
#include <vector>

namespace engine
{
class TypeRegistry;
}

namespace game
{
class GameManager;

class ZombieDamageController : public engine::Component
{
  public:
    engine::Ref<GameManager> _gamePlayManager;
    engine::Ref<engine::ActiveRagdoll> ragdollMaster;
    engine::Ref<engine::PuppetBehaviour> ragdollBehaviour;
    /// Bones of arm segments 0 (forearm) and 1 (upper arm).
    std::vector<engine::Ref<engine::Transform>> _leftArmJoints, _rightArmJoints;
    engine::Ref<engine::Transform> _headJoint;
    /// Loose, initially inactive copies of the segments and the head, each with a rigid body.
    std::vector<engine::Ref<engine::GameObject>> _leftArmParts, _rightArmParts;
    engine::Ref<engine::GameObject> _headPart;

    void Awake() override;

    void ResetDamage();
    /// The random throw of a hit on `bodyPart`, its blood and the part it breaks.
    void DamageNew(float yPos, bool dontBreakParts, TargetBodyPart bodyPart);
    void Die(TargetBodyPart bodyPart, float yPos, glm::vec3 direction, bool isFPS, bool dontFly);
    void FlyRagdoll(TargetBodyPart bodyPart, float yPos, glm::vec3 direction);
    void BlowFX();
    void EnableRequiredMarbles(int hitSkinId) { (void)hitSkinId; }
    void BreakLeftArm();
    void BreakRightArm();
    void DropSFX() {}
    void BloodFX(glm::vec3 position);

    /// Ragdoll muscle indices; the zombie model's muscle order makes them the named bones.
    static constexpr std::array<int, 2> _leftArmMuscleIndex{9, 8};
    static constexpr std::array<int, 2> _rightArmMuscleIndex{12, 11};
    static constexpr std::array<int, 2> _spineMuscleIndex{14, 7};

    static void Register(engine::TypeRegistry& r);

  private:
    glm::vec3 BodyBloodPosition(float yPos);
    /// Unpins the ragdoll and pushes every muscle with `force` once.
    void UnpinAndThrow(glm::vec3 force);
    void Unpin();
    void BreakBodyPart(engine::GameObject* part, engine::Transform* joint, int muscleIndex);
    void BreakSegment(bool left, int segment);
    void PlaySfx(int number);
    engine::Muscle* MuscleAt(int index);
    engine::Routine DropSFXIE();
};
} // namespace game
