// Inverse kinematics solved in LateUpdate on top of the pose: aiming a chain, looking at a target and
// reaching limbs toward effector targets, each blended by weights the game changes at run time.
#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace engine
{
/// Remembers a bone's pose before the solver ran. When nothing else moved the bone since the last solve,
/// the remembered pose is the base again, so weights blend from the pose, not from the last result.
struct IkPoseMemo
{
    Transform* bone = nullptr;
    glm::quat baseRotation{1, 0, 0, 0};
    glm::vec3 basePosition{0.0f};
    glm::quat solvedRotation{1, 0, 0, 0};
    glm::vec3 solvedPosition{0.0f};
    bool valid = false;
    /// Takes the bone's current local pose as base unless it is still the last solved one, then restores it.
    void Restore(Transform* t);
    /// Records the bone's local pose after solving.
    void Keep();
};

struct AimIKBone
{
    Ref<Transform> transform;
    /// Share of the turn this bone takes, 0..1.
    float weight = 1.0f;
};

/// Turns a chain of bones so that `axis` of the aim transform points at the target.
class AimIK : public Component
{
  public:
    Ref<Transform> target;
    /// 0 leaves the pose, 1 aims fully; clamped to 0..1.
    float weight = 1.0f;
    /// From the root of the chain to its end.
    std::vector<AimIKBone> bones;
    /// The transform that aims (a gun barrel, a hand); when null, the last bone.
    Ref<Transform> aimTransform;
    /// Local axis of the aim transform that should point at the target.
    glm::vec3 axis{0.0f, 0.0f, 1.0f};
    /// Passes over the chain; more converge better when the aim transform sits off the last bone.
    int iterations = 4;

    void SetWeight(float value);
    void LateUpdate() override;

  private:
    std::vector<IkPoseMemo> _memo;
};

/// Turns the spine (bodyWeight, spread over its bones) and then the head (headWeight) toward the target.
class LookAtIK : public Component
{
  public:
    Ref<Transform> target;
    /// Master weight 0..1.
    float weight = 1.0f;
    /// Share of the turn the spine takes, 0..1.
    float bodyWeight = 0.5f;
    /// Share of the remaining turn the head takes, 0..1.
    float headWeight = 1.0f;
    Ref<Transform> head;
    /// From the hips up.
    std::vector<Ref<Transform>> spine;
    /// The head's local forward axis.
    glm::vec3 axis{0.0f, 0.0f, 1.0f};

    void SetWeight(float value);
    void LateUpdate() override;

  private:
    std::vector<IkPoseMemo> _memo;
};

/// One limb end. With `upper` and `middle` assigned the limb bends analytically (two bones) so `bone`
/// reaches the target; without them `bone` itself moves toward the target.
struct IKEffector
{
    Ref<Transform> target;
    /// 0..1; 0 (the default) leaves the limb to the animation.
    float positionWeight = 0.0f;
    float rotationWeight = 0.0f;
    /// The end bone (hand, foot).
    Ref<Transform> bone;
    /// Upper arm / thigh and forearm / calf.
    Ref<Transform> upper;
    Ref<Transform> middle;
    /// Optional pole: the limb bends toward it (elbow, knee); else it keeps its current bend plane.
    Ref<Transform> bendGoal;
};

class FullBodyIK : public Component
{
  public:
    /// Master weight 0..1, multiplied with every effector's weights.
    float weight = 1.0f;
    IKEffector leftHand;
    IKEffector rightHand;
    IKEffector leftFoot;
    IKEffector rightFoot;

    void SetWeight(float value);
    void LateUpdate() override;

  private:
    void Solve(IKEffector& e, std::size_t memoAt);
    std::vector<IkPoseMemo> _memo; // three per effector: upper, middle, bone
};

/// Bends upper and middle so that end reaches `goal` (or points at it when out of reach), in the plane of
/// the pole when one is given.
void SolveTwoBone(Transform& upper, Transform& middle, Transform& end, glm::vec3 goal, const Transform* pole);
} // namespace engine
