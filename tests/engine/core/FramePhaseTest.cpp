// Systems run in their declared phases and ranks, whichever of them was made first.
#include "engine/World.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace
{
// Shared by the hooks of the component and the systems below, so the order of its entries is the
// order of the calls. Being global, it outlives a single test and has to be cleared before a list
// is compared.
std::vector<std::string> g_calls;

struct Probe : Component
{
    void Start() override { g_calls.push_back("Start"); }
    void FixedUpdate() override { g_calls.push_back("FixedUpdate"); }
    void Update() override { g_calls.push_back("Update"); }
    void LateUpdate() override { g_calls.push_back("LateUpdate"); }
};

struct First final : System
{
    // A lower rank runs earlier within its phase. First leads Second at frame start (1 before 2)
    // but follows it after Update (2 after 1), so no creation order could produce both results by
    // chance.
    static constexpr SystemRanks kRanks{.frameStart = 1, .afterUpdate = 2, .afterLateUpdate = 2};
    explicit First(World&) {}
    void FrameStart() override { g_calls.push_back("First.FrameStart"); }
    void AfterUpdate() override { g_calls.push_back("First.AfterUpdate"); }
    void AfterLateUpdate() override { g_calls.push_back("First.AfterLateUpdate"); }
};

struct Second final : System
{
    static constexpr SystemRanks kRanks{.frameStart = 2, .afterFixedUpdate = 1, .afterUpdate = 1};
    explicit Second(World&) {}
    void FrameStart() override { g_calls.push_back("Second.FrameStart"); }
    void AfterFixedUpdate() override { g_calls.push_back("Second.AfterFixedUpdate"); }
    void AfterUpdate() override { g_calls.push_back("Second.AfterUpdate"); }
};

struct Third final : System
{
    static constexpr SystemRanks kRanks{.frameStart = 3};
    explicit Third(World&) {}
    void FrameStart() override { g_calls.push_back("Third.FrameStart"); }
};

// Makes the others in the middle of the frame-start pass: one ranked before it, one after.
struct Maker final : System
{
    // Rank 2 lies between First's 1 and Third's 3, which puts one new system behind the running
    // pass and one ahead of it.
    static constexpr SystemRanks kRanks{.frameStart = 2};
    World& world;
    explicit Maker(World& w) : world(w) {}
    void FrameStart() override
    {
        g_calls.push_back("Maker.FrameStart");
        // GetSystem makes a system that does not exist yet. The pass is already at rank 2, so
        // First misses this frame's FrameStart but still gets the later phases.
        world.GetSystem<First>();
        world.GetSystem<Third>();
    }
};

class FramePhaseTest : public ::testing::Test
{
  protected:
    void SetUp() override { g_calls.clear(); }
    World world{{}};
};
} // namespace

TEST_F(FramePhaseTest, PhasesInterleaveWithTheHooksInRankOrderWhateverWasMadeFirst)
{
    const std::vector<std::string> frame{"First.FrameStart",     "Second.FrameStart",       "Start",
                                         "FixedUpdate",          "Second.AfterFixedUpdate", "Update",
                                         "Second.AfterUpdate",   "First.AfterUpdate",       "LateUpdate",
                                         "First.AfterLateUpdate"};
    for (bool secondFirst : {false, true})
    {
        // A new world for each pass, since systems made in the first pass would otherwise fix the
        // creation order of the second.
        World w{{}};
        w.time.fixedDeltaTime = 1.0f / 60.0f;
        if (secondFirst) w.GetSystem<Second>();
        w.GetSystem<First>();
        w.GetSystem<Second>();
        w.CreateGameObject("P")->AddComponent<Probe>();
        // Drops what the previous pass of the loop logged.
        g_calls.clear();
        // The step equals fixedDeltaTime, so exactly one fixed step runs and the fixed-phase
        // entries appear once.
        w.Step(1.0f / 60.0f);
        EXPECT_EQ(g_calls, frame) << (secondFirst ? "Second made first" : "First made first");
    }
}

TEST_F(FramePhaseTest, ASystemMadeDuringItsPhaseRunsThereOnlyWhenItsRankIsStillToCome)
{
    world.GetSystem<Maker>();
    world.Step(0.016f);
    // First.FrameStart is absent, while Third.FrameStart runs in the same pass that created it.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Maker.FrameStart", "Third.FrameStart", "First.AfterUpdate",
                                                 "First.AfterLateUpdate"}));
    g_calls.clear();
    world.Step(0.016f);
    // From the second frame on the plain rank order 1, 2, 3 holds.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"First.FrameStart", "Maker.FrameStart", "Third.FrameStart",
                                                 "First.AfterUpdate", "First.AfterLateUpdate"}));
}
