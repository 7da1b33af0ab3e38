// Virtual cameras: poses the camera brain may show; the enabled one with the highest priority is live.
#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine
{
class TypeRegistry;

/// What a camera shows: a world pose and a vertical field of view in degrees.
struct CameraPose
{
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;
};

/// Sits at its own transform's pose. With `follow` set it moves to the target's position plus
/// `followOffset` (world space); with `lookAt` set it turns its forward axis at the target.
class VirtualCamera : public Component
{
  public:
    static void Register(TypeRegistry& r);

    /// Higher wins; among equals the one enabled last is live.
    int32_t priority = 10;
    /// Vertical field of view in degrees the camera takes while this one is live.
    float fieldOfView = 60.0f;
    Ref<Transform> follow;
    glm::vec3 followOffset{0.0f};
    Ref<Transform> lookAt;

    /// Applies follow and look-at to the own transform, then returns the pose to show.
    CameraPose UpdatePose();
    /// True while this is the live virtual camera of the world.
    bool IsLive() const;
    /// Enabling order stamp; later activations carry larger stamps.
    uint64_t activationStamp() const { return _activationStamp; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    uint64_t _activationStamp = 0;
};
} // namespace engine
