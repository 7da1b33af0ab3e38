// Reaching hands and feet toward effector targets, solved in LateUpdate on top of the pose.
#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/ik/IkPoseMemo.h"
#include <glm/glm.hpp>
#include <vector>

namespace engine
{
class TypeRegistry;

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
    static void Register(TypeRegistry& r);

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
