// A half-line in world space: where picking and ray casts start and which way they go.
#pragma once
#include <glm/glm.hpp>

namespace engine
{
struct Ray
{
    glm::vec3 origin{0.0f};
    /// Unit length when made by the engine.
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    /// The point `distance` world units along the ray.
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};
} // namespace engine
