// The unit meshes face outwards (the renderer culls by that) and have the documented sizes.
#include "sdl/ShapeMeshes.h"
#include <gtest/gtest.h>

namespace
{
struct ShapeCase
{
    engine::ShapeType shape;
    const char* name;
    glm::vec3 halfExtents;
};

TEST(WindowMeshes, EveryFacePointsAwayFromTheCentreAndTheBoundsMatch)
{
    const ShapeCase cases[] = {
        {engine::ShapeType::Box, "box", {0.5f, 0.5f, 0.5f}},
        {engine::ShapeType::Sphere, "sphere", {0.5f, 0.5f, 0.5f}},
        {engine::ShapeType::Capsule, "capsule", {0.5f, 1.0f, 0.5f}},
        {engine::ShapeType::Cylinder, "cylinder", {0.5f, 1.0f, 0.5f}},
    };
    for (const ShapeCase& c : cases)
    {
        const auto& mesh = sdlfront::UnitMesh(c.shape);
        ASSERT_GT(mesh.size(), 8u) << c.name;
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const sdlfront::Triangle& t : mesh)
        {
            const glm::vec3 n = glm::cross(t.b - t.a, t.c - t.a);
            const glm::vec3 centroid = (t.a + t.b + t.c) / 3.0f;
            ASSERT_GT(glm::length(n), 1e-8f) << c.name << ": degenerate triangle";
            // Closed convex shapes around the origin: outwards means away from the centre.
            EXPECT_GT(glm::dot(n, centroid), 0.0f) << c.name << " triangle at " << centroid.x << ","
                                                   << centroid.y << "," << centroid.z << " faces inwards";
            for (glm::vec3 p : {t.a, t.b, t.c})
            {
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
        }
        for (int axis = 0; axis < 3; ++axis)
        {
            EXPECT_NEAR(hi[axis], c.halfExtents[axis], 1e-4f) << c.name << " axis " << axis;
            EXPECT_NEAR(lo[axis], -c.halfExtents[axis], 1e-3f) << c.name << " axis " << axis;
        }
    }
}

TEST(WindowMeshes, ThePlaneIsTenByTenFacingUp)
{
    float area = 0.0f;
    for (const sdlfront::Triangle& t : sdlfront::UnitMesh(engine::ShapeType::Plane))
    {
        const glm::vec3 n = glm::cross(t.b - t.a, t.c - t.a);
        EXPECT_GT(n.y, 0.0f);
        area += glm::length(n) * 0.5f;
        for (glm::vec3 p : {t.a, t.b, t.c})
        {
            EXPECT_LE(std::abs(p.x), 5.0f + 1e-4f);
            EXPECT_LE(std::abs(p.z), 5.0f + 1e-4f);
            EXPECT_EQ(p.y, 0.0f);
        }
    }
    EXPECT_NEAR(area, 100.0f, 1e-2f);
}
} // namespace
