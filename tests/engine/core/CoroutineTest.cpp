// Timed sequences: scaled and real waits, next frame, wait-until, nesting, stopping with the object.
#include "core/CoroutineScheduler.h"
#include "engine/World.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace
{
// Supplies the sequences under test. Each writes to log around its waits, and the frame number in
// an entry shows on which step it resumed.
struct Runner : Component
{
    std::vector<std::string> log;

    Routine Scaled(float s)
    {
        log.push_back("begin");
        co_await WaitForSeconds(s);
        log.push_back("after " + std::to_string(world().time.frameCount));
    }
    Routine Real(float s)
    {
        co_await WaitForSecondsRealtime(s);
        log.push_back("real " + std::to_string(world().time.frameCount));
    }
    // Logs before it waits, so the first entry is written during StartCoroutine and the third step
    // only ends the loop.
    Routine Frames()
    {
        for (int i = 0; i < 3; ++i)
        {
            log.push_back("frame " + std::to_string(world().time.frameCount));
            co_await NextFrame();
        }
    }
    Routine Inner()
    {
        log.push_back("inner");
        co_await NextFrame();
        log.push_back("inner done");
    }
    // Awaiting another Routine holds this one until Inner has run to its end.
    Routine Outer()
    {
        log.push_back("outer");
        co_await Inner();
        log.push_back("outer done");
    }
    // Waits a frame first, so the exception is thrown during a Step and not inside StartCoroutine.
    Routine Throws()
    {
        co_await NextFrame();
        throw std::runtime_error("boom");
    }
};

// The members are initialised in the order they are declared, and each needs the one before it:
// world, then object, then component.
class CoroutineTest : public ::testing::Test
{
protected:
    World world{{}};
    GameObject* go = world.CreateGameObject("Runner");
    Runner* r = go->AddComponent<Runner>();
    void Frames(int n, float dt = 0.1f)
    {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
};
} // namespace

TEST_F(CoroutineTest, RunsAtOnceToTheFirstWait)
{
    r->StartCoroutine(r->Scaled(0.25f));
    EXPECT_EQ(r->log, (std::vector<std::string>{"begin"}));
    // Two steps of 0.1 s make 0.2 s, still short of the 0.25 s wait.
    Frames(2);
    EXPECT_EQ(r->log.size(), 1u);
    Frames(1); // 0.3 s have passed
    EXPECT_EQ(r->log.back(), "after 3");
}

TEST_F(CoroutineTest, ScaledWaitHoldsAtTimeScaleZeroRealWaitDoesNot)
{
    world.time.timeScale = 0.0f;
    r->StartCoroutine(r->Scaled(0.1f));
    r->StartCoroutine(r->Real(0.15f));
    Frames(5);
    // Real time reaches 0.2 s on the second step, past the 0.15 s wait, while the scaled wait
    // gains nothing in five steps. Frames are counted even at time scale zero.
    EXPECT_EQ(r->log, (std::vector<std::string>{"begin", "real 2"}));
    world.time.timeScale = 1.0f;
    Frames(1);
    EXPECT_EQ(r->log.back(), "after 6");
}

TEST_F(CoroutineTest, NextFrameAndWaitUntil)
{
    r->StartCoroutine(r->Frames());
    Frames(3);
    EXPECT_EQ(r->log, (std::vector<std::string>{"frame 0", "frame 1", "frame 2"}));
    bool flag = false;
    int resumed = 0;
    // The captures of a coroutine lambda live in the lambda object, not in the coroutine's frame,
    // so until must stay alive while the sequence runs.
    auto until = [&]() -> Routine {
        co_await WaitUntil([&] { return flag; });
        ++resumed;
    };
    r->StartCoroutine(until());
    Frames(3);
    EXPECT_EQ(resumed, 0);
    flag = true;
    Frames(1);
    EXPECT_EQ(resumed, 1);
}

TEST_F(CoroutineTest, NestedSequenceRunsToItsEndFirst)
{
    r->StartCoroutine(r->Outer());
    EXPECT_EQ(r->log, (std::vector<std::string>{"outer", "inner"}));
    Frames(1);
    // Outer goes on in the same step in which Inner ends, with no extra frame between them.
    EXPECT_EQ(r->log, (std::vector<std::string>{"outer", "inner", "inner done", "outer done"}));
}

// Tries each way to end a sequence during its first wait, then checks that nothing is left running
// or comes back.
TEST(CoroutineStop, StoppedByDeactivationDestroyAndStop)
{
    using Stop = void (*)(World&, GameObject*, Runner*, Coroutine);
    struct Case
    {
        const char* name;
        Stop stop;
    };
    const Case cases[] = {
        {"deactivate", [](World&, GameObject* go, Runner*, Coroutine) { go->SetActive(false); }},
        {"destroy", [](World& w, GameObject* go, Runner*, Coroutine) { w.Destroy(go); }},
        {"stop", [](World&, GameObject*, Runner* r, Coroutine c) { r->StopCoroutine(c); }},
        {"stop all", [](World&, GameObject*, Runner* r, Coroutine) { r->StopAllCoroutines(); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        World w{{}};
        GameObject* go = w.CreateGameObject("Runner");
        // A Ref tests false once its component is destroyed, where a raw pointer would dangle.
        Ref<Runner> r(go->AddComponent<Runner>());
        // The wait is shorter than one 0.1 s step, so a sequence that was not stopped would have
        // logged a second entry.
        const Coroutine id = r->StartCoroutine(r->Scaled(0.05f));
        c.stop(w, go, r.Get(), id);
        for (int i = 0; i < 3; ++i) w.Step(0.1f);
        EXPECT_EQ(w.scheduler().RunningCount(), 0u);
        // After the destroy case neither r nor go may be used, so the remaining checks are
        // skipped.
        if (!r) continue;
        EXPECT_EQ(r->log.size(), 1u);
        go->SetActive(true);
        for (int i = 0; i < 3; ++i) w.Step(0.1f);
        EXPECT_EQ(r->log.size(), 1u); // a stopped sequence does not come back
    }
}

TEST_F(CoroutineTest, CannotStartOnInactiveObjectAndExceptionsAreLogged)
{
    go->SetActive(false);
    // A refused start returns a handle that tests false.
    EXPECT_FALSE(r->StartCoroutine(r->Frames()));
    go->SetActive(true);
    r->StartCoroutine(r->Throws());
    Frames(2);
    EXPECT_TRUE(world.log.Contains("boom"));
    // A sequence that threw must also leave the scheduler.
    EXPECT_EQ(world.scheduler().RunningCount(), 0u);
}
