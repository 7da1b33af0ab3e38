// MeshCollider: its registration and its triangles in world space; the step and the queries handle
// its geometry through MeshData.
#include "engine/physics/MeshCollider.h"
#include "ColliderFields.h"
#include "MeshData.h"
#include "engine/Transform.h"

namespace engine
{
void MeshCollider::Register(TypeRegistry& r)
{
    auto mesh = r.Component<MeshCollider>("MeshCollider");
    physics::ColliderFields(mesh)
        .Field("convex", &MeshCollider::convex)
        .Field("vertices", &MeshCollider::vertices)
        .Field("triangles", &MeshCollider::triangles);
}

std::vector<glm::vec3> MeshCollider::WorldTriangles() const
{
    std::vector<glm::vec3> out;
    const auto mesh = physics::MeshOf(*this);
    const physics::Faces faces = physics::FacesOf(*mesh, convex);
    const glm::mat4& m = transform()->localToWorldMatrix();
    for (int i : faces.tris)
        out.push_back(glm::vec3(m * glm::vec4(faces.points[static_cast<std::size_t>(i)], 1.0f)));
    return out;
}
} // namespace engine
