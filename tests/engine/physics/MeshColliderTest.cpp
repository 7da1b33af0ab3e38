// Mesh colliders on Bullet: a box sliding down a triangle-mesh slope to rest, rays meeting a convex
// mesh on its faces, a body whose mesh acts as its hull, sphere overlaps with ground triangles, and
// a navigation mesh baked from a mesh collider's triangles.
#include "PhysicsFixture.h"
#include "engine/GameObject.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/ShapeRenderer.h"
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace physics_test
{
namespace
{
class MeshColliderTest : public PhysicsFixture
{
  protected:
    MeshCollider* Mesh(const std::string& name, std::vector<glm::vec3> vertices, std::vector<int> triangles,
                       bool convex = false)
    {
        GameObject* go = world.CreateGameObject(name);
        auto* mesh = go->AddComponent<MeshCollider>();
        mesh->vertices = std::move(vertices);
        mesh->triangles = std::move(triangles);
        mesh->convex = convex;
        // Read again now that the points are set, as content loading does before the first step.
        mesh->SetEnabled(false);
        mesh->SetEnabled(true);
        return mesh;
    }

    /// A 6 m wide ramp falling towards +z at `degrees` from z = 0 to z = 4, then 10 m of flat ground.
    MeshCollider* RampAndGround(float degrees)
    {
        const float h = 4.0f * std::tan(glm::radians(degrees));
        return Mesh("Ground", {{-3, h, 0}, {3, h, 0}, {-3, 0, 4}, {3, 0, 4}, {-3, 0, 14}, {3, 0, 14}},
                    {0, 2, 1, 1, 2, 3, 2, 4, 3, 3, 4, 5});
    }

    void Run(float seconds)
    {
        const int steps = static_cast<int>(seconds / world.time.fixedDeltaTime + 0.5f);
        for (int i = 0; i < steps; ++i)
            StepOnce();
    }
};

TEST_F(MeshColliderTest, BoxOnATriangleMeshSlopeSlidesDownAndComesToRestOnTheFlat)
{
    RampAndGround(35.0f);
    const float slope = std::tan(glm::radians(35.0f));
    auto* box = Make<BoxCollider>("Box", {0, 4.0f * slope - 0.5f * slope + 0.45f, 0.5f});
    box->size = glm::vec3(0.5f);
    Rigidbody* body = AddBody(box, false, true);
    float lowest = 1e9f; // of the box's centre above the ramp's surface under it
    for (int i = 0; i < 50; ++i)
    {
        StepOnce();
        const glm::vec3 p = body->position();
        const float surface = p.z < 4.0f ? (4.0f - p.z) * slope : 0.0f;
        lowest = std::min(lowest, p.y - surface);
    }
    EXPECT_GT(body->position().z, 1.0f) << "tan 35 > friction 0.6: the box slides";
    EXPECT_GT(lowest, 0.2f) << "on the triangles, never through them";
    Run(8.0f);
    EXPECT_GT(body->position().z, 4.0f) << "down on the flat";
    EXPECT_NEAR(body->position().y, 0.25f, 0.03f);
    EXPECT_LT(glm::length(body->velocity), 0.05f);
}

TEST_F(MeshColliderTest, RayMeetsAConvexMeshOnItsFacesAndNotFromInside)
{
    // A wedge given by its corners only: 2 m square, its top sloping from y 1 at z -1 to y 0 at z 1.
    const std::vector<glm::vec3> wedge = {{-1, 0, -1}, {1, 0, -1},  {-1, 0, 1},
                                          {1, 0, 1},   {-1, 1, -1}, {1, 1, -1}};
    const glm::vec3 slopeUp = glm::normalize(glm::vec3(0, 2, 1));
    struct Case
    {
        const char* name;
        glm::vec3 origin, direction;
        bool turned; // the wedge turned 90 degrees about y and scaled by 2
        std::optional<glm::vec3> point;
        glm::vec3 normal;
    };
    const std::vector<Case> cases = {
        {"down onto the slope", {0, 5, 0}, {0, -1, 0}, false, glm::vec3(0, 0.5f, 0), slopeUp},
        {"along z into the slope", {0, 0.25f, 5}, {0, 0, -1}, false, glm::vec3(0, 0.25f, 0.5f), slopeUp},
        {"into a side", {5, 0.25f, 0}, {-1, 0, 0}, false, glm::vec3(1, 0.25f, 0), {1, 0, 0}},
        {"up into the bottom", {0, -5, 0}, {0, 1, 0}, false, glm::vec3(0, 0, 0), {0, -1, 0}},
        {"past its end", {0, 5, 1.5f}, {0, -1, 0}, false, std::nullopt, {}},
        {"from inside", {0, 0.2f, 0}, {0, 1, 0}, false, std::nullopt, {}},
        {"turned and scaled",
         {0, 5, 0},
         {0, -1, 0},
         true,
         glm::vec3(0, 1, 0),
         glm::normalize(glm::vec3(1, 2, 0))},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MeshCollider* mesh = Mesh("Wedge", wedge, {}, true);
        if (c.turned)
        {
            mesh->transform()->SetEulerAngles({0, 90, 0});
            mesh->transform()->SetLocalScale(glm::vec3(2));
        }
        StepOnce();
        const auto hit = physics().Raycast(c.origin, c.direction, 20.0f);
        ASSERT_EQ(hit.has_value(), c.point.has_value());
        if (hit)
        {
            EXPECT_EQ(hit->collider, mesh);
            EXPECT_NEAR(glm::distance(hit->point, *c.point), 0.0f, 1e-4f);
            EXPECT_NEAR(glm::distance(hit->normal, c.normal), 0.0f, 1e-4f);
        }
        world.DestroyImmediate(mesh->gameObject());
    }
}

TEST_F(MeshColliderTest, DrawnBoxOnADynamicBodyCollidesAsItsHullAndRestsOnADrawnPlane)
{
    GameObject* floor = world.CreateGameObject("Floor");
    floor->AddComponent<ShapeRenderer>()->shape = ShapeType::Plane;
    floor->AddComponent<MeshCollider>();
    GameObject* crate = world.CreateGameObject("Crate");
    crate->transform()->SetPosition({0.5f, 2.0f, -0.5f});
    crate->AddComponent<ShapeRenderer>()->size = {1, 1, 1};
    crate->AddComponent<MeshCollider>();
    crate->AddComponent<Rigidbody>();
    Run(3.0f);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.03f) << "stands on its face, not half sunk";
    EXPECT_NEAR(crate->transform()->position().x, 0.5f, 0.05f) << "lands where it fell";
    bool warned = false;
    for (const LogEntry& e : world.log.Entries())
        warned = warned || e.text.find("MeshCollider on 'Crate'") != std::string::npos;
    EXPECT_TRUE(warned) << "a non-convex mesh on a dynamic body is said to act as its hull";
}

TEST_F(MeshColliderTest, OverlapSphereTouchesGroundTrianglesOnlyWithin)
{
    MeshCollider* ground = RampAndGround(30.0f);
    struct Case
    {
        glm::vec3 center;
        float radius;
        bool touches;
    };
    const std::vector<Case> cases = {
        {{0, 0.4f, 8}, 0.5f, true},  // resting on the flat
        {{0, 0.6f, 8}, 0.5f, false}, // just above it
        {{0, 2.0f, 1}, 0.5f, true},  // sunk into the slope (surface at 1.73)
        {{0, 3.0f, 1}, 0.5f, false}, // above the slope
        {{4, 0.0f, 8}, 0.9f, false}, // beside the ground's edge at x 3
        {{0, -0.3f, 8}, 0.5f, true}, // under the triangles: they have no inside, but it touches
    };
    StepOnce();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.center.x << " " << c.center.y << " " << c.center.z);
        const std::vector<Collider*> found = physics().OverlapSphere(c.center, c.radius);
        EXPECT_EQ(found.size() == 1 && found[0] == ground, c.touches);
    }
}

TEST_F(MeshColliderTest, NavigationMeshBakesTheMeshColliderInsteadOfTheDrawnShape)
{
    // The ramp is drawn as its bounding box, but walked on as its triangles.
    GameObject* level = world.CreateGameObject("Level");
    MeshCollider* ramp = RampAndGround(15.0f);
    ramp->transform()->SetParent(level->transform());
    ramp->gameObject()->AddComponent<ShapeRenderer>()->size = {6, 1.1f, 14};
    level->AddComponent<NavMeshSurface>()->collectShapes = true;
    auto& nav = world.GetSystem<NavMeshSystem>();
    ASSERT_TRUE(nav.Build());
    const float slope = std::tan(glm::radians(15.0f));
    for (float z : {1.0f, 2.0f, 3.0f, 8.0f})
    {
        SCOPED_TRACE(z);
        const float surface = z < 4.0f ? (4.0f - z) * slope : 0.0f;
        EXPECT_NEAR(nav.HeightAt({0, 3, z}, -1.0f), surface, 0.15f);
    }
}
} // namespace
} // namespace physics_test
