// Plane helpers the planner and the agents share: headings and ground positions on XZ.
#pragma once
#include "engine/Transform.h"
#include <cmath>
#include <glm/glm.hpp>

namespace engine::nav
{
/// The heading of a transform's forward axis about y, radians (0 along +z).
inline float YawOf(const Transform& t)
{
    const glm::vec3 f = t.rotation() * glm::vec3(0, 0, 1);
    return std::atan2(f.x, f.z);
}

inline glm::vec2 Xz(glm::vec3 v)
{
    return {v.x, v.z};
}
} // namespace engine::nav
