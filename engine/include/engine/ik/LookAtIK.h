// Turning the spine and the head toward a target, solved in LateUpdate on top of the pose.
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

/// Turns the spine (bodyWeight, spread over its bones) and then the head (headWeight) toward the target.
class LookAtIK : public Component
{
  public:
    static void Register(TypeRegistry& r);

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
} // namespace engine
