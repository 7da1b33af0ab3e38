// The camera mover: glides its object to a target pose (the level's final camera moves use it).
#pragma once
#include "engine/Component.h"
#include "engine/Transform.h"
#include "game/level/Partners.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
/// Every frame while `target` is set: critically damped smoothing of the position (time `movementTime`,
/// velocity kept in `refPos`) and a spherical blend of the rotation by `rotationSpeed` x frame time.
class CameraSmoothFollowZefa : public engine::Component, public ICameraMover
{
  public:
    engine::Ref<engine::Transform> target;
    float movementTime = 1.0f;
    float rotationSpeed = 0.1f;
    /// Working velocity of the smoothing.
    glm::vec3 refPos{0.0f};

    /// Sets the target and both speeds; the glide starts from the current pose and velocity.
    void MoveTo(engine::Transform* newTarget, float newMovementTime, float newRotationSpeed) override;
    void Update() override;

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
