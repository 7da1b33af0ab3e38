// Tweens in a real world: transform tweens, callback order, loops, delay, time scale, kills and dead targets.
#include "engine/tween/Tween.h"
#include "engine/Transform.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::Tweens;

// Drives tweens by stepping real worlds and checks the values they write, the callbacks they fire
// and the state their handles report. A tween is made through Tweens(world) or Tween::To,
// configured by chained calls, and then advances with each World step until it completes, is
// killed or loses its target. The Tween handle does not keep it alive, so a handle may be read
// after any of these. Most tests ask for a linear ease, so expected values are plain fractions of
// the distance.
void ExpectVec(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Members are initialised in declaration order, and go and t depend on world, so world must stay
// first. GoogleTest builds a new fixture for each test, so no tween carries over from one test to
// the next.
struct TweenTest : ::testing::Test
{
    engine::World world{{{}, 1}};
    engine::GameObject* go = world.CreateGameObject("Mover");
    engine::Transform* t = go->transform();

    // Frames of a quarter second: sums stay exact in binary.
    void Run(int frames, float seconds = 0.25f)
    {
        for (int i = 0; i < frames; ++i)
            world.Step(seconds);
    }
};

TEST_F(TweenTest, TransformTweensReachTheirEndsAndReportCompletionOnce)
{
    engine::GameObject* parent = world.CreateGameObject("Parent");
    parent->transform()->SetPosition({10, 0, 0});
    // Parenting keeps the world position, so the mover still starts at the world origin although
    // its parent is at x = 10. That is why the move passes x = 2 halfway, and why the local x ends
    // at 4 - 10 = -6.
    t->SetParent(parent->transform());
    int completed = 0;
    Tween move =
        Tweens(world).Move(t, {4, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    Tween scale = Tweens(world).Scale(t, {2, 2, 2}, 1.0f).SetEase(Ease::Linear);
    Tween rotate = Tweens(world).LocalRotate(t, glm::vec3(0, 90, 0), 1.0f).SetEase(Ease::Linear);
    Run(2);
    ExpectVec(t->position(), {2, 0, 0}); // halfway in world space, whatever the parent
    ExpectVec(t->localScale(), {1.5f, 1.5f, 1.5f});
    ExpectVec(t->localEulerAngles(), {0, 45, 0}, 1e-2f);
    EXPECT_TRUE(move.IsActive());
    Run(2);
    ExpectVec(t->position(), {4, 0, 0});
    ExpectVec(t->localPosition(), {-6, 0, 0});
    ExpectVec(t->localEulerAngles(), {0, 90, 0}, 1e-2f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(scale.IsActive());
    // A handle also converts to bool, and reads false once its tween has finished.
    EXPECT_FALSE(rotate);
    Run(4);
    EXPECT_EQ(completed, 1);
    // Finished tweens are dropped from the world's count, not just marked as done.
    EXPECT_EQ(Tweens(world).activeCount(), 0u);
}

TEST_F(TweenTest, RelativeMovesAndSpinsAddToTheStartValue)
{
    t->SetPosition({1, 2, 3});
    Tweens(world).Move(t, {0, 10, 0}, 1.0f).SetRelative().SetEase(Ease::Linear);
    // 360 degrees relative spins a full turn instead of going nowhere along the shortest arc.
    Tweens(world).Rotate(t, glm::vec3(0, 360, 0), 1.0f).SetRelative().SetEase(Ease::Linear);
    Run(2);
    // The target is an offset here: y starts at 2 and gains 5 of its 10 after half a second.
    ExpectVec(t->position(), {1, 7, 3});
    ExpectVec(t->forward(), {0, 0, -1}, 1e-4f); // half a turn about y
    Run(2);
    ExpectVec(t->position(), {1, 12, 3});
    ExpectVec(t->forward(), {0, 0, 1}, 1e-4f);
}

TEST_F(TweenTest, GenericTweensDriveFloatsVectorsAndColours)
{
    float f = 1.0f;
    glm::vec3 v{0.0f};
    engine::Color c = engine::Color::Black();
    std::vector<float> values;
    // No world is passed, yet this tween advances with the fixture's world like the others.
    Tween::To([&] { return f; }, [&](float x) { f = x; }, 3.0f, 1.0f).SetEase(Ease::Linear);
    Tweens(world)
        .To([&] { return v; }, [&](glm::vec3 x) { v = x; }, glm::vec3(2, 4, 6), 1.0f)
        .SetEase(Ease::Linear);
    Tweens(world)
        .To([&] { return c; }, [&](engine::Color x) { c = x; }, engine::Color{1, 0.5f, 0, 0}, 1.0f)
        .SetEase(Ease::Linear);
    Tweens(world).Value(10.0f, 20.0f, 1.0f, [&](float x) { values.push_back(x); }).SetEase(Ease::Linear);
    Run(2);
    EXPECT_FLOAT_EQ(f, 2.0f);
    ExpectVec(v, {1, 2, 3});
    EXPECT_FLOAT_EQ(c.g, 0.25f);
    // Black is opaque, so alpha falls from 1 to 0 and is at 0.5 halfway.
    EXPECT_FLOAT_EQ(c.a, 0.5f);
    Run(2);
    EXPECT_FLOAT_EQ(f, 3.0f);
    EXPECT_EQ(c, (engine::Color{1, 0.5f, 0, 0}));
    // One call per frame, and none with the start value 10 before the first step.
    EXPECT_EQ(values, (std::vector<float>{12.5f, 15.0f, 17.5f, 20.0f}));
}

TEST_F(TweenTest, CompletionsRunInCreationOrderAndAChainedTweenStartsFromTheEnd)
{
    std::vector<std::string> order;
    // Declared out here so that the handle made inside the callback can still be checked after the
    // step.
    Tween chained;
    Tweens(world)
        .Move(t, {5, 0, 0}, 0.75f)
        .OnComplete(
            [&]
            {
                order.push_back("first");
                // Chains on the same target; it reads its start value when it first advances.
                chained = Tweens(world)
                              .Move(t, {5, 8, 0}, 0.5f)
                              .SetEase(Ease::Linear)
                              .OnComplete([&] { order.push_back("chained"); });
            });
    // A value tween without a setter serves as a plain timer. The durations are deliberately not
    // in creation order: by end time, "second" at 0.25 s would come before "third" at 0.5 s and
    // "first" at 0.75 s.
    Tweens(world).Value(0, 1, 0.25f, nullptr).OnComplete([&] { order.push_back("second"); });
    Tweens(world).Value(0, 1, 0.5f, nullptr).OnComplete([&] { order.push_back("third"); });
    // One long frame finishes these three tweens together, which is what makes their callback
    // order visible.
    world.Step(1.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "third"}));
    ExpectVec(t->position(), {5, 0, 0}); // the chained tween has not advanced in the frame it was made
    ASSERT_TRUE(chained.IsActive());
    Run(1);
    // Half of the chained tween's 0.5 s has passed, so y is 4 of 8.
    ExpectVec(t->position(), {5, 4, 0});
    Run(1);
    ExpectVec(t->position(), {5, 8, 0});
    EXPECT_EQ(order.back(), "chained");
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement)
{
    struct Case
    {
        LoopType type;
        int loops;
        float atOneAndAQuarter; // value 1.25 s in: second loop, a quarter through
        float final;
    };
    // At 1.25 s Restart is at 2.5 again, Yoyo is on its way back at 10 - 2.5 = 7.5, and
    // Incremental has added a full loop, 10 + 2.5 = 12.5. Yoyo ends on its start value after an
    // even count of loops and on its end value after an odd one. Three Incremental loops add up to
    // 30.
    const Case cases[] = {
        {LoopType::Restart, 3, 2.5f, 10.0f},
        {LoopType::Yoyo, 2, 7.5f, 0.0f},
        {LoopType::Yoyo, 3, 7.5f, 10.0f},
        {LoopType::Incremental, 3, 12.5f, 30.0f},
    };
    for (const Case& c : cases)
    {
        engine::World w({{}, 1});
        // Starts at a value that none of the cases expects, so a setter that never runs cannot
        // pass.
        float value = -1.0f;
        int completed = 0, started = 0;
        Tween tween = Tweens(w)
                          .Value(0, 10, 1.0f, [&](float x) { value = x; })
                          .SetEase(Ease::Linear)
                          .SetLoops(c.loops, c.type)
                          .OnStart([&] { ++started; })
                          .OnComplete([&] { ++completed; });
        for (int i = 0; i < 5; ++i)
            w.Step(0.25f);
        EXPECT_FLOAT_EQ(value, c.atOneAndAQuarter) << "loop type " << static_cast<int>(c.type);
        EXPECT_EQ(tween.CompletedLoops(), 1);
        // Steps well beyond the last loop, so a second completion or a write after the end would
        // be caught.
        for (int i = 0; i < 4 * c.loops + 4; ++i)
            w.Step(0.25f);
        EXPECT_FLOAT_EQ(value, c.final) << "loop type " << static_cast<int>(c.type) << " x" << c.loops;
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(started, 1);
        EXPECT_EQ(tween.CompletedLoops(), c.loops);
    }
}

TEST_F(TweenTest, InfiniteLoopsNeverCompleteAndALongFrameSkipsWholeLoops)
{
    float value = 0.0f;
    bool completed = false;
    Tween tween = Tweens(world)
                      .Value(0, 10, 1.0f, [&](float x) { value = x; })
                      .SetEase(Ease::Linear)
                      .SetLoops(-1, LoopType::Incremental)
                      .OnComplete([&] { completed = true; });
    world.Step(1000.5f);
    // 1000 whole loops add 10 each and the remaining half second adds 5. The loops that fell
    // within the one frame still count in CompletedLoops.
    EXPECT_NEAR(value, 10005.0f, 1e-2f);
    EXPECT_EQ(tween.CompletedLoops(), 1000);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, DelayWaitsThenReadsTheStartValueAndKeepsTheRestOfTheFrame)
{
    bool started = false;
    Tween tween = Tweens(world)
                      .Move(t, {0, 0, 10}, 1.0f)
                      .SetEase(Ease::Linear)
                      .SetDelay(0.5f)
                      .OnStart([&] { started = true; });
    Run(1);
    EXPECT_FALSE(started);
    EXPECT_FALSE(tween.IsStarted());
    t->SetPosition({0, 0, 2}); // moved during the delay: the tween starts from here
    world.Step(0.5f);          // 0.25 s of delay left, 0.25 s into the tween
    EXPECT_TRUE(started);
    // A quarter of the way from 2 to 10 is 4. A start value read at creation would give 2.5, and
    // dropping the rest of the frame after the delay would leave z at 2.
    ExpectVec(t->position(), {0, 0, 4});
}

TEST_F(TweenTest, ZeroTimeScaleHoldsScaledTweensWhileUnscaledOnesRunOn)
{
    engine::GameObject* other = world.CreateGameObject("Menu");
    Tweens(world).Move(t, {4, 0, 0}, 1.0f).SetEase(Ease::Linear);
    // SetUpdate(true) makes the tween run on unscaled time, so it moves on while timeScale is 0.
    Tween unscaled =
        Tweens(world).Move(other->transform(), {4, 0, 0}, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    world.time.timeScale = 0.0f;
    Run(2);
    ExpectVec(t->position(), {0, 0, 0});
    ExpectVec(other->transform()->position(), {2, 0, 0});
    Run(2);
    EXPECT_FALSE(unscaled.IsActive());
    world.time.timeScale = 0.5f;
    Run(2);
    // Two frames of 0.25 s at half speed are 0.25 s of scaled time, a quarter of the way to 4. The
    // frames spent at scale 0 added nothing.
    ExpectVec(t->position(), {1, 0, 0});
}

TEST_F(TweenTest, DestroyedTargetKillsItsTweensWithoutCallbacks)
{
    int calls = 0;
    Tween move =
        Tweens(world).Move(t, {4, 0, 0}, 1.0f).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
    // A component target: the tween writes through a setter but belongs to the transform's object.
    engine::GameObject* holder = world.CreateGameObject("Holder");
    float value = 0.0f;
    // The setter tells the tween nothing about an owner, so SetTarget is what ties its life to the
    // holder's object.
    Tween owned = Tweens(world).Value(0, 1, 1.0f, [&](float x) { value = x; }).SetTarget(holder->transform());
    Run(1);
    // Taken after one running frame and before the destroy calls, so even one more update or
    // setter call in the following frames would show.
    const int before = calls;
    const float valueBefore = value;
    world.Destroy(go);
    world.Destroy(holder);
    Run(5); // the transform is freed at the end of the first of these frames
    EXPECT_EQ(calls, before);
    EXPECT_EQ(value, valueBefore);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(owned.IsActive());
    move.Kill(true); // a dead handle ignores calls
    EXPECT_EQ(calls, before);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndOfTheLastLoop)
{
    int completed = 0;
    Tween once = Tweens(world).Move(t, {3, 0, 0}, 1.0f).SetDelay(5.0f).OnComplete([&] { ++completed; });
    // Passing true completes the tween on its way out, so OnComplete runs inside this call and no
    // step is needed.
    once.Kill(true); // still in its delay: it reads the start value, then jumps to the end
    ExpectVec(t->position(), {3, 0, 0});
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(once.IsActive());

    float value = -1.0f;
    // The kill comes during the first loop, yet the value lands where the fourth would end and not
    // at 10, the end of the current one.
    Tween yoyo = Tweens(world).Value(0, 10, 1.0f, [&](float x) { value = x; }).SetLoops(4, LoopType::Yoyo);
    Run(1);
    yoyo.Kill(true);
    EXPECT_FLOAT_EQ(value, 0.0f); // an even count of yoyo loops ends back at the start

    Tween quiet = Tweens(world).Move(t, {9, 9, 9}, 1.0f).OnComplete([&] { ++completed; });
    Run(1);
    const glm::vec3 at = t->position();
    // Without the argument the target stays where the last frame left it and OnComplete does not
    // run, so the count remains at 1 from the first tween.
    quiet.Kill();
    Run(4);
    ExpectVec(t->position(), at);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, KillByTargetReachesTheObjectsComponentsOnly)
{
    engine::GameObject* other = world.CreateGameObject("Other");
    Tween a = Tweens(world).Move(t, {1, 0, 0}, 1.0f);
    Tween b = Tweens(world).Scale(t, {2, 2, 2}, 1.0f);
    Tween c = Tweens(world).Move(other->transform(), {1, 0, 0}, 1.0f);
    Tween untargeted = Tweens(world).Value(0, 1, 1.0f, nullptr);
    // The tweens target the Transform, but killing by GameObject matches its components too. The
    // return value is the number of tweens killed.
    EXPECT_EQ(Tweens(world).Kill(go), 2);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    EXPECT_TRUE(c.IsActive());
    EXPECT_TRUE(untargeted.IsActive());
    // Killing by component works as well, and true again jumps to the end first. That leaves the
    // untargeted tween, which no target can match.
    EXPECT_EQ(Tweens(world).Kill(other->transform(), true), 1);
    ExpectVec(other->transform()->position(), {1, 0, 0});
    EXPECT_EQ(Tweens(world).activeCount(), 1u);
}

TEST(TweenLifetime, HandlesReadDeadOnceTheirWorldIsGone)
{
    // Declared outside the inner block so that it outlives the world. The 5 s tween is still
    // running when that world is destroyed.
    Tween kept;
    {
        engine::World world({{}, 1});
        kept = Tweens(world).Move(world.CreateGameObject("A")->transform(), {1, 1, 1}, 5.0f);
        EXPECT_TRUE(kept.IsActive());
    }
    EXPECT_FALSE(kept.IsActive());
    // Configuration calls on a dead handle still return a handle, so a chain can be written
    // without checking it first.
    kept.SetEase(Ease::OutBack).Kill(true); // no world behind it: ignored
    EXPECT_FALSE(Tween().IsActive());
}
} // namespace
