// Splash start-up and hand-over, the fade scene change, and the root made by the level start.
#include "engine/Animator.h"
#include "engine/Content.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/boot/Black.h"
#include "game/boot/SplashManager.h"
#include "game/boot/StartOperations.h"
#include "game/boot/ZefaPrefab.h"
#include "support/GameWorld.h"
#include <gtest/gtest.h>

using testing_support::GameWorld;

namespace
{
// Runs the shipped Splash, Level and Menu scenes in a test world and watches which objects and
// which active scene are found as frames pass. The splash tests follow the configured publisher to
// its logo, and the loading text and animation to the switch to Level. The fade tests begin in
// Level, whose start makes a root object that carries the fade and outlives scene changes. A scene
// change takes several frames, so the tests run until the scene's name changes, up to a limit, and
// do not expect it at once.
bool Shown(engine::World& w, const char* path)
{
    return w.Find(path) != nullptr;
}
} // namespace

TEST(Splash, ShowsTheConfiguredPublishersLogo)
{
    struct Case
    {
        game::Publisher publisher;
        bool brontavo, quessel, travimo;
    };
    const Case cases[] = {
        {game::Publisher::NoPublisher, false, false, false},
        {game::Publisher::Brontavo, true, false, false},
        {game::Publisher::Quessel, false, true, false},
        {game::Publisher::Travimo, false, false, true},
        {static_cast<game::Publisher>(7), true, true, true}, // outside the table: as authored
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.publisher));
        // A new world for each row, so neither the changed config nor the loaded scene reaches the
        // next one.
        GameWorld g;
        // Written into the loaded asset before the scene starts, because the splash picks its logo
        // from it during start-up.
        g.world->content().LoadAsset<game::GameConfig>("GameConfig")->publisher = c.publisher;
        ASSERT_TRUE(g.world->LoadSceneNow("Splash"));
        EXPECT_EQ(Shown(*g.world, "Canvas/Logos/BrontavoLogo"), c.brontavo);
        EXPECT_EQ(Shown(*g.world, "Canvas/Logos/QuesselLogo"), c.quessel);
        EXPECT_EQ(Shown(*g.world, "Canvas/Logos/TravimoLogo"), c.travimo);
        EXPECT_EQ(g.world->renderSettings.targetFrameRate, 60);
        EXPECT_EQ(g.world->renderSettings.vSyncCount, 0);
        EXPECT_NE(g.world->Find("SplashEnv"), nullptr);
    }
}

TEST(Splash, LoadingTextThenHandOverToLevel)
{
    GameWorld g;
    ASSERT_TRUE(g.world->LoadSceneNow("Splash"));
    // This pointer belongs to the splash scene and is used only while that scene is active.
    auto* text = g.world->Find("Canvas/LoadingText")->GetComponent<engine::Text>();
    g.Frames(2);
    EXPECT_EQ(text->text, "Fun is loading...");
    ASSERT_TRUE(g.RunUntil([&] { return text->text == "Game is ready..."; }, 10));
    // The splash animation's event lets the closing fade start; its own event activates "Level".
    ASSERT_TRUE(g.RunUntil([&] { return g.world->activeScene()->name == "Level"; }, 400));
    EXPECT_GE(g.world->time.unscaledTime, 2.4); // the logo shows for its animation's length
    // The level's start needs a frame to make the root.
    g.Frames(1);
    EXPECT_NE(g.world->FindObjectOfType<game::ZefaPrefab>(), nullptr);
    // The splash must be gone, not left running beside the level.
    EXPECT_EQ(g.world->FindObjectOfType<game::SplashManager>(), nullptr);
}

TEST(Splash, EarlyLoadMenuStillActivatesWhenTheLoadCompletes)
{
    GameWorld g;
    ASSERT_TRUE(g.world->LoadSceneNow("Splash"));
    auto* splash = g.world->FindObjectOfType<game::SplashManager>();
    splash->LoadMenu(); // before the preload has even begun
    g.Frames(1);
    EXPECT_TRUE(g.world->Find("Canvas/BlackOut") != nullptr);
    // The early request has to be remembered until the preload is done; if it were dropped, the
    // splash would stay and the limit would run out.
    ASSERT_TRUE(g.RunUntil([&] { return g.world->activeScene()->name == "Level"; }, 120));
}

TEST(Fade, BlackInChangesSceneAndTheRootSurvives)
{
    GameWorld g;
    ASSERT_TRUE(g.world->LoadSceneNow("Level"));
    g.Frames(2);
    auto* root = g.world->FindObjectOfType<game::ZefaPrefab>();
    ASSERT_NE(root, nullptr);
    // A reference can tell later whether its object was destroyed, which a raw pointer cannot.
    engine::Ref<game::ZefaPrefab> rootRef(root);
    engine::Ref<game::Black> black = root->black;
    ASSERT_TRUE(black);
    EXPECT_EQ(black->blackAnimator->CurrentStateName(), "FadeOut"); // the level start fades from black
    // Lets the opening fade play before the next one starts.
    g.Frames(60);
    black->BlackIn("Menu");
    // The target is stored at once, while the scene changes only later in the fade, as the check
    // on "Level" below shows.
    EXPECT_EQ(black->sceneName(), "Menu");
    g.Frames(1);
    EXPECT_TRUE(black->loading->activeSelf()); // the fade's first event
    EXPECT_EQ(g.world->activeScene()->name, "Level");
    ASSERT_TRUE(g.RunUntil([&] { return g.world->activeScene()->name == "Menu"; }, 120));
    EXPECT_TRUE(rootRef);
    EXPECT_NE(g.world->Find("Menu/Title"), nullptr);
    // Back to "Level": the new orchestrator finds the same root and fades out, hiding the indicator.
    black->BlackIn("Level");
    ASSERT_TRUE(g.RunUntil([&] { return g.world->activeScene()->name == "Level"; }, 120));
    // Time for the fade-out to reach the point where the indicator is hidden.
    g.Frames(60);
    EXPECT_FALSE(black->loading->activeSelf());
    // Exactly one: the old root was kept and the second level start did not add another.
    EXPECT_EQ(g.world->FindObjectsOfType<game::ZefaPrefab>().size(), 1u);
    EXPECT_EQ(game::StartOperations::Live()->gameObject(), rootRef->gameObject());
}

TEST(Fade, OpenSceneLoadsWithoutAFade)
{
    GameWorld g;
    ASSERT_TRUE(g.world->LoadSceneNow("Level"));
    g.Frames(1);
    auto* black = g.world->FindObjectOfType<game::ZefaPrefab>()->black.Get();
    black->OpenScene("Menu");
    // The limit of 10, against 120 for the faded changes, is what shows that no fade came first.
    ASSERT_TRUE(g.RunUntil([&] { return g.world->activeScene()->name == "Menu"; }, 10));
}
