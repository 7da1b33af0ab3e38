// Slow motion in real time: the slowed span, pauses, restored speed, ending early, the plain routine,
// and slow motion never outliving its scene.
#include "engine/World.h"
#include "game/GameTypes.h"
#include "game/boot/ZefaPrefab.h"
#include "game/camera/CamSlowMotionDelay.h"
#include "support/GameWorld.h"
#include <gtest/gtest.h>
#include <memory>

namespace
{
using game::CamSlowMotionDelay;

constexpr float kFrame = 1.0f / 60.0f;

class SlowMotionTest : public ::testing::Test
{
  protected:
    std::unique_ptr<engine::World> w;
    game::ZefaPrefab* root = nullptr;
    CamSlowMotionDelay* slow = nullptr;

    void SetUp() override
    {
        game::RegisterGameTypes();
        w.reset(); // a table case starts over in a fresh world
        w = std::make_unique<engine::World>(engine::WorldConfig{"", 1});
        root = w->CreateGameObject("ZefaPrefab")->AddComponent<game::ZefaPrefab>();
        slow = w->CreateGameObject("CameraEffects")->AddComponent<CamSlowMotionDelay>();
    }
    /// Runs frames for `seconds` of real time.
    void RunFor(float seconds)
    {
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i)
            w->Step(kFrame);
    }
    float scale() const { return w->time.timeScale; }
};

TEST_F(SlowMotionTest, SlowsForTheSpanOfRealTimeThenRestoresNormalSpeed)
{
    slow->SlowMotionEffect(2.0f);
    EXPECT_FLOAT_EQ(scale(), 0.3f);
    EXPECT_TRUE(root->slowMotionEffect);
    const double gameStart = w->time.time;
    RunFor(1.9f);
    EXPECT_FLOAT_EQ(scale(), 0.3f);
    EXPECT_TRUE(root->slowMotionEffect);
    RunFor(0.15f);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    EXPECT_FALSE(root->slowMotionEffect);
    // About 2 s of real time passed as 0.6 s of game time.
    EXPECT_NEAR(w->time.time - gameStart, 0.6 + 0.05, 0.03);
}

TEST_F(SlowMotionTest, APauseRestartsTheSpanAndLeavingThePauseSlowsAgain)
{
    slow->SlowMotionEffect(2.0f);
    RunFor(1.0f);
    w->time.timeScale = 0.0f; // the pause menu
    RunFor(10.0f);
    EXPECT_TRUE(root->slowMotionEffect);
    w->time.timeScale = 1.0f; // leaving the pause menu
    RunFor(kFrame);
    EXPECT_FLOAT_EQ(scale(), 0.3f);
    RunFor(1.9f);
    EXPECT_FLOAT_EQ(scale(), 0.3f);
    RunFor(0.2f);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    EXPECT_FALSE(root->slowMotionEffect);
}

TEST_F(SlowMotionTest, ANewEffectRestartsTheWindow)
{
    slow->SlowMotionEffect(1.0f);
    RunFor(0.8f);
    slow->SlowMotionEffect(1.0f);
    RunFor(0.8f);
    EXPECT_FLOAT_EQ(scale(), 0.3f);
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
}

TEST_F(SlowMotionTest, EndMotionEffectStopsAtOnceAndIsHarmlessWhenIdle)
{
    slow->EndMotionEffect();
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    EXPECT_FALSE(root->slowMotionEffect);

    slow->SlowMotionEffect(2.0f);
    RunFor(0.5f);
    slow->EndMotionEffect();
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    EXPECT_FALSE(root->slowMotionEffect);
    w->time.timeScale = 0.7f; // someone else's scale is left alone afterwards
    RunFor(2.0f);
    EXPECT_FLOAT_EQ(scale(), 0.7f);
}

TEST_F(SlowMotionTest, PlainRoutineLeavesTheFlagAndWaitsForTheEffect)
{
    slow->StartSlowMotionDelayNew(1.0f);
    EXPECT_FLOAT_EQ(scale(), 0.2f);
    EXPECT_FALSE(root->slowMotionEffect);
    RunFor(1.1f);
    EXPECT_FLOAT_EQ(scale(), 1.0f);

    slow->SlowMotionEffect(2.0f);
    slow->StartSlowMotionDelayNew(1.0f); // the effect is on: ignored
    EXPECT_FLOAT_EQ(scale(), 0.3f);
    slow->StartSlowMotionDelay(1.0f); // the fall and victory call: no effect
    EXPECT_FLOAT_EQ(scale(), 0.3f);
}

TEST_F(SlowMotionTest, TheControllerGoingAwayMidEffectRestoresNormalSpeed)
{
    for (bool destroy : {false, true})
    {
        SCOPED_TRACE(destroy ? "destroyed" : "deactivated");
        SetUp();
        slow->SlowMotionEffect(5.0f);
        RunFor(0.5f);
        if (destroy)
            w->Destroy(slow->gameObject());
        else
            slow->gameObject()->SetActive(false);
        RunFor(kFrame);
        EXPECT_FLOAT_EQ(scale(), 1.0f);
        EXPECT_FALSE(root->slowMotionEffect);
    }
}

TEST(SlowMotionLevelStart, EveryLevelStartsAtFullSpeedWhateverThePreviousSceneLeft)
{
    testing_support::GameWorld g;
    ASSERT_TRUE(g.world->LoadSceneNow("Level"));
    g.Frames(2);
    auto* slow = g.world->FindObjectOfType<CamSlowMotionDelay>();
    auto* root = g.world->FindObjectOfType<game::ZefaPrefab>();
    ASSERT_NE(slow, nullptr);
    ASSERT_NE(root, nullptr);

    // Leaving mid-effect: the next scene runs at full speed.
    slow->SlowMotionEffect(5.0f);
    g.Frames(10);
    ASSERT_TRUE(g.world->LoadSceneNow("Menu"));
    g.Frames(1);
    EXPECT_FLOAT_EQ(g.world->time.timeScale, 1.0f);
    EXPECT_FALSE(root->slowMotionEffect);

    // Whatever else was left behind, the level start clears it.
    g.world->time.timeScale = 0.3f;
    root->slowMotionEffect = true;
    ASSERT_TRUE(g.world->LoadSceneNow("Level"));
    g.Frames(1);
    EXPECT_FLOAT_EQ(g.world->time.timeScale, 1.0f);
    EXPECT_FALSE(root->slowMotionEffect);
}
} // namespace
