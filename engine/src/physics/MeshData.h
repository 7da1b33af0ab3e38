// The local triangles of a mesh collider (authored, or cut from the object's drawn shape), its convex
// hull, and the exact ray and sphere tests on them that the queries use.
#pragma once
#include "engine/physics/MeshCollider.h"
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace engine::physics
{
/// Points include the collider's centre; both faces lists wind counter-clockwise seen from outside.
struct LocalMesh
{
    std::vector<glm::vec3> points;
    std::vector<int> tris;
    std::vector<glm::vec3> hullPoints;
    std::vector<int> hullTris;
    glm::vec3 lo{0.0f}, hi{0.0f}; // bounds of the points
    bool empty() const { return tris.empty() && hullTris.empty(); }
};

/// The collider's mesh, built again only when its source changed (see MeshCollider for the source).
std::shared_ptr<const LocalMesh> MeshOf(const MeshCollider& c);

/// The faces that collide: the hull's, or the triangles as given.
struct Faces
{
    const std::vector<glm::vec3>& points;
    const std::vector<int>& tris;
    bool hull;
};
Faces FacesOf(const LocalMesh& m, bool hull);

/// First hit of a ray on the faces scaled by `scale`, in the mesh's own frame (no scale in `o`, `d`;
/// `d` unit). Rays starting inside a hull do not hit it. The normal faces the ray's origin.
bool RayCastFaces(const Faces& f, glm::vec3 scale, glm::vec3 o, glm::vec3 d, float maxDistance, float& t,
                  glm::vec3& normal);
/// Whether a sphere (centre in the mesh's own frame) touches or overlaps the scaled faces.
bool SphereTouchesFaces(const Faces& f, glm::vec3 scale, glm::vec3 center, float radius);
} // namespace engine::physics
