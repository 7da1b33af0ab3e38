// Aiming a chain of bones at a target, solved in LateUpdate on top of the pose.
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
    static void Register(TypeRegistry& r);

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
} // namespace engine
