// Small vector and rotation blends the camera components share.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace game
{
/// Spherical blend of two points seen from the world origin: the direction turns by the share `t`
/// (clamped to 0..1) of the angle between them and the length blends linearly.
glm::vec3 SlerpVector(glm::vec3 from, glm::vec3 to, float t);

/// Normalised linear blend of two rotations along the shorter way; `t` is clamped to 0..1.
glm::quat NlerpRotation(glm::quat from, glm::quat to, float t);

/// Critically damped smoothing toward `target` that reaches it in about `smoothTime` seconds.
/// `velocity` carries the working speed between calls; it never overshoots the target.
glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime,
                     float deltaTime);
/// Linear blend of two angles in degrees along the shorter way round; `t` is clamped to 0..1.
float LerpAngle(float from, float to, float t);
} // namespace game
