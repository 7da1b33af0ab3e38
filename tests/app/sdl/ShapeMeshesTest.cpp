// The unit meshes face outwards (the renderer culls back faces and lights by the normals) and have the
// documented sizes.
#include "sdl/ShapeMeshes.h"
#include <algorithm>
#include <gtest/gtest.h>

namespace
{
struct ShapeCase
{
    engine::ShapeType shape;
    const char* name;
    glm::vec3 halfExtents;
};

TEST(WindowMeshes, EveryFaceAndNormalPointsAwayFromTheCentreAndTheBoundsMatch)
{
    const ShapeCase cases[] = {
        {engine::ShapeType::Box, "box", {0.5f, 0.5f, 0.5f}},
        {engine::ShapeType::Sphere, "sphere", {0.5f, 0.5f, 0.5f}},
        {engine::ShapeType::Capsule, "capsule", {0.5f, 1.0f, 0.5f}},
        {engine::ShapeType::Cylinder, "cylinder", {0.5f, 1.0f, 0.5f}},
        {engine::ShapeType::RoundedBox, "rounded box", {0.5f, 0.5f, 0.5f}},
        {engine::ShapeType::Cone, "cone", {0.5f, 1.0f, 0.5f}},
    };
    for (const ShapeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto& mesh = sdlfront::UnitMesh(c.shape);
        // The mesh is a flat vertex list, three entries per triangle. More than 8 and a multiple
        // of 3 means at least three triangles, and keeps the i + 1 and i + 2 reads below in range.
        ASSERT_GT(mesh.size(), 8u);
        ASSERT_EQ(mesh.size() % 3, 0u);
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (std::size_t i = 0; i < mesh.size(); i += 3)
        {
            const glm::vec3 a = mesh[i].position, b = mesh[i + 1].position, d = mesh[i + 2].position;
            // With counter-clockwise winding seen from the front, this cross product points
            // towards the viewer; its length is twice the triangle's area.
            const glm::vec3 n = glm::cross(b - a, d - a);
            const glm::vec3 centroid = (a + b + d) / 3.0f;
            // A triangle without area has no direction, so it stops the test here, before the sign
            // checks below would blame its winding.
            ASSERT_GT(glm::length(n), 1e-8f) << "degenerate triangle";
            // Closed convex shapes around the origin: outwards means away from the centre.
            EXPECT_GT(glm::dot(n, centroid), 0.0f)
                << "triangle at " << centroid.x << "," << centroid.y << "," << centroid.z << " faces inwards";
            for (int k = 0; k < 3; ++k)
            {
                const sdlfront::MeshVertex& v = mesh[i + static_cast<std::size_t>(k)];
                EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
                // Only the side is compared, not equality, because a smooth normal on a curved
                // shape leans away from the flat face's own.
                EXPECT_GT(glm::dot(v.normal, n), 0.0f) << "a normal against its face's winding";
                lo = glm::min(lo, v.position);
                hi = glm::max(hi, v.position);
            }
        }
        for (int axis = 0; axis < 3; ++axis)
        {
            EXPECT_NEAR(hi[axis], c.halfExtents[axis], 1e-4f) << "axis " << axis;
            EXPECT_NEAR(lo[axis], -c.halfExtents[axis], 1e-3f) << "axis " << axis;
        }
    }
}

TEST(WindowMeshes, ThePlaneIsTenByTenFacingUp)
{
    float area = 0.0f;
    const auto& mesh = sdlfront::UnitMesh(engine::ShapeType::Plane);
    for (std::size_t i = 0; i < mesh.size(); i += 3)
    {
        const glm::vec3 n =
            glm::cross(mesh[i + 1].position - mesh[i].position, mesh[i + 2].position - mesh[i].position);
        EXPECT_GT(n.y, 0.0f);
        // Half the cross product's length is the triangle's area: two perpendicular edges of 10
        // give a length of 100 and add 50.
        area += glm::length(n) * 0.5f;
        for (int k = 0; k < 3; ++k)
        {
            const glm::vec3 p = mesh[i + static_cast<std::size_t>(k)].position;
            EXPECT_LE(std::abs(p.x), 5.0f + 1e-4f);
            EXPECT_LE(std::abs(p.z), 5.0f + 1e-4f);
            EXPECT_EQ(p.y, 0.0f);
        }
    }
    // The limits on x and z would also pass a smaller plane, or an empty mesh that skips the loop;
    // the total area rules out both.
    EXPECT_NEAR(area, 100.0f, 1e-2f);
}
} // namespace

namespace
{
TEST(WindowMeshes, AnExtrudedOutlineHasCapsOfItsAreaAndSidesFacingOut)
{
    // A concave arrow, given clockwise: the caps must still cover exactly its area, facing +z and -z.
    std::vector<glm::vec2> arrow = {{-0.15f, -0.5f}, {0.15f, -0.5f}, {0.15f, 0.1f}, {0.4f, 0.1f},
                                    {0.0f, 0.5f},    {-0.4f, 0.1f},  {-0.15f, 0.1f}};
    // As listed the points run counter-clockwise, so reversing them gives the clockwise input.
    std::reverse(arrow.begin(), arrow.end());
    // The stem is 0.3 wide and 0.6 high (0.18), the head a triangle of base 0.8 and height 0.4
    // (0.16), 0.34 in total. Caps that filled the notches beside the stem would exceed it.
    const float area = 0.3f * 0.6f + 0.8f * 0.4f * 0.5f;
    const auto mesh = sdlfront::ExtrudedMesh(arrow);
    ASSERT_EQ(mesh.size() % 3, 0u);
    float front = 0.0f, back = 0.0f;
    for (std::size_t i = 0; i < mesh.size(); i += 3)
    {
        const glm::vec3 n =
            glm::cross(mesh[i + 1].position - mesh[i].position, mesh[i + 2].position - mesh[i].position);
        EXPECT_GT(glm::dot(n, mesh[i].normal), 0.0f) << "winding against its normal";
        if (mesh[i].normal.z > 0.5f) front += glm::length(n) * 0.5f;
        if (mesh[i].normal.z < -0.5f) back += glm::length(n) * 0.5f;
    }
    EXPECT_NEAR(front, area, 1e-4f);
    EXPECT_NEAR(back, area, 1e-4f);
    // Two points, or three on one line, enclose nothing: the result is an empty mesh, not
    // degenerate triangles.
    EXPECT_TRUE(sdlfront::ExtrudedMesh({{0, 0}, {1, 1}}).empty());
    EXPECT_TRUE(sdlfront::ExtrudedMesh({{0, 0}, {1, 1}, {2, 2}}).empty()) << "no area";
}
} // namespace
