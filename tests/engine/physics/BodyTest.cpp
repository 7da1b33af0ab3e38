// Rigid bodies: integration, forces, constraints, deferred moves and contacts with solid colliders.
#include "PhysicsFixture.h"

namespace physics_test
{
namespace
{
// Puts colliders and bodies into the fixture's world, advances it by fixed steps, and compares
// velocities, positions and contact events with values worked out by hand. Run repeats the
// fixture's single step, while tests that care how frame time turns into physics steps call
// world.Step themselves. The tests driven by a table share one world across their cases, so each
// case destroys its objects before the next begins; a leftover body or event would spoil the
// following result.
class PhysicsBodyTest : public PhysicsFixture
{
  protected:
    void Run(int steps)
    {
        for (int i = 0; i < steps; ++i)
            StepOnce();
    }
};

TEST_F(PhysicsBodyTest, GravityIntegratesOnlyFreeDynamicBodies)
{
    // Semi-implicit Euler: after n steps v = g n dt and y = g dt^2 n (n + 1) / 2.
    struct Case
    {
        const char* name;
        std::function<void(Rigidbody&, PhysicsSystem&)> setUp;
        float gravity;
    };
    // The setup receives both the body and the system because one case changes the world's gravity
    // rather than the body.
    const std::vector<Case> cases = {
        {"dynamic", [](Rigidbody&, PhysicsSystem&) {}, -9.81f},
        {"custom gravity",
         [](Rigidbody&, PhysicsSystem& p) {
             p.gravity = {0, -2, 0};
         },
         -2.0f},
        {"kinematic", [](Rigidbody& b, PhysicsSystem&) { b.isKinematic = true; }, 0.0f},
        {"no gravity", [](Rigidbody& b, PhysicsSystem&) { b.useGravity = false; }, 0.0f},
        {"frozen y",
         [](Rigidbody& b, PhysicsSystem&) { b.constraints = RigidbodyConstraints::FreezePositionY; }, 0.0f},
    };
    // With a fixed step of 0.02 s, 50 steps make one second: v = -9.81 and y = -9.81 * 0.0004 *
    // 1275 = -5.003. The exact parabola would give -4.905, so the check also pins down the
    // integration scheme.
    const int n = 50;
    const float dt = world.time.fixedDeltaTime;
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        // Restored for each case, since the custom gravity case leaves its own value behind in the
        // shared system.
        physics().gravity = {0, -9.81f, 0};
        GameObject* go = world.CreateGameObject(cases[i].name);
        go->transform()->SetPosition({static_cast<float>(i) * 10.0f, 0, 0});
        Rigidbody* rb = go->AddComponent<Rigidbody>();
        cases[i].setUp(*rb, physics());
        Run(n);
        EXPECT_NEAR(rb->velocity.y, cases[i].gravity * n * dt, 1e-4f);
        EXPECT_NEAR(rb->position().y, cases[i].gravity * dt * dt * n * (n + 1) / 2.0f, 1e-3f);
        EXPECT_FLOAT_EQ(rb->position().x, static_cast<float>(i) * 10.0f);
        world.DestroyImmediate(go);
    }
}

TEST_F(PhysicsBodyTest, ForceModesScaleByMassAndStepAsDocumented)
{
    struct Case
    {
        ForceMode mode;
        float expectedVx; // after one step, mass 2, push of 10 along x
    };
    const float dt = world.time.fixedDeltaTime;
    // With a step of 0.02 s the results are 0.1, 0.2, 5 and 10. All four differ, so a mode that
    // wrongly used or skipped mass or time would show.
    for (const Case& c :
         {Case{ForceMode::Force, 10.0f / 2.0f * dt}, Case{ForceMode::Acceleration, 10.0f * dt},
          Case{ForceMode::Impulse, 5.0f}, Case{ForceMode::VelocityChange, 10.0f}})
    {
        SCOPED_TRACE(static_cast<int>(c.mode));
        GameObject* go = world.CreateGameObject("Body");
        Rigidbody* rb = go->AddComponent<Rigidbody>();
        rb->useGravity = false;
        rb->mass = 2.0f;
        rb->AddForce({10, 0, 0}, c.mode);
        EXPECT_EQ(rb->velocity.x, 0.0f) << "forces wait for the fixed step";
        StepOnce();
        EXPECT_NEAR(rb->velocity.x, c.expectedVx, 1e-5f);
        // The second step has no new push, so an unchanged velocity shows both that the force was
        // cleared and that nothing damps the motion.
        StepOnce();
        EXPECT_NEAR(rb->velocity.x, c.expectedVx, 1e-5f) << "a force lasts one step";
        world.DestroyImmediate(go);
    }
}

TEST_F(PhysicsBodyTest, MovePositionAndRotationApplyAtTheNextFixedStep)
{
    GameObject* go = world.CreateGameObject("Platform");
    Rigidbody* rb = go->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    rb->interpolation = RigidbodyInterpolation::Interpolate;
    rb->MovePosition({1, 2, 3});
    rb->MoveRotation(QuatFromEuler({0, 90, 0}));
    world.Step(0.01f); // half a fixed step: no physics yet
    EXPECT_EQ(rb->position(), glm::vec3(0.0f));
    // The two halves add up to one fixed step, and only now are the queued moves applied.
    world.Step(0.01f);
    EXPECT_NEAR(glm::distance(rb->position(), glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(std::abs(glm::dot(rb->rotation(), QuatFromEuler({0, 90, 0}))), 1.0f, 1e-5f);
}

TEST_F(PhysicsBodyTest, FallingShapesComeToRestOnTheGroundAndCollideOnce)
{
    // Ground top at y = 0; each shape starts 1 m above and should rest on it.
    struct Case
    {
        const char* name;
        std::function<Collider*(PhysicsBodyTest&)> make;
        float restY; // the object's y at rest
    };
    // Each start height is the rest height plus 1 m. The rest height is the half extent facing
    // down: the radius for the sphere and the lying capsule, 0.5 for a unit box, 1.0 for the box
    // scaled by 2.
    const std::vector<Case> cases = {
        {"sphere",
         [](PhysicsBodyTest& t) {
             return t.Make<SphereCollider>("Falling", {0, 1.5f, 0});
         },
         0.5f},
        {"capsule lying along x",
         [](PhysicsBodyTest& t)
         {
             auto* c = t.Make<CapsuleCollider>("Falling", {0, 1.5f, 0});
             // Direction 0 lays the long axis along x, so the capsule rests on its side and its
             // height plays no part.
             c->direction = 0;
             return c;
         },
         0.5f},
        {"box scaled by 2",
         [](PhysicsBodyTest& t)
         {
             auto* c = t.Make<BoxCollider>("Falling", {0, 2.0f, 0});
             c->transform()->SetLocalScale(glm::vec3(2.0f));
             return c;
         },
         1.0f},
        {"box turned 30 degrees about y",
         [](PhysicsBodyTest& t)
         {
             auto* c = t.Make<BoxCollider>("Falling", {0, 1.5f, 0});
             c->transform()->SetEulerAngles({0, 30, 0});
             return c;
         },
         0.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* ground = Make<BoxCollider>("Ground", {0, -0.5f, 0});
        ground->size = {20, 1, 20};
        Collider* shape = c.make(*this);
        Rigidbody* rb = AddBody(shape, false, true);
        // Keeps the shape from rolling or tipping, which would change the extent facing down and
        // so the expected height.
        rb->constraints = RigidbodyConstraints::FreezeRotation;
        Record(shape);
        Record(ground);
        // Drops the lines of the previous case; the comparison below is against the whole list.
        events.clear();
        // 100 steps are 2 s, while a fall of 1 m takes about 0.45 s, which leaves time to settle.
        for (int i = 0; i < 100; ++i)
            world.Step(world.time.fixedDeltaTime);
        EXPECT_NEAR(rb->position().y, c.restY, 0.02f);
        EXPECT_LT(std::abs(rb->velocity.y), 0.25f);
        // Each side reports the other exactly once. A shape that bounced clear and landed again
        // would add lines and fail.
        EXPECT_EQ(events, (Lines{"Falling Collide Ground", "Ground Collide Falling"}));
        world.DestroyImmediate(shape->gameObject());
        world.DestroyImmediate(ground->gameObject());
    }
}

TEST_F(PhysicsBodyTest, DynamicBodyIsPushedOutOfAKinematicBodyNotTheOtherWayRound)
{
    // The ball starts 0.2 m inside the wall and moving into it; the solver works it out over a few steps.
    auto* wall = Make<BoxCollider>("Wall", {0, 0, 0});
    Rigidbody* wallBody = AddBody(wall, true);
    auto* ball = Make<SphereCollider>("Ball", {0.8f, 0, 0});
    Rigidbody* ballBody = AddBody(ball);
    ballBody->velocity = {-3, 0, 0};
    Run(25);
    // The half widths are 0.5 each, so the surfaces just touch at x = 1. The lower bound allows 1
    // cm of leftover overlap, and the upper one rules out the ball being flung away.
    EXPECT_GE(ballBody->position().x, 0.99f);
    EXPECT_LT(ballBody->position().x, 1.2f);
    // It began at -3, so all inward speed must be gone; moving slowly outwards is allowed.
    EXPECT_GE(ballBody->velocity.x, -1e-3f);
    EXPECT_EQ(wallBody->position(), glm::vec3(0.0f));
}

TEST_F(PhysicsBodyTest, NonFiniteInputIsRefusedWithoutPoisoningTheStep)
{
    auto* ball = Make<SphereCollider>("Ball", {0, 0, 0});
    Rigidbody* rb = AddBody(ball);
    rb->AddForce({std::nanf(""), 0, 0}, ForceMode::Impulse);
    EXPECT_TRUE(world.log.Contains("not finite"));
    // Sits at an infinite x while the step and the raycast below run, so both must cope with it in
    // the world.
    auto* lost = Make<BoxCollider>("Lost", {std::numeric_limits<float>::infinity(), 0, 0});
    AddBody(lost);
    rb->mass = 0.0f; // reads as a tiny mass, never a division by zero
    StepOnce();
    // Exactly zero: the NaN impulse left no trace. It also relies on AddBody leaving gravity off
    // unless its third argument asks for it.
    EXPECT_EQ(rb->velocity, glm::vec3(0.0f));
    auto hit = physics().Raycast({-5, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, ball);
}
TEST_F(PhysicsBodyTest, ABodyRemovedBeforeItsColliderLeavesNothingBehind)
{
    // A destroyed object drops its Rigidbody before its collider (component order); the system must
    // forget the collider too, so later removals and steps never touch it (ASan would report it).
    auto bodyFirst = [&](const char* name, glm::vec3 at)
    {
        // The order of the two AddComponent calls below is the point of this helper; adding the
        // collider first would no longer exercise the case.
        GameObject* go = world.CreateGameObject(name);
        go->transform()->SetPosition(at);
        auto* rb = go->AddComponent<Rigidbody>();
        go->AddComponent<BoxCollider>();
        return rb;
    };
    Rigidbody* first = bodyFirst("First", {0, 2, 0});
    Rigidbody* second = bodyFirst("Second", {3, 2, 0});
    StepOnce();
    world.DestroyImmediate(first->gameObject());
    // Leaves by deactivation instead of destruction, so both ways out are covered. The step that
    // follows runs while neither object is in the simulation.
    second->gameObject()->SetActive(false);
    StepOnce();
    second->gameObject()->SetActive(true);
    StepOnce();
    // The destroyed object is gone and the reactivated one is counted once, not a second time for
    // coming back.
    EXPECT_EQ(physics().bodyCount(), 1u);
    EXPECT_EQ(physics().colliderCount(), 1u);
    EXPECT_LT(second->position().y, 2.0f) << "still falling";
}
} // namespace
} // namespace physics_test
