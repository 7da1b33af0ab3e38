// Joystick steering on level 5: the push that starts the run, the camera-relative direction, the pause
// key, the hint, and the walk that consumes the direction.
#include "game/player/DragController.h"
#include "engine/camera/Camera.h"
#include "engine/ui/Joystick.h"
#include "game/level/LevelFixture.h"
#include "game/player/DragMover.h"
#include "game/player/ZefaPlayerController.h"
#include "game/ui/UIManager.h"
#include <gtest/gtest.h>

namespace
{
/// Level 5 (index 4 of the level order) started, nothing pushed yet.
struct JoystickLevel : testing_support::LevelWorld
{
    game::GameManager* gm = nullptr;
    game::DragController* drag = nullptr;
    engine::Joystick* stick = nullptr;
    game::UIManager* hud = nullptr;
    /// The stick's centre after the press, screen pixels; its radius is 180.
    const glm::vec2 centre{540.0f, 450.0f};

    JoystickLevel()
    {
        prefs->SetString("GameDatas", R"({"levelInd": 5})"); // the level order plays Lv5 at index 5
        gm = &Start();
        drag = world->FindObjectOfType<game::DragController>();
        stick = world->FindObjectOfType<engine::Joystick>();
        hud = world->FindObjectOfType<game::UIManager>();
    }
    /// Presses at the centre and holds the stick at `input` (in radii).
    void Push(glm::vec2 input)
    {
        stick->OnPointerDown({0, centre, centre});
        stick->OnPointerDrag({0, centre + input * 180.0f, centre});
    }
    void PressKey(engine::KeyCode key)
    {
        world->input.BeginFrame();
        world->input.Key(key, true);
        Frames(1);
        world->input.BeginFrame();
        world->input.Key(key, false);
    }
};
} // namespace

TEST(DragSteering, APushOverTheStartMagnitudeStartsTheRunOneFrameLater)
{
    struct Case
    {
        glm::vec2 push;
        bool starts;
    };
    for (const Case& c : {Case{{0.3f, 0.0f}, false}, Case{{0.0f, -0.316f}, false}, Case{{0.32f, 0.0f}, true}})
    {
        SCOPED_TRACE(c.push.x + c.push.y);
        JoystickLevel w;
        ASSERT_TRUE(w.drag && w.stick && w.hud);
        // The configuration asks for a steering hint; the joystick level shows the drag hint.
        EXPECT_TRUE(w.hud->handPointerMovementDrag->activeSelf());
        EXPECT_FALSE(w.hud->handPointerMovementswipe->activeSelf());
        w.Push(c.push);
        w.Frames(1); // read at the end of this frame
        EXPECT_FALSE(w.gm->_playerInput);
        w.Frames(1);
        EXPECT_EQ(w.gm->_playerInput, c.starts);
        EXPECT_EQ(w.hud->handPointerMovementDrag->activeSelf(), !c.starts);
        EXPECT_EQ(w.hud->levelProgressHolder->activeSelf(), !c.starts);
    }
}

TEST(DragSteering, DirectionFollowsTheCameraOnTheGround)
{
    struct Case
    {
        glm::vec3 cameraEuler;
        glm::vec2 stick;
        glm::vec3 direction;
    };
    const Case cases[] = {
        {{0, 0, 0}, {1, 0}, {1, 0, 0}},   {{0, 0, 0}, {0, 1}, {0, 0, 1}},
        {{30, 0, 0}, {0, 1}, {0, 0, 1}},  // pitch does not tilt the direction off the ground
        {{0, 90, 0}, {0, 1}, {1, 0, 0}},  // looking along +x, up on the stick walks along +x
        {{0, 90, 0}, {1, 0}, {0, 0, -1}}, // and right on the stick toward -z
        {{90, 0, 0}, {0, 1}, {0, 0, 1}},  // straight down: world forward stands in
    };
    JoystickLevel w;
    engine::Transform* cam = w.drag->_mainCameraTransform.Get();
    ASSERT_NE(cam, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.cameraEuler.x << "," << c.cameraEuler.y << " stick " << c.stick.x
                                        << "," << c.stick.y);
        cam->SetEulerAngles(c.cameraEuler);
        w.Push(c.stick);
        w.drag->TakeInput();
        EXPECT_NEAR(w.drag->direction().x, c.direction.x, 1e-4);
        EXPECT_NEAR(w.drag->direction().y, 0.0f, 1e-6);
        EXPECT_NEAR(w.drag->direction().z, c.direction.z, 1e-4);
        EXPECT_NEAR(w.drag->magnitude(), 1.0f, 1e-4);
    }
}

TEST(DragSteering, KeyPTogglesPauseUntilTheLevelHasFinished)
{
    JoystickLevel w;
    w.PressKey(engine::KeyCode::P); // before any push
    EXPECT_EQ(w.world->time.timeScale, 0.0f);
    w.PressKey(engine::KeyCode::P);
    EXPECT_EQ(w.world->time.timeScale, 1.0f);
    w.gm->levelFinished = true;
    w.PressKey(engine::KeyCode::P);
    EXPECT_EQ(w.world->time.timeScale, 1.0f);
    // The stick leaves the screen with the run.
    EXPECT_FALSE(w.stick->gameObject()->activeSelf());
}

TEST(DragSteering, TheCharacterWalksWhereTheStickPointsWithinTheFloor)
{
    JoystickLevel w;
    game::ZefaPlayerController* player = w.gm->_zefaPlayerController.Get();
    auto* mover = player->GetComponent<game::DragMover>();
    ASSERT_NE(mover, nullptr);
    const glm::vec3 start = player->transform()->position();
    w.Push({1.0f, 0.0f}); // full right
    w.Frames(2);          // the run starts
    const float x0 = player->transform()->position().x;
    w.Frames(30);
    EXPECT_NEAR(player->transform()->position().x - x0, mover->speed * 0.5f, 0.05f);
    EXPECT_NEAR(player->transform()->position().z, start.z, 1e-4);
    EXPECT_FLOAT_EQ(player->_ANIMATOR->GetFloat("Y"), 1.0f);
    w.Frames(120); // held against the floor's edge
    EXPECT_FLOAT_EQ(player->transform()->position().x, mover->boundsMax.x);
    // It turns to face where it walks: along +x.
    EXPECT_GT(player->transform()->forward().x, 0.95f);
    // A smashed character stands still with the stick still pushed.
    player->stopCharacter = true;
    w.stick->OnPointerDrag({0, w.centre + glm::vec2(-180.0f, 0.0f), w.centre});
    const glm::vec3 held = player->transform()->position();
    w.Frames(10);
    EXPECT_NEAR(glm::length(player->transform()->position() - held), 0.0f, 1e-3);
    EXPECT_FLOAT_EQ(player->_ANIMATOR->GetFloat("Y"), 0.0f);
}
