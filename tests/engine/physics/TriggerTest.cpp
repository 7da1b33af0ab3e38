// Trigger contacts: enter/stay/exit sequencing, exits on removal, dispatch safety, layer rules.
#include "PhysicsFixture.h"

namespace physics_test
{
namespace
{
class PhysicsTriggerTest : public PhysicsFixture
{
  protected:
    /// A 1 m trigger cube at the origin and a 0.25 m sphere body 2 m to its left moving right at 5 m/s,
    /// i.e. 0.1 m per step: it overlaps while |x| < 0.75, so from step 13 (x = -0.7) to 27 (x = 0.7).
    void SetUpPassThrough(bool kinematicBody = false)
    {
        zone = Make<BoxCollider>("Zone", {0, 0, 0}, true);
        ball = Make<SphereCollider>("Ball", {-2, 0, 0});
        ball->radius = 0.25f;
        body = AddBody(ball, kinematicBody);
        body->velocity = {5, 0, 0};
        Record(zone);
        Record(ball);
    }

    void StepToOverlap()
    {
        for (int i = 0; i < 13; ++i)
            StepOnce();
        ASSERT_EQ(events, (Lines{"Ball Enter Zone", "Zone Enter Ball"}));
    }

    BoxCollider* zone = nullptr;
    SphereCollider* ball = nullptr;
    Rigidbody* body = nullptr;
};

TEST_F(PhysicsTriggerTest, BodyMovingThroughTriggerGetsEnterThenOneStayPerStepThenExit)
{
    SetUpPassThrough(false);
    std::vector<std::pair<int, std::string>> log;
    for (int step = 1; step <= 32; ++step)
        for (const std::string& line : StepOnce())
            log.emplace_back(step, line);

    ASSERT_EQ(log.size(), 2u * (1 + 14 + 1));
    for (std::size_t i = 0; i < log.size(); i += 2)
    {
        const int step = 13 + static_cast<int>(i / 2);
        const std::string kind = step == 13 ? "Enter" : step == 28 ? "Exit" : "Stay";
        EXPECT_EQ(log[i], std::make_pair(step, "Ball " + kind + " Zone"));
        EXPECT_EQ(log[i + 1], std::make_pair(step, "Zone " + kind + " Ball"));
    }
    EXPECT_EQ(physics().triggerContactCount(), 0u);
}

TEST_F(PhysicsTriggerTest, TwoFixedStepsInOneFrameGiveTwoStays)
{
    SetUpPassThrough(false);
    body->velocity = {};
    ball->transform()->SetPosition({0, 0, 0});
    StepOnce();
    events.clear();
    world.Step(2 * world.time.fixedDeltaTime);
    EXPECT_EQ(events, (Lines{"Ball Stay Zone", "Zone Stay Ball", "Ball Stay Zone", "Zone Stay Ball"}));
}

struct RemovalCase
{
    const char* name;
    std::function<void(World&, Collider& zone, Collider& ball)> remove;
    Lines atOnce;    // events sent by the removal itself
    Lines nextFrame; // events of the following frame
};

class PhysicsTriggerRemovalTest : public PhysicsTriggerTest, public ::testing::WithParamInterface<RemovalCase>
{
};

TEST_P(PhysicsTriggerRemovalTest, RemovingEitherSideWhileOverlappingSendsOneExit)
{
    SetUpPassThrough(false);
    StepToOverlap();
    body->velocity = {};
    events.clear();
    GetParam().remove(world, *zone, *ball);
    EXPECT_EQ(events, GetParam().atOnce);
    EXPECT_EQ(StepOnce(), GetParam().nextFrame);
    EXPECT_EQ(StepOnce(), Lines{});
    EXPECT_EQ(physics().triggerContactCount(), 0u);
}

// A destroyed side hears nothing; it leaves the pair search at once, so the survivor's exit comes
// from the next step (and the destroy at the frame's end has nothing left to end).
INSTANTIATE_TEST_SUITE_P(
    Removal, PhysicsTriggerRemovalTest,
    ::testing::Values(RemovalCase{"DeactivateTrigger",
                                  [](World&, Collider& z, Collider&) { z.gameObject()->SetActive(false); },
                                  {"Ball Exit Zone", "Zone Exit Ball"},
                                  {}},
                      RemovalCase{"DeactivateBody",
                                  [](World&, Collider&, Collider& b) { b.gameObject()->SetActive(false); },
                                  {"Ball Exit Zone", "Zone Exit Ball"},
                                  {}},
                      RemovalCase{"DisableTriggerCollider",
                                  [](World&, Collider& z, Collider&) { z.SetEnabled(false); },
                                  {"Ball Exit Zone", "Zone Exit Ball"},
                                  {}},
                      RemovalCase{"DestroyBody",
                                  [](World& w, Collider&, Collider& b) { w.Destroy(b.gameObject()); },
                                  {},
                                  {"Zone Exit Ball"}},
                      RemovalCase{"DestroyTrigger",
                                  [](World& w, Collider& z, Collider&) { w.Destroy(z.gameObject()); },
                                  {},
                                  {"Ball Exit Zone"}},
                      RemovalCase{"DestroyImmediateBody",
                                  [](World& w, Collider&, Collider& b)
                                  { w.DestroyImmediate(b.gameObject()); },
                                  {"Zone Exit Ball"},
                                  {}}),
    [](const ::testing::TestParamInfo<RemovalCase>& p) { return std::string(p.param.name); });

TEST_F(PhysicsTriggerTest, ReactivatedTriggerEntersAgain)
{
    SetUpPassThrough(false);
    body->velocity = {};
    ball->transform()->SetPosition({0, 0, 0});
    StepOnce();
    zone->gameObject()->SetActive(false);
    zone->gameObject()->SetActive(true);
    EXPECT_EQ(StepOnce(), (Lines{"Ball Enter Zone", "Zone Enter Ball"}));
}

TEST_F(PhysicsTriggerTest, CallbackDestroyingTheOtherObjectStopsCallsToIt)
{
    // The body overlaps two triggers at once; the first one to hear of it destroys the body.
    SetUpPassThrough(false);
    body->velocity = {};
    ball->transform()->SetPosition({0, 0, 0});
    auto* second = Make<BoxCollider>("Second", {0.2f, 0, 0}, true);
    Record(second);
    auto* killer = zone->GetComponent<Recorder>();
    killer->onEvent = [this](const std::string& event, Collider& other)
    {
        if (event == "Enter") world.Destroy(other.gameObject());
    };
    // Both pairs are new this step and go out in the order found: Zone's, then Second's.
    const Lines frame = StepOnce();
    EXPECT_EQ(frame, (Lines{"Ball Enter Zone", "Zone Enter Ball", "Second Enter Ball", "Zone Exit Ball",
                            "Second Exit Ball"}));
    EXPECT_EQ(world.Find("Ball"), nullptr);
    EXPECT_EQ(StepOnce(), Lines{});
}

TEST_F(PhysicsTriggerTest, CallbackDeactivatingTheTriggerDropsTheRestOfItsEnter)
{
    // A coin picked up on contact: the ball's handler switches the coin off during the enter.
    SetUpPassThrough(false);
    body->velocity = {};
    ball->transform()->SetPosition({0, 0, 0});
    ball->GetComponent<Recorder>()->onEvent = [this](const std::string& event, Collider&)
    {
        if (event == "Enter") zone->gameObject()->SetActive(false);
    };
    EXPECT_EQ(StepOnce(), (Lines{"Ball Enter Zone", "Ball Exit Zone", "Zone Exit Ball"}));
    EXPECT_EQ(StepOnce(), Lines{});
}

TEST_F(PhysicsTriggerTest, PairNeedsARigidbodyAndCollidingLayers)
{
    // Two static triggers never interact; a body on a layer ignored by the trigger's layer neither.
    auto* a = Make<SphereCollider>("A", {0, 0, 0}, true);
    auto* b = Make<SphereCollider>("B", {0.1f, 0, 0}, true);
    Record(a);
    Record(b);
    EXPECT_EQ(StepOnce(), Lines{});

    auto* c = Make<SphereCollider>("C", {0, 0.1f, 0});
    AddBody(c, true);
    c->gameObject()->layer = 6;
    a->gameObject()->layer = 8;
    physics().IgnoreLayerCollision(6, 8);
    EXPECT_TRUE(physics().GetIgnoreLayerCollision(8, 6));
    EXPECT_EQ(StepOnce(), (Lines{"B Enter C"}));
    physics().IgnoreLayerCollision(8, 6, false);
    EXPECT_EQ(StepOnce(), (Lines{"B Stay C", "A Enter C"}));
}

TEST_F(PhysicsTriggerTest, ChildColliderReportsToItsObjectAndToTheBodyObject)
{
    // A player root with the body and a child trigger sensor: both objects hear the child's contacts,
    // and the child's own shape never pairs with the body's other colliders.
    auto* root = Make<CapsuleCollider>("Player", {0, 0, 0});
    AddBody(root, true);
    GameObject* sensorGo = world.CreateGameObject("Sensor", root->transform());
    auto* sensor = sensorGo->AddComponent<SphereCollider>();
    sensor->isTrigger = true;
    Record(root);
    Record(sensor);
    Make<BoxCollider>("Wall", {0.6f, 0, 0});
    EXPECT_EQ(StepOnce(), (Lines{"Sensor Enter Wall", "Player Enter Wall"}));
}
} // namespace
} // namespace physics_test
