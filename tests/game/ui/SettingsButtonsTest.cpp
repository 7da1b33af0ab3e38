// The settings buttons, the listener they share with the pause panel, and the small screens: the
// frame-rate label, the first-press catcher and the bar that faces the camera.
#include "HudFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "game/boot/GameManagerHelper.h"
#include "game/ui/CanvasManager.h"
#include "game/ui/FpsDisplay.h"
#include "game/ui/HapticBtn.h"
#include "game/ui/HpBarPosition.h"
#include "game/ui/SoundBtn.h"
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

using hud_test::HudLevel;

namespace
{
/// A settings button as the content builds one: a group, a caption and the button component.
template <class Btn>
Btn* MakeButton(HudLevel& h, engine::Ref<engine::CanvasGroup>& group, engine::Ref<engine::Text>& text)
{
    engine::GameObject* go = h.w.CreateGameObject("Button");
    group = go->AddComponent<engine::CanvasGroup>();
    text = go->AddComponent<engine::Text>();
    Btn* b = go->AddComponent<Btn>();
    b->makeNoise = engine::Ref<game::ISoundEffects>(h.sounds);
    return b;
}

float Listener(engine::World& w)
{
    return w.GetSystem<engine::AudioSystem>().listenerVolume();
}
} // namespace

TEST(SoundBtn, OffMutesTheListenerAndEitherControlSwitchingSoundOnRestoresIt)
{
    HudLevel h;
    engine::Ref<engine::CanvasGroup> group;
    engine::Ref<engine::Text> text;
    auto* btn = MakeButton<game::SoundBtn>(h, group, text);
    btn->soundOnOffCanvas = group;
    btn->soundOnOffText = text;
    btn->SetButton();
    ASSERT_TRUE(h.data->soundOn);
    EXPECT_EQ(text->text, "Sound On");
    h.log.clear();

    btn->SoundOnOFF();
    EXPECT_FALSE(h.data->soundOn);
    EXPECT_EQ(text->text, "Sound Off");
    EXPECT_FLOAT_EQ(group->alpha, 0.4f);
    EXPECT_FLOAT_EQ(Listener(h.w), 0.0f) << "sound off mutes the whole game";
    // The soft haptic first; the click is asked for after the flag flipped, so the player does not play it.
    ASSERT_FALSE(h.log.empty());
    EXPECT_EQ(h.log.front(), "haptic 8 (switch on)");

    // The pause panel's effect slider pulled up switches sound on: the listener must come back.
    engine::Slider* slider = h.ui->pauseSoundFXSlider.Get();
    ASSERT_NE(slider, nullptr);
    slider->SetValue(0.6f);
    EXPECT_TRUE(h.data->soundOn);
    EXPECT_FLOAT_EQ(h.data->soundFXVolume, 0.6f);
    EXPECT_FLOAT_EQ(Listener(h.w), 1.0f);

    // And the button itself, after the slider had pulled the volume to 0: heard again, not silent.
    slider->SetValue(0.0f);
    btn->SoundOnOFF(); // on
    EXPECT_TRUE(h.data->soundOn);
    EXPECT_FLOAT_EQ(Listener(h.w), 1.0f);
    EXPECT_GT(h.data->soundFXVolume, 0.0f);
}

TEST(HapticBtn, SwitchedOnTheDeviceSwitchComesBeforeTheClickAndTheSoftHaptic)
{
    HudLevel h;
    engine::Ref<engine::CanvasGroup> group;
    engine::Ref<engine::Text> text;
    auto* btn = MakeButton<game::HapticBtn>(h, group, text);
    btn->hapticOnOffCanvas = group;
    btn->hapticOnOffText = text;
    h.data->haptic = false;
    btn->SetButton();
    EXPECT_EQ(text->text, "Haptic Off");
    EXPECT_FLOAT_EQ(group->alpha, 0.4f);
    EXPECT_FALSE(h.backend->hapticsActive());
    h.log.clear();

    btn->HapticOnOFF();
    EXPECT_TRUE(h.data->haptic);
    EXPECT_EQ(text->text, "Haptic On");
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_EQ(h.log, (std::vector<std::string>{"sfx 43", "haptic 8 (switch on)"}));
}

TEST(FpsDisplay, ShowsTheRealRateAtAnyTimeScaleAndHoldsWhilePaused)
{
    testing_support::GameWorld g;
    engine::GameObject* go = g.world->CreateGameObject("Fps");
    auto* label = go->AddComponent<engine::Text>();
    go->AddComponent<game::FpsDisplay>();
    struct Case
    {
        float timeScale;
        int framesToRefresh; // 0.5 s of scaled time at 60 real frames a second
    };
    for (const Case c : {Case{1.0f, 30}, Case{0.5f, 60}})
    {
        SCOPED_TRACE(c.timeScale);
        g.world->time.timeScale = c.timeScale;
        g.Frames(c.framesToRefresh + 1); // the last refresh of the previous case is flushed
        label->text.clear();
        g.Frames(c.framesToRefresh);
        EXPECT_EQ(label->text, "FrameRate = 60.00");
    }

    // Paused: the frame time is 0. No sample is taken, so the label neither refreshes nor breaks.
    g.world->time.timeScale = 0.0f;
    label->text = "held";
    g.Frames(120);
    EXPECT_EQ(label->text, "held");
    g.world->time.timeScale = 1.0f;
    g.Frames(31);
    EXPECT_EQ(label->text, "FrameRate = 60.00") << "the pause left no infinite sample behind";
}

TEST(CanvasManager, TheFirstPressStartsTheGameHidesTheHintsAndTheCatcher)
{
    HudLevel h;
    engine::GameObject* holderGo = h.w.CreateGameObject("Status");
    auto* holder = holderGo->AddComponent<game::GameManagerHelper>();
    engine::GameObject* hint = h.ui->HandPointerMovementSwipe();
    engine::GameObject* dots = h.ui->LevelProgressHolder();
    ASSERT_TRUE(hint && dots);
    hint->SetActive(true);
    dots->SetActive(true);
    engine::GameObject* catcherGo = h.w.CreateGameObject("TouchCatcher");
    auto* catcher = catcherGo->AddComponent<game::CanvasManager>();
    h.g.Frames(1);
    ASSERT_EQ(catcher->gameManagerHelper.Get(), game::GameManagerHelper::Instance());

    catcher->OnPointerDown({});
    EXPECT_TRUE(holder->ExecuteGame());
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_FALSE(dots->activeSelf());
    EXPECT_FALSE(catcherGo->activeSelf());

    // While the game runs a press changes nothing.
    catcherGo->SetActive(true);
    dots->SetActive(true);
    catcher->OnPointerDown({});
    EXPECT_TRUE(catcherGo->activeSelf());
    EXPECT_TRUE(dots->activeSelf());
}

TEST(HpBarPosition, FollowsItsOwnerAndFacesLikeTheCamera)
{
    testing_support::GameWorld g;
    engine::GameObject* camGo = g.world->CreateGameObject("Camera");
    camGo->tag = "MainCamera";
    camGo->AddComponent<engine::Camera>();
    const glm::quat camRotation = glm::quat(glm::radians(glm::vec3(30.0f, 45.0f, 0.0f)));
    camGo->transform()->SetRotation(camRotation);
    engine::GameObject* owner = g.world->CreateGameObject("Zombie");
    owner->transform()->SetPosition({2.0f, 0.0f, 5.0f});

    auto* lone = g.world->CreateGameObject("LoneBar")->AddComponent<game::HpBarPosition>();
    lone->transform()->SetPosition({7.0f, 7.0f, 7.0f});
    auto* bar = g.world->CreateGameObject("Bar")->AddComponent<game::HpBarPosition>();
    bar->owner = owner->transform();
    bar->distY = 2.5f;
    bar->distZ = -0.5f;
    g.Frames(1);

    for (auto* b : {lone, bar})
        EXPECT_NEAR(glm::abs(glm::dot(b->transform()->rotation(), camRotation)), 1.0f, 1e-5f);
    const glm::vec3 p = bar->transform()->position();
    EXPECT_NEAR(p.x, 2.0f, 1e-5f);
    EXPECT_NEAR(p.y, 2.5f, 1e-5f);
    EXPECT_NEAR(p.z, 4.5f, 1e-5f);
    EXPECT_EQ(lone->transform()->position(), glm::vec3(7.0f, 7.0f, 7.0f)) << "without an owner it only turns";
}
