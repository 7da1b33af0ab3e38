// The pose a solver blends from: each bone's pose as it was before the solver ran.
#pragma once
#include "engine/Transform.h"
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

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
} // namespace engine
