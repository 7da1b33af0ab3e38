// The main menu on the shipped content, and every navigation of the game ending on an open fade with a
// control that answers a real tap (pressed through the input, so anything covering it would take it).
#include "engine/Animator.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"
#include "game/boot/Black.h"
#include "game/boot/ZefaPrefab.h"
#include "game/level/GameManager.h"
#include "game/ui/MenuManager.h"
#include "support/GameWorld.h"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace
{
/// The game from a scene, with the real root, HUD, fade and sound players and a recording haptics device.
struct Game
{
    testing_support::GameWorld g;
    engine::World& w = *g.world;
    std::shared_ptr<engine::RecordingHaptics> haptics = std::make_shared<engine::RecordingHaptics>();

    /// `stored`: the record the store holds from an earlier run (none: a first start).
    explicit Game(const char* scene, const std::string& stored = "")
    {
        w.services.haptics = haptics;
        if (!stored.empty()) g.prefs->SetString("GameDatas", stored);
        w.LoadSceneNow(scene);
        g.Frames(1);
    }
    game::ZefaPrefab* Root() const { return w.FindObjectOfType<game::ZefaPrefab>(); }
    game::GameDatas& Data() const { return *Root()->gameData; }
    std::string Scene() const { return w.activeScene() ? w.activeScene()->name : "-"; }

    /// The fade rests open: its animator is back in its clear state and the loading text is gone.
    bool FadeOpen() const
    {
        const game::Black* black = Root() ? Root()->black.Get() : nullptr;
        return black && black->blackAnimator->CurrentStateName() == "Idle" && !black->loading->activeSelf();
    }
    /// What the pointer meets first at the centre of the object's rect is the object or one of its children.
    bool Reachable(engine::GameObject* go) const
    {
        auto* rect = go ? go->GetComponent<engine::UIRect>() : nullptr;
        if (!rect) return false;
        engine::UIGraphic* top = w.GetSystem<engine::UISystem>().Raycast(rect->ScreenRect().center());
        for (engine::Transform* t = top ? top->transform() : nullptr; t; t = t->parent())
            if (t->gameObject() == go) return true;
        return false;
    }
    /// A finger down and up at the centre of the object, one frame apart.
    void Tap(engine::GameObject* go)
    {
        const glm::vec2 at = go->GetComponent<engine::UIRect>()->ScreenRect().center();
        w.input.TouchDown(0, at);
        w.Step(1.0f / 60.0f);
        w.input.BeginFrame();
        w.input.TouchUp(0, at);
        w.Step(1.0f / 60.0f);
        w.input.BeginFrame();
    }
    /// Waits for the control to show with the fade open and its opening animations done, then taps it.
    ::testing::AssertionResult TapWhenReady(const std::string& path)
    {
        if (!g.RunUntil([&] { return w.Find(path) && FadeOpen(); }, 600))
            return ::testing::AssertionFailure()
                   << path << " never showed with the fade open (scene " << Scene() << ")";
        g.Frames(40);
        engine::GameObject* go = w.Find(path);
        if (!Reachable(go)) return ::testing::AssertionFailure() << "something covers " << path;
        Tap(go);
        return ::testing::AssertionSuccess();
    }
};

std::string TextOf(engine::World& w, const std::string& path)
{
    engine::GameObject* go = w.Find(path);
    auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "<missing>";
}
} // namespace

TEST(Menu, OpensTheFadeOntoTheRecordWithTheHudHidden)
{
    // The first scene of the run: the menu makes the root, which loads the stored record.
    Game game("Menu", R"({"coinCount": 1250, "gemCount": 42, "levelInd": 3})");
    ASSERT_TRUE(game.g.RunUntil([&] { return game.FadeOpen(); }, 60));
    EXPECT_EQ(TextOf(game.w, "Menu/LevelBadge/Level"), "LEVEL 3");
    EXPECT_EQ(TextOf(game.w, "Menu/Coins/Count"), "1250");
    EXPECT_EQ(TextOf(game.w, "Menu/Gems/Count"), "42");
    EXPECT_EQ(game.w.Find("ZefaPrefab/GameUI"), nullptr) << "the HUD's label and pause button stay hidden";
    for (const char* control : {"Menu/PlayButton", "Menu/Settings/Sound", "Menu/Settings/Music",
                                "Menu/Settings/Haptics", "Menu/RateButton"})
        EXPECT_TRUE(game.Reachable(game.w.Find(control))) << control;
}

TEST(Menu, SwitchesFlipTheStoredFlagsAndApplyThem)
{
    struct Case
    {
        const char* row;
        bool game::GameDatas::*flag;
        float game::GameDatas::*volume; // null: the switch has no volume
        float volumeOn;                 // what a switch turned on at volume 0 brings back
        const char* member;
        const char* on;
        const char* off;
    };
    const Case cases[] = {
        {"Sound", &game::GameDatas::soundOn, &game::GameDatas::soundFXVolume, 1.0f, "soundOn", "Sound On",
         "Sound Off"},
        {"Music", &game::GameDatas::music, &game::GameDatas::musicVolume, 0.5f, "music", "Music On",
         "Music Off"},
        {"Haptics", &game::GameDatas::haptic, nullptr, 0.0f, "haptic", "Haptic On", "Haptic Off"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.row);
        Game game("Menu");
        ASSERT_TRUE(game.g.RunUntil([&] { return game.FadeOpen(); }, 60));
        game::GameDatas& data = game.Data();
        const std::string row = std::string("Menu/Settings/") + c.row;
        auto* track = game.w.Find(row + "/Track")->GetComponent<engine::Image>();
        auto* knob = game.w.Find(row + "/Track/Knob")->GetComponent<engine::UIRect>();
        const auto* menu = game.w.FindObjectOfType<game::MenuManager>();
        ASSERT_TRUE(data.*c.flag) << "a first start has every switch on";
        if (c.volume) data.*c.volume = 0.8f;

        game.Tap(game.w.Find(row));
        EXPECT_FALSE(data.*c.flag);
        EXPECT_EQ(TextOf(game.w, row + "/Label"), c.off);
        EXPECT_FLOAT_EQ(game.w.Find(row)->GetComponent<engine::CanvasGroup>()->alpha, 0.4f);
        EXPECT_EQ(track->color, menu->switchOffColor);
        EXPECT_LT(knob->anchoredPosition.x, 0.0f);
        if (c.volume)
        {
            EXPECT_EQ(data.*c.volume, 0.8f) << "switching off keeps the chosen volume";
        }

        if (c.volume) data.*c.volume = 0.0f; // a slider of the pause panel pulled to 0
        game.Tap(game.w.Find(row));
        EXPECT_TRUE(data.*c.flag);
        EXPECT_EQ(TextOf(game.w, row + "/Label"), c.on);
        EXPECT_FLOAT_EQ(game.w.Find(row)->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
        EXPECT_EQ(track->color, menu->switchOnColor);
        EXPECT_GT(knob->anchoredPosition.x, 0.0f);
        if (c.volume)
        {
            EXPECT_EQ(data.*c.volume, c.volumeOn) << "a switch turned on is heard";
        }

        game.Tap(game.w.Find(row));
        EXPECT_EQ(game.haptics->hapticsActive(), c.flag != &game::GameDatas::haptic || data.haptic)
            << "the haptics switch reaches the device at once";
        // The stored record is what the next run reads.
        game.w.SendApplicationQuit();
        const auto stored = nlohmann::json::parse(game.g.prefs->GetString("GameDatas"), nullptr, false);
        ASSERT_TRUE(stored.is_object());
        EXPECT_EQ(stored.value(c.member, true), false);
    }
}

TEST(Menu, TheBackKeyOpensAndClosesTheExitPanelAndCancelReturnsToTheMenu)
{
    Game game("Menu");
    ASSERT_TRUE(game.g.RunUntil([&] { return game.FadeOpen(); }, 60));
    auto back = [&]
    {
        game.w.input.Key(engine::KeyCode::Escape, true);
        game.w.Step(1.0f / 60.0f);
        game.w.input.BeginFrame();
        game.w.input.Key(engine::KeyCode::Escape, false);
        game.w.Step(1.0f / 60.0f);
        game.w.input.BeginFrame();
    };
    ASSERT_EQ(game.w.Find("Menu/ExitPanel"), nullptr) << "hidden until asked for";
    back();
    ASSERT_NE(game.w.Find("Menu/ExitPanel"), nullptr);
    EXPECT_FALSE(game.Reachable(game.w.Find("Menu/PlayButton"))) << "the panel takes the taps while open";
    back();
    EXPECT_EQ(game.w.Find("Menu/ExitPanel"), nullptr);

    back();
    game.Tap(game.w.Find("Menu/ExitPanel/Box/CancelButton"));
    EXPECT_EQ(game.w.Find("Menu/ExitPanel"), nullptr);
    EXPECT_TRUE(game.Reachable(game.w.Find("Menu/PlayButton")));
    EXPECT_FALSE(game.w.isQuitting());

    back();
    game.Tap(game.w.Find("Menu/ExitPanel/Box/ExitButton"));
    EXPECT_TRUE(game.w.isQuitting());
    EXPECT_TRUE(game.g.prefs->HasKey("GameDatas")) << "leaving saves the record";
}

TEST(Menu, RateUsOpensTheRatingPromptOverTheMenuAndLaterClosesIt)
{
    Game game("Menu");
    ASSERT_TRUE(game.g.RunUntil([&] { return game.FadeOpen(); }, 60));
    game.Tap(game.w.Find("Menu/RateButton"));
    ASSERT_NE(game.w.Find("ZefaPrefab/RateUs/Panel"), nullptr);
    EXPECT_FALSE(game.Reachable(game.w.Find("Menu/PlayButton"))) << "the prompt takes the taps while open";
    const std::string answers = "ZefaPrefab/RateUs/Panel/Box/Answers/";
    ASSERT_TRUE(game.Reachable(game.w.Find(answers + "LaterButton")));
    game.Tap(game.w.Find(answers + "LaterButton"));
    EXPECT_EQ(game.w.Find("ZefaPrefab/RateUs/Panel"), nullptr);
    EXPECT_TRUE(game.Reachable(game.w.Find("Menu/PlayButton")));
}

TEST(Navigation, EveryNavigationEndsOnAnOpenFadeWithAControlThatAnswersATap)
{
    const std::string ui = "ZefaPrefab/GameUI/";
    struct Case
    {
        const char* name;
        bool win;                      // how the first level ends
        std::vector<std::string> taps; // the controls pressed, each once it shows with the fade open
        const char* scene;             // where the navigation ends
        const char* answer;            // a control there, pressed with a real tap
        const char* answered;          // what shows once it answered
    };
    const Case cases[] = {
        {"next level",
         true,
         {ui + "LevelCompleted/AfterRewardedContinue/NextButton"},
         "Level",
         "ZefaPrefab/GameUI/PauseButton",
         "ZefaPrefab/GameUI/PausePanel"},
        {"retry",
         false,
         {ui + "GameOver/AfterRewardedContinue/RetryButton"},
         "Level",
         "ZefaPrefab/GameUI/PauseButton",
         "ZefaPrefab/GameUI/PausePanel"},
        {"continue",
         false,
         {ui + "GameOver/AfterRewardedContinue/ContinueButton"},
         "Level",
         "ZefaPrefab/GameUI/PauseButton",
         "ZefaPrefab/GameUI/PausePanel"},
        {"menu",
         false,
         {ui + "GameOver/AfterRewardedContinue/MenuButton"},
         "Menu",
         "Menu/PlayButton",
         "ZefaPrefab/Black/Loading"},
        {"play from the menu",
         false,
         {ui + "GameOver/AfterRewardedContinue/MenuButton", "Menu/PlayButton"},
         "Level",
         "ZefaPrefab/GameUI/PauseButton",
         "ZefaPrefab/GameUI/PausePanel"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Game game("Level");
        engine::Ref<game::GameManager> level(game.w.FindObjectOfType<game::GameManager>());
        ASSERT_TRUE(level);
        if (c.win)
            level->StageEndNew();
        else
            level->RequestGameOver(1);
        for (const std::string& tap : c.taps)
            ASSERT_TRUE(game.TapWhenReady(tap));
        ASSERT_TRUE(
            game.g.RunUntil([&] { return !level && game.Scene() == c.scene && game.FadeOpen(); }, 600))
            << "ended in " << game.Scene() << (game.FadeOpen() ? "" : " under the fade");
        if (std::string(c.scene) == "Level")
        {
            auto* gm = game.w.FindObjectOfType<game::GameManager>();
            ASSERT_NE(gm, nullptr);
            EXPECT_EQ(gm->outcome(), game::LevelOutcome::None) << "a fresh level plays";
            EXPECT_EQ(game.w.Find("ZefaPrefab/GameUI/GameOver"), nullptr);
            EXPECT_EQ(game.w.Find("ZefaPrefab/GameUI/LevelCompleted"), nullptr);
            // The label shows the level and fades away, as at every level start.
            EXPECT_NE(game.w.Find("ZefaPrefab/GameUI/LevelId")
                          ->GetComponent<engine::Animator>()
                          ->CurrentStateName(),
                      "Shown");
        }
        ASSERT_EQ(game.w.Find(c.answered), nullptr);
        ASSERT_TRUE(game.TapWhenReady(c.answer));
        EXPECT_NE(game.w.Find(c.answered), nullptr) << c.answer << " did not answer";
    }
}
