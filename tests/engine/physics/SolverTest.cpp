// Bodies under Bullet's solver: sliding and resting on a slope, a standing stack, restitution,
// collision enter/stay/exit, sleeping (a wedged box too), and bit-for-bit repeat runs (timed too).
#include "PhysicsFixture.h"
#include <map>

namespace physics_test
{
namespace
{
/// Counts the collision events its object hears, by kind.
class CollisionCounter : public Component
{
  public:
    // Indexing creates a missing entry as 0, so a test can read "Exit" before any such event has
    // come.
    std::map<std::string, int> counts;
    void OnCollisionEnter(Collider&) override { ++counts["Enter"]; }
    void OnCollisionStay(Collider&) override { ++counts["Stay"]; }
    void OnCollisionExit(Collider&) override { ++counts["Exit"]; }
};

class PhysicsSolverTest : public PhysicsFixture
{
  protected:
    // The top face lies at y 0 (-0.5 + 0.5), so a unit box at rest on it has its centre at y 0.5,
    // the height the tests compare with.
    BoxCollider* Ground()
    {
        auto* ground = Make<BoxCollider>("Ground", {0, -0.5f, 0});
        ground->size = {40, 1, 40};
        return ground;
    }

    // The body is dynamic and under gravity; the collider keeps its default size and friction
    // unless the caller changes them.
    Rigidbody* DropBox(const std::string& name, glm::vec3 position)
    {
        auto* box = Make<BoxCollider>(name, position);
        return AddBody(box, false, true);
    }

    void Run(float seconds)
    {
        // Adding 0.5 rounds to the nearest step: 0.2 / 0.02 may come out just under 10, and plain
        // truncation would then lose a step.
        const int steps = static_cast<int>(seconds / world.time.fixedDeltaTime + 0.5f);
        for (int i = 0; i < steps; ++i)
            StepOnce();
    }
};

TEST_F(PhysicsSolverTest, BoxOnASteepSlopeSlidesDownAndComesToRestOnTheGround)
{
    Ground();
    // A 30 degree ramp falling towards +x, its low edge on the ground near x = 2.6.
    auto* ramp = Make<BoxCollider>("Ramp", {0, 1.3f, 0});
    ramp->size = {6, 0.2f, 4};
    // The turn takes the middle of the low end down to 1.3 - 3 * sin 30 = -0.2, below the ground's
    // top, so the box meets no lip or gap where it leaves the ramp.
    ramp->transform()->SetEulerAngles({0, 0, -30});
    ramp->friction = 0.3f;
    Rigidbody* box = DropBox("Box", {-1.5f, 2.9f, 0});
    box->GetComponent<BoxCollider>()->friction = 0.3f;
    Run(1.0f);
    EXPECT_GT(box->position().x, -1.0f) << "tan 30 > 0.3: the box slides";
    Run(7.0f);
    EXPECT_GT(box->position().x, 2.5f) << "past the ramp's foot";
    // Half the box's height: it lies flat on a face, not tilted against the ramp's foot.
    EXPECT_NEAR(box->position().y, 0.5f, 0.05f);
    EXPECT_LT(glm::length(box->velocity), 0.05f);
    EXPECT_LT(glm::length(box->angularVelocity), 0.05f);
}

TEST_F(PhysicsSolverTest, StackOfTenBoxesStandsForTenSeconds)
{
    Ground();
    std::vector<Rigidbody*> stack;
    // Spaced exactly one box height apart, so the stack starts in contact and nothing drops: box 3
    // is centred at 3.5 and spans 3 to 4.
    for (int i = 0; i < 10; ++i)
        stack.push_back(DropBox("Box" + std::to_string(i), {0, 0.5f + static_cast<float>(i), 0}));
    Run(10.0f);
    for (int i = 0; i < 10; ++i)
    {
        SCOPED_TRACE(i);
        const glm::vec3 p = stack[static_cast<std::size_t>(i)]->position();
        EXPECT_NEAR(p.y, 0.5f + static_cast<float>(i), 0.1f);
        // Sideways drift is held tighter than height, since a leaning stack shows here before it
        // falls.
        EXPECT_LT(glm::length(glm::vec2(p.x, p.z)), 0.05f);
    }
}

TEST_F(PhysicsSolverTest, SphereBouncesByItsRestitution)
{
    // Dropped from 2 m, a ball rebounds to about e^2 of that height.
    struct Case
    {
        float bounciness;
        // Height of the ball's underside above the ground: from a 2 m drop, 0.5² * 2 = 0.5 and
        // 0.8² * 2 = 1.28.
        float peak;
    };
    for (const Case& c : {Case{0.0f, 0.0f}, Case{0.5f, 0.5f}, Case{0.8f, 1.28f}})
    {
        SCOPED_TRACE(c.bounciness);
        auto* ground = Ground();
        auto* ball = Make<SphereCollider>("Ball", {0, 2.5f, 0});
        ball->bounciness = c.bounciness;
        Rigidbody* rb = AddBody(ball, false, true);
        bool bounced = false;
        float peak = 0.0f;
        for (int i = 0; i < 150; ++i)
        {
            StepOnce();
            // Until the first contact the fall from 2.5 must not count as a peak. The height test
            // covers the ball with no bounce, whose velocity may never turn upwards.
            bounced = bounced || rb->velocity.y > 0.0f || rb->position().y < 0.52f;
            if (bounced && i < 140) peak = std::max(peak, rb->position().y - 0.5f);
        }
        EXPECT_NEAR(peak, c.peak, 0.15f);
        // Ball and ground both go, so the next case starts in an empty world and does not land on
        // the previous ones.
        world.DestroyImmediate(ball->gameObject());
        world.DestroyImmediate(ground->gameObject());
    }
}

TEST_F(PhysicsSolverTest, CollisionSendsEnterOnceStayEachStepAndExitOnceWhenLiftedOrDisabled)
{
    struct Case
    {
        const char* name;
        // Ends the contact in one of three ways. The body may be destroyed by the call, so it must
        // not be used afterwards.
        std::function<void(Rigidbody&)> leave;
    };
    const std::vector<Case> cases = {
        {"lifted",
         [](Rigidbody& b) {
             b.transform()->SetPosition({0, 5, 0});
         }},
        {"collider disabled", [](Rigidbody& b) { b.GetComponent<BoxCollider>()->SetEnabled(false); }},
        {"destroyed", [this](Rigidbody& b) { world.DestroyImmediate(b.gameObject()); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* ground = Ground();
        // The counter sits on the ground, not on the box, so it is still there to hear the exit
        // when the box is destroyed.
        auto* counter = ground->gameObject()->AddComponent<CollisionCounter>();
        Rigidbody* box = DropBox("Box", {0, 0.51f, 0});
        Run(1.0f);
        EXPECT_EQ(counter->counts["Enter"], 1);
        // One second is 50 steps; the margin leaves room for the 1 cm drop before the first
        // contact.
        EXPECT_GT(counter->counts["Stay"], 40);
        EXPECT_EQ(counter->counts["Exit"], 0);
        c.leave(*box);
        // Ten steps are enough for the exit to arrive but too few for the box lifted to y 5 to
        // land again, which would add a second enter.
        Run(0.2f);
        EXPECT_EQ(counter->counts["Enter"], 1);
        EXPECT_EQ(counter->counts["Exit"], 1);
        EXPECT_EQ(physics().collisionContactCount(), 0u);
        // Looked up by name because the "destroyed" case has already removed the box and left
        // `box` dangling.
        if (world.Find("Box")) world.DestroyImmediate(world.Find("Box"));
        world.DestroyImmediate(ground->gameObject());
    }
}

TEST_F(PhysicsSolverTest, RestingBodySleepsStillAndWakesWhenPushed)
{
    Ground();
    Rigidbody* box = DropBox("Box", {0, 0.5f, 0});
    Run(4.0f);
    const glm::vec3 rest = box->position();
    Run(2.0f);
    // Exact equality over 100 further steps: a body still being solved could shift in its last
    // bits.
    EXPECT_EQ(box->position(), rest) << "asleep: not a bit of drift";
    EXPECT_EQ(box->velocity, glm::vec3(0.0f));
    // VelocityChange ignores mass: the box gets 2 m/s at once and could cover at most 0.2 m in 0.1
    // s, of which friction may take a part.
    box->AddForce({2, 0, 0}, ForceMode::VelocityChange);
    Run(0.1f);
    EXPECT_GT(box->position().x, rest.x + 0.05f);
}

TEST_F(PhysicsSolverTest, BoxWedgedBetweenTwoPropsFallsAsleep)
{
    // A box that landed in a gap narrower than itself, pressed 6 cm into one prop and 13 cm into the
    // other and resting on a third: pushed out of both at once, it must settle where it is.
    Ground();
    const struct
    {
        // The side props' inner faces are at -0.818 + 0.445 = -0.373 and 0.848 - 0.419 = 0.429, a
        // gap of 0.802 m for a 1 m box. The middle prop's top, at 0.612, is where the box's
        // underside starts.
        glm::vec3 centre;
        float size;
    } props[] = {{{-0.818f, 0.445f, 0.053f}, 0.89f},
                 {{-0.206f, 0.306f, 0.091f}, 0.612f},
                 {{0.848f, 0.419f, 0.309f}, 0.838f}};
    for (const auto& p : props)
        Make<BoxCollider>("Prop", p.centre)->size = glm::vec3(p.size);
    Rigidbody* box = DropBox("Box", {0.063f, 1.112f, 0.723f});
    // Without rotation the box cannot tip out of the gap, so it has to settle by position alone.
    box->constraints = RigidbodyConstraints::FreezeRotation;
    Run(6.0f);
    EXPECT_TRUE(physics().IsSleeping(*box));
    EXPECT_NEAR(box->position().y, 1.112f, 0.05f) << "still on its prop";
    // Between the faces of the props on either side.
    EXPECT_GT(box->position().x, -0.373f);
    EXPECT_LT(box->position().x, 0.429f);
}

TEST(PhysicsDeterminism, SameSceneGivesTheSamePosesToTheBitWithTheBroadphaseTimedOrNot)
{
    // Builds a fresh world on each call, so no state carries over from one run to the next.
    auto run = [](bool timed, PhysicsStepStats* stats = nullptr)
    {
        World world({{}, 1});
        world.GetSystem<PhysicsSystem>().timeBroadphase = timed;
        world.time.fixedDeltaTime = 0.02f;
        GameObject* ground = world.CreateGameObject("Ground");
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->size = {40, 1, 40};
        std::vector<glm::vec3> poses;
        std::vector<Rigidbody*> bodies;
        for (int i = 0; i < 12; ++i)
        {
            GameObject* go = world.CreateGameObject("Box");
            // Three columns only 0.3 m apart hold unit boxes at growing tilts, so they knock into
            // each other and make a tangled pile. Box 4, for example, starts at x 0.3, y 5.4,
            // turned 40 degrees.
            go->transform()->SetPosition(
                {0.3f * static_cast<float>(i % 3), 1.0f + 1.1f * static_cast<float>(i), 0});
            go->transform()->SetEulerAngles({10.0f * static_cast<float>(i), 0, 5});
            go->AddComponent<BoxCollider>();
            bodies.push_back(go->AddComponent<Rigidbody>());
        }
        for (int s = 0; s < 300; ++s)
            world.Step(world.time.fixedDeltaTime);
        for (Rigidbody* b : bodies)
            poses.push_back(b->position());
        // Copied out here because the world, and the system holding the figures, ends with this
        // call.
        if (stats) *stats = world.GetSystem<PhysicsSystem>().stepStats();
        return poses;
    };
    PhysicsStepStats untimed, timed;
    const auto first = run(false, &untimed);
    // Vector equality compares each float exactly, with no tolerance, so a difference in the last
    // bit of one position fails the test.
    EXPECT_EQ(first, run(false));
    EXPECT_EQ(first, run(true, &timed));
    EXPECT_EQ(untimed.broadphaseSeconds, 0.0) << "no clock unless asked";
    EXPECT_GT(timed.broadphaseSeconds, 0.0);
    // The pile after 6 s: every box in it, each touching a neighbour or the ground.
    for (const PhysicsStepStats& s : {untimed, timed})
    {
        EXPECT_EQ(s.bodies, 12u);
        EXPECT_LE(s.awakeBodies, s.bodies);
        EXPECT_GE(s.touchingPairs, 12u);
        // The broadphase only proposes candidates, so it can't list fewer pairs than really touch.
        EXPECT_GE(s.broadphasePairs, s.touchingPairs);
    }
    EXPECT_EQ(untimed.touchingPairs, timed.touchingPairs);
    EXPECT_EQ(untimed.broadphasePairs, timed.broadphasePairs);
}
} // namespace
} // namespace physics_test
