// A path planned over the walkable ground, and how far it gets.
#pragma once
#include <glm/glm.hpp>
#include <vector>

namespace engine
{
class TypeRegistry;

enum class NavMeshPathStatus
{
    PathComplete, // reaches the target
    PathPartial,  // ends at the reachable point nearest the target
    PathInvalid,  // the start is not on walkable ground (or there is none)
};

/// A planned path: corners from the start to the end, world space, y on the ground.
struct NavMeshPath
{
    static void Register(TypeRegistry& r);

    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    std::vector<glm::vec3> corners;
    /// Metres along the corners.
    float Length() const;
    void Clear()
    {
        status = NavMeshPathStatus::PathInvalid;
        corners.clear();
    }
};
} // namespace engine
