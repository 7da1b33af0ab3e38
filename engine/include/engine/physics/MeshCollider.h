// A collider of triangles for level ground and odd-shaped props: the object's drawn shape or a mesh
// authored in content, as its convex hull or as the triangles themselves.
#pragma once
#include "engine/physics/Collider.h"
#include <memory>
#include <vector>

namespace engine
{
class TypeRegistry;
class MeshCollider;
namespace physics
{
struct LocalMesh;
std::shared_ptr<const LocalMesh> MeshOf(const MeshCollider& c);
} // namespace physics

/// The mesh is `vertices` and `triangles` when given, else the shape of the object's ShapeRenderer
/// (its unit shape times its size; round shapes cut into a few dozen faces). Convex colliders are
/// the hull of the points; others are the triangles, which collide on both sides and have no
/// inside, so they suit ground and walls. A dynamic body cannot be made of loose triangles: on one,
/// a mesh collider acts as its hull (a warning says so). Points are in the object's local space;
/// `center` shifts them, and the transform's scale applies as on every collider. Changing the mesh
/// in place is seen when the collider is enabled again.
class MeshCollider final : public Collider
{
  public:
    static void Register(TypeRegistry& r);

    MeshCollider() : Collider(ColliderShape::Mesh) {}
    /// Collide as the convex hull of the points (needed on dynamic bodies).
    bool convex = false;
    /// Local points of an authored mesh; empty: the ShapeRenderer's shape.
    std::vector<glm::vec3> vertices;
    /// Three indices into `vertices` per triangle, counter-clockwise seen from outside; out-of-range
    /// triangles are skipped. Empty with vertices given: the hull of the points, for convex colliders.
    std::vector<int> triangles;

    /// The colliding triangles in world space, three points each (the hull's faces when convex),
    /// counter-clockwise seen from outside. Empty when there is no mesh.
    std::vector<glm::vec3> WorldTriangles() const;

  private:
    friend std::shared_ptr<const physics::LocalMesh> physics::MeshOf(const MeshCollider& c);
    mutable std::shared_ptr<const physics::LocalMesh> _mesh; // built on first use
    mutable uint64_t _meshKey = 0;                           // of the source it was built from
};
} // namespace engine
