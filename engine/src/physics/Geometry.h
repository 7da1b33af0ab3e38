// World-space shapes and the exact tests between them: separation with a push-out normal, rays.
#pragma once
#include "engine/physics/Collider.h"
#include <glm/glm.hpp>
#include <memory>

namespace engine::physics
{
struct LocalMesh;

struct Aabb
{
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    bool Overlaps(const Aabb& o) const
    {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
               min.z <= o.max.z && o.min.z <= max.z;
    }
};

/// A sphere is a capsule whose segment has zero length; boxes are oriented (OBB). Meshes are tested
/// through MeshData, never by Separation or RayCast.
struct Shape
{
    ColliderShape kind = ColliderShape::Sphere;
    glm::vec3 center{0.0f};
    glm::vec3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}; // box axes, unit length
    glm::vec3 half{0.0f};                                  // box half extents
    glm::vec3 p0{0.0f}, p1{0.0f};                          // capsule segment ends
    int direction = 1;                                     // the capsule's axis among `axis`
    float radius = 0.0f;
    // A mesh: its local triangles, placed by `center` (the object's origin) and `axis`, scaled by
    // `scale`; `box` bounds it in world space.
    std::shared_ptr<const LocalMesh> mesh;
    glm::vec3 scale{1.0f};
    Aabb box;

    void Translate(glm::vec3 d)
    {
        center += d;
        p0 += d;
        p1 += d;
    }
    Aabb Bounds() const;
};

/// The shape of a collider under the object's local-to-world matrix (no skew assumed).
Shape MakeShape(const Collider& c, const glm::mat4& localToWorld);

/// Signed distance between two shapes: negative when they overlap (minus the penetration depth).
/// `normal` (unit) points from b towards a: moving a by -separation * normal separates them. For
/// box-box pairs that are apart the value is a lower bound of the gap.
float Separation(const Shape& a, const Shape& b, glm::vec3& normal);

/// First hit of a ray (unit direction) on the shape's surface within [0, maxDistance]. Rays that
/// start inside the shape do not hit it.
bool RayCast(const Shape& s, glm::vec3 origin, glm::vec3 dir, float maxDistance, float& t, glm::vec3& normal);
} // namespace engine::physics
