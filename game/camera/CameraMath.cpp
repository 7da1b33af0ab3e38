// Vector slerp, rotation nlerp and critically damped smoothing.
#include "game/camera/CameraMath.h"
#include <algorithm>
#include <cmath>

namespace game
{
glm::vec3 SlerpVector(glm::vec3 from, glm::vec3 to, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    const float lengthFrom = glm::length(from);
    const float lengthTo = glm::length(to);
    // A direction needs a length: at the origin the blend is a straight line.
    if (lengthFrom < 1e-6f || lengthTo < 1e-6f) return glm::mix(from, to, t);
    const glm::vec3 a = from / lengthFrom;
    const glm::vec3 b = to / lengthTo;
    const float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
    glm::vec3 direction;
    if (angle < 1e-5f)
        direction = glm::normalize(glm::mix(a, b, t));
    else
    {
        glm::vec3 axis = glm::cross(a, b);
        if (glm::length(axis) < 1e-6f)
        {
            // Opposite directions: any axis at right angles turns one into the other.
            axis = glm::cross(a, std::abs(a.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0));
        }
        direction = glm::angleAxis(angle * t, glm::normalize(axis)) * a;
    }
    return direction * (lengthFrom + (lengthTo - lengthFrom) * t);
}

glm::quat NlerpRotation(glm::quat from, glm::quat to, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    if (glm::dot(from, to) < 0.0f) to = -to;
    return glm::normalize(from * (1.0f - t) + to * t);
}

glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime,
                     float deltaTime)
{
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const glm::vec3 change = current - target;
    const glm::vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    glm::vec3 output = target + (change + temp) * decay;
    // Past the target: stop on it rather than swing back.
    if (glm::dot(target - current, output - target) > 0.0f)
    {
        output = target;
        velocity = glm::vec3(0.0f);
    }
    return output;
}
float LerpAngle(float from, float to, float t)
{
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    return from + delta * std::clamp(t, 0.0f, 1.0f);
}
} // namespace game
