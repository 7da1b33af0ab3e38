// Camera shake and its stage trigger, the shake curves, the field-of-view transition, the camera mover
// and the constant rotator.
#include "engine/World.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "game/GameTypes.h"
#include "game/camera/CamShake.h"
#include "game/camera/CameraFOVLerp.h"
#include "game/camera/CameraSmoothFollowZefa.h"
#include "game/camera/ConstantRotator.h"
#include "game/camera/ShakeCamera.h"
#include <gtest/gtest.h>
#include <memory>

namespace
{
constexpr float kFrame = 1.0f / 60.0f;

game::ShakeCurve Line(float slope)
{
    return {{{0.0f, 0.0f, slope, slope}, {10.0f, 10.0f * slope, slope, slope}}};
}

struct Fresh
{
    std::unique_ptr<engine::World> world;
    Fresh()
    {
        game::RegisterGameTypes();
        world = std::make_unique<engine::World>(engine::WorldConfig{"", 1});
    }
    void Frames(int n, float dt = kFrame)
    {
        for (int i = 0; i < n; ++i)
            world->Step(dt);
    }
};

TEST(ShakeCurve, HermiteBetweenKeysAndHeldOutside)
{
    const game::ShakeCurve flat{{{1.0f, 1.0f}, {0.0f, 0.0f}}}; // out of order on purpose
    EXPECT_FLOAT_EQ(flat.Evaluate(0.5f), 0.5f);                // flat tangents: the smooth-step midpoint
    EXPECT_FLOAT_EQ(flat.Evaluate(0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(flat.Evaluate(-3.0f), 0.0f);
    EXPECT_FLOAT_EQ(flat.Evaluate(7.0f), 1.0f);
    EXPECT_FLOAT_EQ(Line(2.0f).Evaluate(0.3f), 0.6f); // matching tangents give the straight line
    EXPECT_FLOAT_EQ(game::ShakeCurve{}.Evaluate(0.3f), 0.0f);
    const game::ShakeCurve stacked{{{0.5f, 1.0f}, {0.5f, 2.0f}, {1.0f, 0.0f}}};
    EXPECT_TRUE(std::isfinite(stacked.Evaluate(0.5f)));
}

class CamShakeTest : public ::testing::Test
{
  protected:
    Fresh f;
    game::CamShake* shake = nullptr;

    void SetUp() override
    {
        f = Fresh(); // a table case starts over in a fresh world
        shake = f.world->CreateGameObject("GameCam")->AddComponent<game::CamShake>();
        shake->camShakeX = Line(1.0f);
        shake->camShakeY = Line(2.0f);
        shake->camShakeZ = Line(3.0f);
    }
    glm::vec3 local() const { return shake->transform()->localPosition(); }
};

TEST_F(CamShakeTest, ShakeLastsTheSquareOfItsTimeAndEndsAtZero)
{
    shake->ShakeNew(1.0f, false, 0.5f);
    // t advances by frame time / 0.5 per frame (nothing before the first frame): 0.5 is reached in
    // the 15th frame, after 0.25 s, and the next frame ends the shake.
    f.Frames(15);
    EXPECT_NEAR(local().x, 14 * kFrame / 0.5f, 1e-4f);
    f.Frames(1);
    EXPECT_EQ(local(), glm::vec3(0.0f));
}

TEST_F(CamShakeTest, ZeroTimeEndsAtOnceAtZero)
{
    shake->transform()->SetLocalPosition({1, 1, 1});
    shake->ShakeNew(1.0f, false, 0.0f);
    EXPECT_EQ(local(), glm::vec3(0.0f));
}

TEST_F(CamShakeTest, AxesFollowTheCurvesAndRandomSignsOnlyWhenRandomized)
{
    struct Case
    {
        bool randomize, shakeY;
        glm::vec3 moving; // 1 where the axis moves
    };
    const Case cases[] = {
        {false, true, {1, 1, 1}}, // not randomized: every axis moves by its curve, shakeY or not
        {false, false, {1, 1, 1}},
        {true, true, {0, 1, 0}},
        {true, false, {1, 0, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.randomize << c.shakeY);
        SetUp();
        shake->randomize = c.randomize;
        f.Frames(1);
        shake->ShakeNew(2.0f, c.shakeY, 1.0f);
        f.Frames(3);
        const float t = 3 * kFrame;
        const glm::vec3 magnitude = glm::abs(local());
        EXPECT_NEAR(magnitude.x, c.moving.x * t * 2.0f, 1e-4f);
        EXPECT_NEAR(magnitude.y, c.moving.y * 2.0f * t * 2.0f, 1e-4f);
        EXPECT_NEAR(magnitude.z, c.moving.z * 3.0f * t * 2.0f, 1e-4f);
        if (!c.randomize)
        {
            EXPECT_GT(local().x, 0.0f); // no sign is applied
        }
    }
}

TEST_F(CamShakeTest, StageTriggerArmsTheTimeWithoutShaking)
{
    auto* trigger = f.world->CreateGameObject("Stage")->AddComponent<game::ShakeCamera>();
    trigger->myValue = 0.8f;
    trigger->ShakeCamMyValue(); // before SetupSC: no shake to reach, nothing happens
    EXPECT_EQ(shake->_time, 0.0f);
    trigger->SetupSC();
    trigger->ShakeCamMyValue();
    f.Frames(5);
    EXPECT_FLOAT_EQ(shake->_time, 0.8f);
    EXPECT_EQ(local(), glm::vec3(0.0f));
    // The breakable obstacles' shake sets its own time again before starting.
    shake->ShakeNew(0.6f, false, 0.5f);
    EXPECT_FLOAT_EQ(shake->_time, 0.5f);
    f.Frames(1);
    EXPECT_NE(local(), glm::vec3(0.0f));
}

class FovLerpTest : public ::testing::Test
{
  protected:
    Fresh f;
    engine::Camera* camera = nullptr;
    game::CameraFOVLerp* lerp = nullptr;

    void SetUp() override
    {
        f = Fresh();
        engine::GameObject* main = f.world->CreateGameObject("Main Camera");
        main->tag = "MainCamera";
        camera = main->AddComponent<engine::Camera>();
        lerp = f.world->CreateGameObject("CameraEffects")->AddComponent<game::CameraFOVLerp>();
    }
};

TEST_F(FovLerpTest, EasesFromStartToEndOnceAndHolds)
{
    f.Frames(1);
    EXPECT_GT(camera->fieldOfView, 59.9f);
    EXPECT_LT(camera->fieldOfView, 60.0f);
    f.Frames(89); // 1.5 s: half way in time is half way in value for a smooth step
    EXPECT_NEAR(camera->fieldOfView, 50.0f, 1e-3f);
    f.Frames(90);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);
    camera->fieldOfView = 70.0f; // it keeps writing its value
    f.Frames(60);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);
    EXPECT_EQ(lerp->_lerpTime, 0.0f);
}

TEST_F(FovLerpTest, EqualEndsArriveOnTheFirstFrameAndZeroTimeAtOnce)
{
    lerp->FovStart = lerp->FovEnd = 40.0f;
    f.Frames(1);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);
    EXPECT_GT(lerp->_lerpTime, 0.0f);
    f.Frames(1);
    EXPECT_EQ(lerp->_lerpTime, 0.0f);

    SetUp();
    lerp->TransitionTime = 0.0f;
    f.Frames(1);
    EXPECT_FLOAT_EQ(lerp->_currentFov, 40.0f);
}

TEST_F(FovLerpTest, ReachesTheCameraThroughTheBrainsLiveVirtualCamera)
{
    camera->gameObject()->AddComponent<engine::CameraBrain>();
    auto* vcam = f.world->CreateGameObject("GameCam")->AddComponent<engine::VirtualCamera>();
    f.Frames(181);
    EXPECT_FLOAT_EQ(vcam->fieldOfView, 40.0f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);
}

TEST(CameraSmoothFollowZefa, IdleWithoutTargetThenGlidesWithoutOvershoot)
{
    Fresh f;
    auto* mover = f.world->CreateGameObject("GameCam2X")->AddComponent<game::CameraSmoothFollowZefa>();
    mover->transform()->SetPosition({0, 5, 0});
    f.Frames(30);
    EXPECT_EQ(mover->transform()->position(), glm::vec3(0, 5, 0));

    engine::GameObject* spot = f.world->CreateGameObject("FinalSpot");
    spot->transform()->SetPosition({0, 5, 10});
    spot->transform()->SetEulerAngles({0, 90, 0});
    mover->MoveTo(spot->transform(), 1.0f, 0.8f);
    float last = 0.0f;
    for (int i = 0; i < 480; ++i)
    {
        f.Frames(1);
        const float z = mover->transform()->position().z;
        ASSERT_GE(z, last); // closes in steadily, never past the spot
        ASSERT_LE(z, 10.0f);
        last = z;
    }
    EXPECT_NEAR(last, 10.0f, 0.01f);
    EXPECT_NEAR(mover->transform()->eulerAngles().y, 90.0f, 0.5f);
}

TEST(ConstantRotator, TurnsInGameTimeUntilStopped)
{
    Fresh f;
    auto* rotator = f.world->CreateGameObject("Link")->AddComponent<game::ConstantRotator>();
    rotator->rotationSpeed = {0, 90, 0};
    f.Frames(60);
    EXPECT_NEAR(rotator->transform()->eulerAngles().y, 90.0f, 0.01f);
    f.world->time.timeScale = 0.5f;
    f.Frames(60);
    EXPECT_NEAR(rotator->transform()->eulerAngles().y, 135.0f, 0.01f);
    // The chain stops its links through the role.
    rotator->rotationSpeed = {45, 0, 0};
    game::IConstantRotator* role = rotator;
    role->SetRotationSpeedX(0.0f);
    const glm::quat before = rotator->transform()->rotation();
    f.Frames(60);
    EXPECT_EQ(rotator->transform()->rotation(), before);
}
} // namespace
