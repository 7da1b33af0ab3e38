// Spline followers: speed, ends and wrap modes, trigger crossings, the path-frame offset, chains and content.
#include "engine/spline/SplineFollower.h"
#include "engine/Content.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/spline/SplineComputer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
using engine::SplineComputer;
using engine::SplineFollower;
using engine::SplineTriggerDirection;
using engine::SplineWrapMode;

void ExpectVec(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A straight 20 m path along +x with a record of every trigger and end event.
struct FollowerTest : ::testing::Test
{
    engine::World world{{{}, 1}};
    SplineComputer* path = nullptr;
    std::vector<std::string> events;

    void SetUp() override
    {
        path = world.CreateGameObject("Path")->AddComponent<SplineComputer>();
        path->type = engine::SplineType::Linear;
        path->points = {{0, 0, 0}, {20, 0, 0}};
    }

    void AddTrigger(std::string name, double percent,
                    SplineTriggerDirection direction = SplineTriggerDirection::Both)
    {
        engine::SplineTrigger t;
        t.name = name;
        t.percent = percent;
        t.direction = direction;
        t.onCross.AddListener([this, name] { events.push_back(name); });
        path->triggers.push_back(std::move(t));
    }

    SplineFollower* Follower(float speed, SplineWrapMode mode = SplineWrapMode::Default,
                             const char* name = "Runner")
    {
        auto* f = world.CreateGameObject(name)->AddComponent<SplineFollower>();
        f->spline = path;
        f->followSpeed = speed;
        f->wrapMode = mode;
        f->onEndReached.AddListener([this] { events.push_back("end"); });
        f->onBeginningReached.AddListener([this] { events.push_back("begin"); });
        return f;
    }

    void Run(int frames, float seconds = 1.0f / 60.0f)
    {
        for (int i = 0; i < frames; ++i)
            world.Step(seconds);
    }
};

TEST_F(FollowerTest, CoversSpeedTimesScaledTimeInEitherDirection)
{
    SplineFollower* f = Follower(2.0f);
    Run(60);
    EXPECT_NEAR(f->GetPercent(), 0.1, 1e-6);
    ExpectVec(f->transform()->position(), {2, 0, 0});
    world.time.timeScale = 0.5f;
    Run(60);
    EXPECT_NEAR(f->GetPercent(), 0.15, 1e-6);
    world.time.timeScale = 0.0f;
    Run(30);
    EXPECT_NEAR(f->GetPercent(), 0.15, 1e-6);
    world.time.timeScale = 1.0f;
    f->follow = false;
    Run(30);
    EXPECT_NEAR(f->GetPercent(), 0.15, 1e-6);

    SplineFollower* back = Follower(-4.0f, SplineWrapMode::Default, "Back");
    back->startPercent = 1.0;
    Run(60);
    ExpectVec(back->transform()->position(), {16, 0, 0}, 1e-3f);
}

TEST_F(FollowerTest, SetPercentMovesWithoutTriggersUnlessAsked)
{
    AddTrigger("mid", 0.5);
    AddTrigger("late", 0.8);
    SplineFollower* f = Follower(1.0f);
    f->follow = false;
    Run(1);
    f->SetPercent(0.9);
    ExpectVec(f->transform()->position(), {18, 0, 0});
    EXPECT_TRUE(events.empty());
    f->SetPercent(0.3, true); // back across both: they fire in crossing order
    EXPECT_EQ(events, (std::vector<std::string>{"late", "mid"}));
    EXPECT_NEAR(f->result.percent, 0.3, 1e-12);
}

TEST_F(FollowerTest, TriggersFireOncePerCrossingInTheirDirection)
{
    AddTrigger("both", 0.5);
    AddTrigger("fwd", 0.25, SplineTriggerDirection::Forward);
    AddTrigger("back", 0.75, SplineTriggerDirection::Backward);
    AddTrigger("start", 0.0);
    SplineFollower* f = Follower(10.0f, SplineWrapMode::PingPong);
    // Small frames, so the follower sits right around each trigger for several of them.
    Run(500, 1.0f / 120.0f); // 20 m there, the turn, back to the start and a little way out again
    EXPECT_EQ(events, (std::vector<std::string>{"fwd", "both", "end", "back", "both", "start", "begin"}));
    EXPECT_LT(f->GetPercent(), 0.25);
}

TEST_F(FollowerTest, EndsStopLoopOrTurnAround)
{
    SplineFollower* stop = Follower(10.0f);
    Run(3, 1.0f);
    EXPECT_EQ(stop->GetPercent(), 1.0);
    EXPECT_EQ(events, (std::vector<std::string>{"end"})); // once, though it stays on the end
    events.clear();
    stop->Restart();
    EXPECT_EQ(stop->GetPercent(), 0.0);

    stop->follow = false;
    AddTrigger("start", 0.0);
    SplineFollower* loop = Follower(8.0f, SplineWrapMode::Loop, "Loop");
    world.Step(6.0f); // 48 m: two wraps, landing at 8 m; each jump crosses the trigger on 0
    EXPECT_NEAR(loop->GetPercent(), 0.4, 1e-9);
    EXPECT_EQ(events, (std::vector<std::string>{"end", "start", "end", "start"}));
    events.clear();
    loop->follow = false;

    SplineFollower* pong = Follower(8.0f, SplineWrapMode::PingPong, "Pong");
    world.Step(3.0f); // 24 m: to the end and 4 m back
    EXPECT_NEAR(pong->GetPercent(), 0.8, 1e-9);
    world.Step(3.0f); // 24 m more: to the start and 8 m out again
    EXPECT_NEAR(pong->GetPercent(), 0.4, 1e-9);
    EXPECT_EQ(events, (std::vector<std::string>{"end", "start", "begin"}));
}

TEST_F(FollowerTest, OffsetAndRotationUseThePathFrame)
{
    // A path turning from +x to +z: right swings from -z to +x.
    path->points = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};
    SplineFollower* f = Follower(0.0f);
    f->motion.offset = {1.0f, 2.0f};
    f->SetPercent(0.25);
    ExpectVec(f->transform()->position(), {5, 2, -1});
    ExpectVec(f->transform()->forward(), {1, 0, 0});
    f->SetPercent(0.75);
    ExpectVec(f->transform()->position(), {11, 2, 5});
    ExpectVec(f->transform()->forward(), {0, 0, 1});
    ExpectVec(f->transform()->up(), {0, 1, 0});
    f->motion.applyRotation = false;
    f->transform()->SetRotation(glm::quat(1, 0, 0, 0));
    f->SetPercent(0.1);
    ExpectVec(f->transform()->forward(), {0, 0, 1});
}

TEST_F(FollowerTest, ChainKeepsItsDistanceBehindTheLeaderWhateverTheUpdateOrder)
{
    path->closed = true;
    path->points = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    // Made before their leader, so their Update runs first.
    SplineFollower* second = Follower(0.0f, SplineWrapMode::Default, "Second");
    SplineFollower* first = Follower(0.0f, SplineWrapMode::Default, "First");
    SplineFollower* leader = Follower(3.0f, SplineWrapMode::Loop, "Leader");
    first->chainLeader = leader;
    first->chainOffset = 1.5f;
    second->chainLeader = first;
    second->chainOffset = 1.5f;
    AddTrigger("corner", 0.5);
    for (int frame = 0; frame < 900; ++frame)
    {
        world.Step(1.0f / 60.0f);
        const double lead = path->PercentToDistance(leader->GetPercent());
        const double behind1 = path->PercentToDistance(first->GetPercent());
        const double behind2 = path->PercentToDistance(second->GetPercent());
        auto gap = [](double a, double b) { return std::fmod(a - b + 40.0, 40.0); };
        ASSERT_NEAR(gap(lead, behind1), 1.5, 1e-6) << "frame " << frame;
        ASSERT_NEAR(gap(behind1, behind2), 1.5, 1e-6) << "frame " << frame;
    }
    // 45 m of a 40 m loop: everyone passed the corner once; the leader passed the end once, and the
    // chained followers, which joined just behind the end, twice each.
    EXPECT_EQ(std::count(events.begin(), events.end(), "end"), 5);
    EXPECT_EQ(std::count(events.begin(), events.end(), "begin"), 0);
}

TEST_F(FollowerTest, CallbacksMayDestroyTheFollowerOrItsPath)
{
    SplineFollower* f = Follower(10.0f);
    engine::SplineTrigger t;
    t.percent = 0.25;
    t.onCross.AddListener([&] { world.DestroyImmediate(path->gameObject()); });
    path->triggers.push_back(std::move(t));
    AddTrigger("after", 0.3);
    world.Step(1.0f);
    EXPECT_TRUE(events.empty()); // the path went with its remaining triggers
    world.Step(1.0f);
    EXPECT_NEAR(f->GetPercent(), 0.5, 1e-9);
}

TEST(SplineContent, TemplateLoadsPointsTriggersAndBindings)
{
    engine::RegisterEngineTypes();
    engine::World world({std::filesystem::path(__FILE__).parent_path() / "data", 1});
    engine::GameObject* root = world.Instantiate("Track");
    ASSERT_NE(root, nullptr) << (world.log.Entries().empty() ? "" : world.log.Entries().back().text);
    auto* path = root->transform()->Find("Path")->gameObject()->GetComponent<SplineComputer>();
    auto* runner = root->transform()->Find("Runner")->gameObject()->GetComponent<SplineFollower>();
    ASSERT_TRUE(path && runner);
    EXPECT_EQ(path->type, engine::SplineType::CatmullRom);
    EXPECT_EQ(path->space, engine::SplineSpace::Local);
    ASSERT_EQ(path->points.size(), 4u);
    ASSERT_EQ(path->triggers.size(), 1u);
    EXPECT_EQ(path->triggers[0].direction, SplineTriggerDirection::Forward);
    EXPECT_EQ(runner->spline.Get(), path);
    EXPECT_EQ(runner->wrapMode, SplineWrapMode::PingPong);
    EXPECT_EQ(runner->motion.offset, glm::vec2(0.5f, 0.0f));
    // Local points move with the template's root at (0, 0, 100).
    ExpectVec(path->EvaluatePosition(0.0), {0, 0, 100});
    EXPECT_NEAR(path->CalculateLength(), 30.0, 1e-6);
    // The trigger halfway stops the runner through its bound operation.
    for (int i = 0; i < 600 && runner->follow; ++i)
        world.Step(1.0f / 60.0f);
    EXPECT_FALSE(runner->follow);
    EXPECT_NEAR(path->PercentToDistance(runner->GetPercent()), 15.0, 0.2);
}
} // namespace
