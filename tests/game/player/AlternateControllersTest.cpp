// The controllers of scenes off the runner path: the simple runner's drag, dragging and turning props,
// the wobble amplitude and the developer controller.
#include "engine/camera/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/boot/GameManagerHelper.h"
#include "game/player/MotionDetect.h"
#include "game/player/MouseDrag.h"
#include "game/player/PlayerControllerZefaDevDavek.h"
#include "game/player/PlayerMovementController.h"
#include "game/level/LevelFixture.h"
#include "support/GameWorld.h"
#include <gtest/gtest.h>

namespace
{
/// A bare scene: a status holder, an orthographic camera 8 units high, and a runner whose character
/// starts 6 units over its parent.
struct RunnerScene : testing_support::GameWorld
{
    game::GameManagerHelper* holder = nullptr;
    engine::Camera* ortho = nullptr;
    engine::GameObject* parent = nullptr;
    game::PlayerMovementController* runner = nullptr;
    engine::Rigidbody* body = nullptr;

    RunnerScene()
    {
        game::GameManagerHelper::SetInstance(nullptr);
        holder = world->CreateGameObject("GameState")->AddComponent<game::GameManagerHelper>();
        engine::GameObject* cam = world->CreateGameObject("Ortho");
        ortho = cam->AddComponent<engine::Camera>();
        ortho->orthographic = true;
        ortho->orthographicSize = 8.0f; // 1920 px show 16 units: 120 px per unit
        ortho->SetEnabled(false);
        parent = world->CreateGameObject("Runner");
        engine::GameObject* character = world->CreateGameObject("Character");
        character->transform()->SetParent(parent->transform());
        character->transform()->SetLocalPosition({0, 6, 0});
        body = character->AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        runner = character->AddComponent<game::PlayerMovementController>();
        runner->ortho = ortho;
        runner->sensitivity = 2.0f;
        Frames(1);
    }
    void Touch(bool (engine::InputState::*what)(int, glm::vec2), glm::vec2 at)
    {
        world->input.BeginFrame();
        (world->input.*what)(0, at);
        Frames(1);
    }
};
} // namespace

TEST(SimpleRunner, SteersOnlyWhileTheHolderReportsARunningGame)
{
    RunnerScene s;
    s.Touch(&engine::InputState::TouchDown, {540, 900});
    s.Frames(30);
    EXPECT_EQ(s.parent->transform()->position(), glm::vec3(0.0f)); // idle: nothing moves
    s.holder->GameStart.Invoke();
    s.Frames(60);
    EXPECT_NEAR(s.parent->transform()->position().z, s.runner->speedValue * 1.0f, 0.25f);
    // The level's end reaches the holder: the runner stops where it is.
    s.holder->GameFail.Invoke();
    const glm::vec3 stopped = s.parent->transform()->position();
    s.Frames(30);
    EXPECT_EQ(s.parent->transform()->position(), stopped);
}

TEST(SimpleRunner, DragSetsTheVerticalSpeedFromTheEasedAnchor)
{
    RunnerScene s;
    s.holder->Initialize();
    s.Touch(&engine::InputState::TouchDown, {540, 900});
    EXPECT_EQ(s.runner->firstPos, s.runner->mousePos);
    s.Touch(&engine::InputState::TouchMove, {540, 1140}); // 240 px up: 2 world units
    // The anchor eased a tenth of the way before the hold read the new point.
    EXPECT_NEAR(s.runner->diff.y, 2.0f * 2.0f, 1e-3);
    EXPECT_NEAR(s.runner->diff.x, 0.0f, 1e-4);
    s.Frames(20);
    EXPECT_GT(s.body->velocity.y, 0.5f);
    EXPECT_GT(s.runner->transform()->localPosition().y, 6.0f);
    s.Touch(&engine::InputState::TouchUp, {540, 1140});
    EXPECT_EQ(s.runner->diff, glm::vec3(0.0f));
    // Sideways speed settles to 0: nothing steers the character off its lane.
    s.body->velocity.x = 5.0f;
    s.Frames(120);
    EXPECT_NEAR(s.body->velocity.x, 0.0f, 0.01f);
    EXPECT_NEAR(s.body->velocity.y, 0.0f, 0.01f);
}

TEST(SimpleRunner, LocalHeightStaysWithinFourToTwelve)
{
    for (const float vy : {1000.0f, -1000.0f})
    {
        SCOPED_TRACE(vy);
        RunnerScene s;
        s.holder->Initialize();
        s.body->velocity.y = vy;
        for (int i = 0; i < 30; ++i)
        {
            s.Frames(1);
            const float y = s.runner->transform()->localPosition().y;
            EXPECT_GE(y, game::PlayerMovementController::kMinY);
            EXPECT_LE(y, game::PlayerMovementController::kMaxY);
        }
    }
}

namespace
{
/// A camera 10 units behind a prop with a box collider at (0, 2, 0), looking along +z.
struct PropScene : testing_support::GameWorld
{
    engine::Camera* cam = nullptr;
    PropScene()
    {
        engine::GameObject* c = world->CreateGameObject("Main Camera");
        c->tag = "MainCamera";
        c->transform()->SetPosition({0, 2, -10});
        cam = c->AddComponent<engine::Camera>();
        game::MouseDrag::Translate = true;
        game::MouseDrag::Rotate = false;
    }
    game::MouseDrag* Prop(const char* name, glm::vec3 at)
    {
        engine::GameObject* go = world->CreateGameObject(name);
        go->transform()->SetPosition(at);
        go->AddComponent<engine::BoxCollider>();
        return go->AddComponent<game::MouseDrag>();
    }
    glm::vec2 Screen(glm::vec3 p) const { return glm::vec2(cam->WorldToScreenPoint(p)); }
    void Press(glm::vec2 at)
    {
        world->input.BeginFrame();
        world->input.TouchDown(0, at);
        Frames(1);
    }
    void Move(glm::vec2 at)
    {
        world->input.BeginFrame();
        world->input.TouchMove(0, at);
        Frames(1);
    }
};
} // namespace

TEST(PropDrag, ADraggedPropStaysInItsRectangle)
{
    struct Case
    {
        glm::vec3 far;
        glm::vec2 expected; // x, y
    };
    const Case cases[] = {
        {{50, 2, 0}, {0.92f, 2.0f}}, {{0, -50, 0}, {0.0f, 1.3f}}, {{-50, 50, 0}, {-1.38f, 3.0f}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.far.x + c.far.y);
        PropScene s;
        game::MouseDrag* prop = s.Prop("Prop", {0, 2, 0});
        s.Frames(1);
        s.Press(s.Screen({0, 2, 0}));
        ASSERT_TRUE(prop->dragging());
        s.Move(s.Screen(c.far));
        const glm::vec3 p = prop->transform()->position();
        EXPECT_NEAR(p.x, c.expected.x, 1e-3);
        EXPECT_NEAR(p.y, c.expected.y, 1e-3);
        EXPECT_FLOAT_EQ(p.z, 0.0f);
    }
    // A press beside the prop drags nothing.
    PropScene s;
    game::MouseDrag* prop = s.Prop("Prop", {0, 2, 0});
    s.Frames(1);
    s.Press(s.Screen({3, 2, 0}));
    EXPECT_FALSE(prop->dragging());
}

TEST(PropDrag, ModeKeysSwitchEveryPropAndTurningFollowsThePointer)
{
    PropScene s;
    game::MouseDrag* a = s.Prop("A", {0, 2, 0});
    s.Prop("B", {5, 2, 0});
    s.Frames(1);
    s.world->input.BeginFrame();
    s.world->input.Key(engine::KeyCode::E, true);
    s.Frames(1);
    EXPECT_TRUE(game::MouseDrag::Rotate);
    EXPECT_FALSE(game::MouseDrag::Translate);
    s.world->input.BeginFrame();
    s.world->input.Key(engine::KeyCode::E, false);
    // Dragging sideways in turning mode turns the prop about the camera's up axis, and leaves it in place.
    s.Press(s.Screen({0, 2, 0}));
    s.Move(s.Screen({0, 2, 0}) + glm::vec2(108, 0)); // a tenth of the screen's width
    EXPECT_EQ(a->transform()->position(), glm::vec3(0, 2, 0));
    const float yaw = glm::degrees(glm::angle(a->transform()->rotation()));
    EXPECT_NEAR(yaw, 0.1f * 10.0f * 1000.0f / 60.0f, 0.1f);
    EXPECT_LT(a->transform()->forward().x, 0.0f); // pointer right turns the front to the left
    // W pressed once switches every prop back to moving.
    s.world->input.BeginFrame();
    s.world->input.Key(engine::KeyCode::W, true);
    s.Frames(1);
    EXPECT_TRUE(game::MouseDrag::Translate);
    EXPECT_FALSE(game::MouseDrag::Rotate);
}

TEST(Wobble, AmplitudeChargesWithMovementAndDecaysAtRest)
{
    testing_support::GameWorld g;
    engine::GameObject* go = g.world->CreateGameObject("Jelly");
    auto* motion = go->AddComponent<game::MotionDetect>();
    g.Frames(1);
    motion->amp = 1.0f;
    g.Frames(60);
    EXPECT_NEAR(motion->amp, 1.0f - 0.04f, 1e-3); // 0.2 squared per second
    go->transform()->SetPosition({0, 0, 3});
    g.Frames(1);
    EXPECT_NEAR(motion->amp, 0.96f + 3.0f / 60.0f - 0.04f / 60.0f, 1e-4);
    // q and -q are one pose: the sign flip is no movement.
    const glm::quat q = glm::angleAxis(glm::radians(40.0f), glm::vec3(0, 1, 0));
    go->transform()->SetRotation(q);
    g.Frames(1);
    const float before = motion->amp;
    go->transform()->SetRotation(-q);
    g.Frames(1);
    EXPECT_NEAR(motion->amp, before - 0.04f / 60.0f, 1e-4);
    motion->amp = 100.0f;
    g.Frames(1);
    EXPECT_LE(motion->amp, motion->maxAmplitude);
}

TEST(DeveloperController, AxesPushTheBodyAndThePointerLeadsTheWalk)
{
    testing_support::GameWorld g;
    engine::GameObject* cam = g.world->CreateGameObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 10, 0});
    cam->transform()->SetEulerAngles({90, 0, 0}); // looking straight down
    cam->AddComponent<engine::Camera>();
    engine::GameObject* ground = g.world->CreateGameObject("Ground");
    ground->AddComponent<engine::BoxCollider>()->size = {100, 0.1f, 100};
    engine::GameObject* dev = g.world->CreateGameObject("Dev");
    dev->transform()->SetPosition({0, 1, 0});
    auto* body = dev->AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    auto* c = dev->AddComponent<game::PlayerControllerZefaDevDavek>();
    c->speed = 6.0f;
    c->lerpValue = 1.0f;
    c->turnSpeed = 1000.0f;
    g.world->input.SetAxis("Horizontal", 1.0f);
    g.Frames(1);
    EXPECT_FLOAT_EQ(c->xInput, 1.0f);
    c->Move();
    g.Frames(2);
    EXPECT_GT(body->velocity.x, 0.0f);
    body->isKinematic = true; // the walk alone from here
    g.world->input.SetAxis("Horizontal", 0.0f);
    // The pointer over the screen's right edge: a ground point to the right of the character.
    g.world->input.MouseMove({1080, 960});
    const glm::vec3 p = dev->transform()->position();
    c->Movement();
    EXPECT_NEAR(glm::length(dev->transform()->position() - p), 6.0f / 60.0f, 1e-3); // at most dt x speed
    EXPECT_NEAR(dev->transform()->position().y, p.y, 1e-5);
    EXPECT_GT(dev->transform()->forward().x, 0.9f); // turned to face the point
}

TEST(SimpleRunner, Level6FliesFromTheFirstPressAndStopsWhenTheLevelEnds)
{
    testing_support::LevelWorld w;
    w.prefs->SetString("GameDatas", R"({"levelInd": 6})");
    game::GameManager& gm = w.Start();
    auto* runner = w.world->FindObjectOfType<game::PlayerMovementController>();
    ASSERT_NE(runner, nullptr);
    engine::Transform* parent = runner->transform()->parent();
    w.Frames(30);
    EXPECT_EQ(parent->position().z, 0.0f); // waits for the first press
    // The level's full-screen start surface takes the press; the same press anchors the drag.
    w.world->input.BeginFrame();
    w.world->input.TouchDown(0, {540, 700});
    w.Frames(1);
    EXPECT_TRUE(game::GameManagerHelper::Instance()->ExecuteGame());
    EXPECT_TRUE(gm._playerInput);
    w.world->input.BeginFrame();
    w.world->input.TouchUp(0, {540, 700});
    w.Frames(30);
    EXPECT_GT(parent->position().z, 4.0f);
    gm.RequestGameOver(1);
    EXPECT_FALSE(game::GameManagerHelper::Instance()->ExecuteGame());
    const float z = parent->position().z;
    w.Frames(30);
    EXPECT_EQ(parent->position().z, z);
    EXPECT_EQ(runner->body->velocity, glm::vec3(0.0f)); // the level binds the holder's end to GameFail
}
