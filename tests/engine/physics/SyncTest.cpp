// Static colliders are read again only when they move: moves of their own, of a parent, turns and
// scales all reach contacts and queries, and a static collider destroyed after moving leaves nothing
// behind.
#include "PhysicsFixture.h"

namespace physics_test
{
namespace
{
class PhysicsSyncTest : public PhysicsFixture
{
};

TEST_F(PhysicsSyncTest, MovedStaticColliderIsWhereItsTransformSaysAfterTheNextStep)
{
    struct Case
    {
        const char* name;
        std::function<void(Transform& wall, Transform& parent)> move;
        glm::vec3 probe; // a ray straight down from here must hit the wall's top at y = 1
    };
    const std::vector<Case> cases = {
        {"own move",
         [](Transform& w, Transform&) {
             w.SetPosition({10, 0, 0});
         },
         {10, 5, 0}},
        {"parent move",
         [](Transform&, Transform& p) {
             p.SetPosition({0, 0, 10});
         },
         {0, 5, 11.5f}},
        {"parent turn",
         [](Transform&, Transform& p) {
             p.SetEulerAngles({0, 90, 0});
         },
         {1.5f, 5, 0}},
        {"own scale",
         [](Transform& w, Transform&) {
             w.SetLocalScale({8, 1, 1});
         },
         {3.5f, 5, 1.5f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameObject* parent = world.CreateGameObject("Parent");
        auto* wall = Make<BoxCollider>("Wall", {});
        wall->size = {1, 2, 1};
        wall->transform()->SetParent(parent->transform());
        wall->transform()->SetLocalPosition({0, 0, 1.5f});
        StepOnce(); // settles the wall where it was made
        StepOnce();
        c.move(*wall->transform(), *parent->transform());
        StepOnce();
        const auto hit = physics().Raycast(c.probe, {0, -1, 0}, 10.0f);
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->collider, wall);
        EXPECT_NEAR(hit->point.y, 1.0f, 1e-4f);
        world.DestroyImmediate(parent);
        EXPECT_FALSE(physics().Raycast(c.probe, {0, -1, 0}, 10.0f).has_value());
    }
}

TEST_F(PhysicsSyncTest, StaticMovedIntoATriggerEntersItAndAMovedThenDestroyedOneLeavesSafely)
{
    auto* zone = Make<SphereCollider>("Zone", {0, 0, 0}, true);
    AddBody(zone, true);
    Record(zone);
    auto* rock = Make<SphereCollider>("Rock", {5, 0, 0});
    EXPECT_EQ(StepOnce(), Lines{});
    rock->transform()->SetPosition({0.5f, 0, 0});
    EXPECT_EQ(StepOnce(), (Lines{"Zone Enter Rock"}));
    // Moved (so noted for the next sync) and destroyed in the same frame.
    rock->transform()->SetPosition({0.6f, 0, 0});
    world.DestroyImmediate(rock->gameObject());
    EXPECT_EQ(events, (Lines{"Zone Enter Rock", "Zone Exit Rock"}));
    EXPECT_EQ(StepOnce(), Lines{});
}

TEST_F(PhysicsSyncTest, ResizedStaticColliderIsReadWhenReEnabledOrSyncedByHand)
{
    auto* wall = Make<BoxCollider>("Wall", {});
    StepOnce();
    auto topAt = [&](float x)
    {
        const auto hit = physics().Raycast({x, 5, 0}, {0, -1, 0}, 10.0f);
        return hit ? hit->point.y : -1.0f;
    };
    EXPECT_NEAR(topAt(0), 0.5f, 1e-4f);
    wall->size = {4, 4, 4};
    physics().SyncTransforms();
    EXPECT_NEAR(topAt(1.5f), 2.0f, 1e-4f);
    wall->size = {1, 6, 1};
    wall->SetEnabled(false);
    wall->SetEnabled(true);
    StepOnce();
    EXPECT_NEAR(topAt(0), 3.0f, 1e-4f);
}
} // namespace
} // namespace physics_test
