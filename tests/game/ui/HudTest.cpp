// The HUD during a level: label and progress dots, the pause menu, its sliders and haptic toggle,
// the reset at level start, and the quiz.
#include "HudFixture.h"
#include "engine/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include <gtest/gtest.h>
#include <limits>

using hud_test::HudLevel;

namespace
{
bool IsReachedColour(const engine::Color& c)
{
    return c == engine::Color{0x51 / 255.0f, 0xcf / 255.0f, 0x66 / 255.0f, 1.0f};
}
} // namespace

TEST(Hud, LabelAndProgressDotsFollowTheStoredCounter)
{
    struct Case
    {
        int levelInd;
        int reached; // dots 0..reached-1 in the reached colour
        int pulsing;
    };
    // The counter's limits, as a damaged record could hold them, must not overflow the dot arithmetic.
    const Case cases[] = {{1, 1, 0},
                          {5, 5, 4},
                          {6, 0, 0},
                          {7, 1, 1},
                          {11, 5, 0},
                          {12, 0, 1},
                          {std::numeric_limits<int32_t>::min(), 4, 1},
                          {std::numeric_limits<int32_t>::max(), 1, 1}};
    HudLevel h;
    ASSERT_NE(h.ui, nullptr);
    h.root->currentLevelInd = 2; // a random level being played does not change the label
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.levelInd);
        h.data->levelInd = c.levelInd;
        h.ui->MakeEnableOperations();
        EXPECT_EQ(h.TextOf("LevelId"), "LEVEL " + std::to_string(c.levelInd));
        for (int i = 0; i < 5; ++i)
        {
            engine::GameObject* dot = h.Find("LevelProgress/Dot" + std::to_string(i));
            ASSERT_NE(dot, nullptr);
            EXPECT_EQ(IsReachedColour(dot->GetComponent<engine::Image>()->color), i < c.reached)
                << "dot " << i;
            EXPECT_EQ(dot->GetComponent<engine::Animator>()->enabled(), i == c.pulsing) << "dot " << i;
        }
    }
}

TEST(Hud, LevelLabelFadesOncePerLevel)
{
    HudLevel h;
    auto* label = h.Find("LevelId")->GetComponent<engine::Animator>();
    h.g.Frames(2);
    EXPECT_EQ(label->CurrentStateName(), "FadeOut"); // the reset at level start fades it
    h.Seconds(2.0f);
    ASSERT_EQ(label->CurrentStateName(), "Hidden");
    h.ui->HideLevelId();
    h.ui->HideLevelIdX();
    h.g.Frames(2);
    EXPECT_EQ(label->CurrentStateName(), "Hidden");
}

TEST(Hud, PauseStopsTimeAndResumes)
{
    HudLevel h;
    h.ui->Pause();
    EXPECT_TRUE(h.Shown("PausePanel"));
    EXPECT_EQ(h.w.time.timeScale, 0.0f);
    const double before = h.w.time.time;
    h.g.Frames(10);
    EXPECT_EQ(h.w.time.time, before);
    h.ui->Pause();
    EXPECT_FALSE(h.Shown("PausePanel"));
    EXPECT_EQ(h.w.time.timeScale, 1.0f);
}

TEST(Hud, SlidersStoreVolumeAndSwitchTheirChannel)
{
    struct Case
    {
        const char* slider;
        const char* on;
        const char* off;
        bool game::GameDatas::*flag;
        float game::GameDatas::*volume;
    };
    const Case cases[] = {
        {"MusicSlider", "MusicOn", "MusicOff", &game::GameDatas::music, &game::GameDatas::musicVolume},
        {"SoundFXSlider", "SoundFXOn", "SoundFXOff", &game::GameDatas::soundOn,
         &game::GameDatas::soundFXVolume},
    };
    HudLevel h;
    h.ui->Pause();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.slider);
        // Through the slider's own binding in the root's template, as a drag would.
        auto* slider = h.Find(std::string("PausePanel/") + c.slider)->GetComponent<engine::Slider>();
        slider->SetValue(0.0f);
        EXPECT_FALSE(h.data->*c.flag);
        EXPECT_EQ(h.data->*c.volume, 0.0f);
        EXPECT_TRUE(h.Shown(std::string("PausePanel/") + c.off));
        EXPECT_FALSE(h.Shown(std::string("PausePanel/") + c.on));
        slider->SetValue(0.35f);
        EXPECT_TRUE(h.data->*c.flag);
        EXPECT_FLOAT_EQ(h.data->*c.volume, 0.35f);
        EXPECT_TRUE(h.Shown(std::string("PausePanel/") + c.on));
        EXPECT_FALSE(h.Shown(std::string("PausePanel/") + c.off));
    }
}

TEST(Hud, HapticToggleClicksBuzzesSwitchesAndShowsTheStoredState)
{
    HudLevel h;
    ASSERT_TRUE(h.data->haptic);
    h.ui->Pause();
    // The vibration button says which way the stored setting stands.
    auto shows = [&](bool on)
    {
        EXPECT_EQ(h.Shown("PausePanel/HapticButton/HapticOn"), on);
        EXPECT_EQ(h.Shown("PausePanel/HapticButton/HapticOff"), !on);
    };
    shows(true);
    h.ui->HapticToggle();
    EXPECT_FALSE(h.data->haptic);
    EXPECT_EQ(h.log, (std::vector<std::string>{"sfx 43"}));
    EXPECT_FALSE(h.backend->hapticsActive());
    shows(false);
    h.log.clear();
    h.ui->HapticToggle();
    EXPECT_TRUE(h.data->haptic);
    // The heavy buzz is asked for before the switch is turned back on.
    EXPECT_EQ(h.log, (std::vector<std::string>{"sfx 43", "haptic 6 (switch off)"}));
    EXPECT_TRUE(h.backend->hapticsActive());
    shows(true);
    // A setting stored off shows off when the panel opens.
    h.ui->Pause();
    h.data->haptic = false;
    h.ui->Pause();
    shows(false);
}

TEST(Hud, EveryLevelStartResetsOnceAndKeepsHapticsAsStored)
{
    HudLevel h;
    h.data->haptic = false;
    h.ui->Pause();
    h.w.time.timeScale = 1.0f;
    // A level reached without a reset by the end screens (from the menu) is reset at its start.
    h.ui->SetGameManager(h.gm);
    EXPECT_FALSE(h.Shown("PausePanel"));
    EXPECT_TRUE(h.Shown("HandSwipe"));
    EXPECT_FALSE(h.backend->hapticsActive());
    // After a reset by a navigation, the level start leaves the HUD as that reset made it.
    h.ui->MakeEnableOperations();
    h.Find("HandSwipe")->SetActive(false);
    h.ui->SetGameManager(h.gm);
    EXPECT_FALSE(h.Shown("HandSwipe"));
}

TEST(Hud, QuizShowsAndJudgesTheLevelBeingPlayed)
{
    struct Case
    {
        int trueOption;
        bool tapLeft;
        engine::Color left, right;
    };
    const engine::Color white{1, 1, 1, 1}, green{0, 1, 0, 1}, red{1, 0, 0, 1};
    const Case cases[] = {
        {0, true, green, white}, {0, false, green, red}, {1, true, red, green}, {1, false, white, green}};
    HudLevel h(
        [&](game::GameConfig& config)
        {
            for (int level = 0; level < 3; ++level)
                for (int k = 0; k < 3; ++k)
                    config.countries[level].questions[k].trueOption =
                        level == 1 ? cases[k].trueOption : 1 - cases[k].trueOption;
        });
    h.data->levelInd = 3;        // the stored counter names another country
    h.root->currentLevelInd = 2; // than the level being played
    h.ui->SetQuestionUI();
    EXPECT_EQ(h.ui->questionText[0]->text, "Which can fly?");
    EXPECT_EQ(h.ui->rightAnswerButtonText[2]->text, "Rain");
    h.ui->OpenQuestionUI();
    for (int k = 0; k < 3; ++k)
    {
        SCOPED_TRACE(k);
        const Case& c = cases[k];
        ASSERT_EQ(h.gm->questionIndex, k);
        ASSERT_TRUE(h.Shown("Questions/Panel" + std::to_string(k)));
        if (c.tapLeft)
            h.ui->LeftAnswerButtonClicked();
        else
            h.ui->RightAnswerButtonClicked();
        // Further taps before the next panel opens are ignored.
        h.ui->RightAnswerButtonClicked();
        h.ui->LeftAnswerButtonClicked();
        EXPECT_EQ(h.ui->leftButtonImages[k]->color, c.left);
        EXPECT_EQ(h.ui->rightButtonImages[k]->color, c.right);
        h.Seconds(1.75f);
    }
    EXPECT_EQ(h.gm->questionIndex, 3);
    h.Seconds(0.3f); // the stage ends 0.2 s after the third panel closed
    EXPECT_EQ(h.gm->outcome(), game::LevelOutcome::Succeeded);
}
