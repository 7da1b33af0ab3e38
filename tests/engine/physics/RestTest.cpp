// Bodies at rest and moving kinematic limbs: what the step may skip must not change what the game sees.
#include "PhysicsFixture.h"

namespace physics_test
{
namespace
{
/// Counts collision events by kind.
class ContactCounter : public Component
{
  public:
    int enters = 0, stays = 0, exits = 0;
    void OnCollisionEnter(Collider&) override { ++enters; }
    void OnCollisionStay(Collider&) override { ++stays; }
    void OnCollisionExit(Collider&) override { ++exits; }
};

class PhysicsRestTest : public PhysicsFixture
{
};

TEST_F(PhysicsRestTest, ASleepingBodyKeepsItsContactWithoutStaysUntilItIsWokenAndLeaves)
{
    auto* ground = Make<BoxCollider>("Ground", {0, -0.5f, 0});
    ground->size = {20, 1, 20};
    auto* box = Make<BoxCollider>("Box", {0, 0.6f, 0});
    Rigidbody* rb = AddBody(box, false, true);
    auto* counter = box->gameObject()->AddComponent<ContactCounter>();
    int steps = 0;
    for (; steps < 600 && !physics().IsSleeping(*rb); ++steps)
        StepOnce();
    ASSERT_TRUE(physics().IsSleeping(*rb)) << "the box never came to rest";
    EXPECT_EQ(counter->enters, 1);
    EXPECT_EQ(counter->exits, 0);

    // Asleep: the contact holds and sends nothing.
    const int stays = counter->stays;
    for (int i = 0; i < 50; ++i)
        StepOnce();
    EXPECT_EQ(counter->stays, stays);
    EXPECT_EQ(counter->exits, 0);
    EXPECT_EQ(physics().collisionContactCount(), 1u);
    EXPECT_NEAR(rb->position().y, 0.5f, 0.02f);

    // Thrown up, it wakes, leaves the ground once and lands again.
    rb->velocity = {0, 4, 0};
    bool left = false;
    for (int i = 0; i < 100 && counter->enters < 2; ++i)
    {
        StepOnce();
        left = left || counter->exits == 1;
    }
    EXPECT_TRUE(left);
    EXPECT_EQ(counter->exits, 1);
    EXPECT_EQ(counter->enters, 2);
}

TEST_F(PhysicsRestTest, AKinematicLimbTurningAndWalkingStaysOneBodyAndIsFoundExactly)
{
    // A capsule along the bone's x (a forearm) twisting about its own axis and walking forward, as an
    // animated limb does: its body is built once, and queries see the capsule, not a padded box.
    auto* limb = Make<CapsuleCollider>("Forearm", {0, 1, 0});
    limb->direction = 0;
    limb->radius = 0.1f;
    limb->height = 0.6f;
    AddBody(limb, true);
    auto* probe = Make<SphereCollider>("Probe", {0, 1, 0.5f}, true);
    probe->radius = 0.1f;
    AddBody(probe, true);
    Record(probe);
    StepOnce();
    const uint64_t builds = physics().bodyBuildCount();
    for (int i = 0; i < 60; ++i)
    {
        limb->transform()->SetPosition({0, 1, i * 0.004f});
        limb->transform()->SetEulerAngles({i * 7.0f, 0, 0});
        StepOnce();
    }
    EXPECT_EQ(physics().bodyBuildCount(), builds);
    // The capsule's front is at z 0.236 + 0.1, the probe's back at 0.4: close, not touching.
    EXPECT_TRUE(events.empty());
    auto hit = physics().Raycast({0, 1, 0.6f}, {0, 0, -1}, 1.0f, LayerMask::kAllLayers,
                                 QueryTriggerInteraction::Ignore);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.z, 0.336f, 1e-3f);
    EXPECT_FALSE(physics().Raycast({0, 1.15f, 0.6f}, {0, 0, -1}, 1.0f, LayerMask::kAllLayers,
                                   QueryTriggerInteraction::Ignore));
    // A little further and the two touch.
    limb->transform()->SetPosition({0, 1, 0.32f});
    EXPECT_EQ(StepOnce(), (Lines{"Probe Enter Forearm"}));
}
} // namespace
} // namespace physics_test
