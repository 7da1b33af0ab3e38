// The stage camera rig: binding, zone records, follow and damping, field of view, still camera poses,
// keeping the player on screen, and the player's camera zones handing records to the rig.
#include "game/camera/CameraFollow.h"
#include "engine/World.h"
#include "engine/camera/Camera.h"
#include "engine/physics/Collider.h"
#include "game/GameTypes.h"
#include "game/level/CamControlTrigger.h"
#include "game/level/GameManager.h"
#include "game/player/ZefaPlayerController.h"
#include <gtest/gtest.h>
#include <memory>

namespace
{
using game::CameraFollow;
using game::CamSetup;

constexpr float kFrame = 1.0f / 60.0f;

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

CamSetup FreeRecord(float damp = 4.0f, float height = 6.0f, float distance = 9.0f)
{
    CamSetup s;
    s.camDamp = damp;
    s.camHeight = height;
    s.camDistance = distance;
    return s;
}

/// A rig in the documented layout with its own camera on the lerp transform, and an inert player.
class CameraFollowTest : public ::testing::Test
{
  protected:
    std::unique_ptr<engine::World> w;
    CameraFollow* rig = nullptr;
    engine::Transform* lerp = nullptr;
    engine::Camera* camera = nullptr;
    game::ZefaPlayerController* player = nullptr;

    void SetUp() override
    {
        game::RegisterGameTypes();
        w.reset(); // a table case starts over in a fresh world
        w = std::make_unique<engine::World>(engine::WorldConfig{"", 1});
        engine::GameObject* holder = w->CreateGameObject("Rig");
        auto* input = w->CreateGameObject("InputOffset", holder->transform());
        auto* follow = w->CreateGameObject("Follow", input->transform());
        auto* lerpObject = w->CreateGameObject("Lerp", follow->transform());
        w->CreateGameObject("LookAt", holder->transform());
        auto* orbit = w->CreateGameObject("Orbit", holder->transform());
        w->CreateGameObject("OrbitOffset", orbit->transform());
        lerp = lerpObject->transform();
        camera = lerpObject->AddComponent<engine::Camera>();
        rig = holder->AddComponent<CameraFollow>();
        auto* playerObject = w->CreateGameObject("Player");
        player = playerObject->AddComponent<game::ZefaPlayerController>();
    }

    void Frames(int n, float dt = kFrame)
    {
        for (int i = 0; i < n; ++i)
            w->Step(dt);
    }
    glm::vec3 PlayerAt(glm::vec3 p)
    {
        player->transform()->SetPosition(p);
        return p;
    }
};

TEST_F(CameraFollowTest, UnboundRigKeepsTheRecordAndSetupAppliesIt)
{
    lerp->SetPosition({1, 2, 3});
    CamSetup zone = FreeRecord(5.0f, 4.0f, 7.0f);
    zone.camXOffset = 1.5f;
    rig->SetCamControlValues(zone);
    Frames(30);
    EXPECT_FALSE(rig->bound());
    EXPECT_EQ(rig->_currentCamSetup.camDamp, 5.0f);
    EXPECT_EQ(rig->_dampT, 0.0f);
    ExpectNear(lerp->position(), {1, 2, 3}, 0.0f);

    PlayerAt({2, 0, 10});
    rig->Setup(player);
    ASSERT_TRUE(rig->bound());
    EXPECT_EQ(rig->_dampT, 5.0f);
    EXPECT_EQ(rig->_heightOffsetS, 4.0f);
    ExpectNear(rig->_camOrbit->position(), {3.5f, 0, 10}, 1e-5f);
    // The lerp, look-at and orbit transforms leave the rig and keep their world poses.
    EXPECT_EQ(lerp->parent(), nullptr);
    EXPECT_EQ(rig->_camLookAt->parent(), nullptr);
    EXPECT_EQ(rig->_camOrbit->parent(), nullptr);
    ExpectNear(lerp->position(), {1, 2, 3}, 1e-6f);
}

TEST_F(CameraFollowTest, SetupAppliesTheDefaultsWhenNoRecordCame)
{
    rig->_defaultCamSetup = FreeRecord(3.0f, 5.0f, 8.0f);
    rig->Setup(player);
    EXPECT_EQ(rig->_dampT, 3.0f);
    EXPECT_EQ(rig->_distanceToTargetS, 8.0f);
    // A second set-up keeps the detached rig working.
    rig->Setup(player);
    EXPECT_TRUE(rig->bound());
}

TEST_F(CameraFollowTest, RigWithoutTheLayoutStaysUnboundAndLogs)
{
    engine::GameObject* bare = w->CreateGameObject("BareRig");
    auto* broken = bare->AddComponent<CameraFollow>();
    broken->Setup(player);
    broken->SetCamControlValues(FreeRecord());
    Frames(5);
    EXPECT_FALSE(broken->bound());
    bool logged = false;
    for (const auto& e : w->log.Entries())
        logged = logged || e.text.find("lacks the rig layout") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(CameraFollowTest, CameraSettlesBehindAndAboveThePlayerWithDamping)
{
    struct Case
    {
        float yaw, xOffset;
        glm::vec3 expected; // rest point of the camera for a player at (2, 0, 10)
    };
    const glm::vec3 p{2, 0, 10};
    const Case cases[] = {
        {0.0f, 0.0f, {2, 6, 1}},
        {0.0f, 1.5f, {3.5f, 6, 1}},
        {90.0f, 0.0f, p + engine::QuatFromEuler({0, 90, 0}) * glm::vec3(0, 6, -9)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.yaw);
        SetUp();
        PlayerAt(p);
        rig->Setup(player);
        CamSetup s = FreeRecord();
        s.camOrbitRotation = c.yaw;
        s.camXOffset = c.xOffset;
        rig->SetCamControlValues(s);
        const float start = glm::distance(lerp->position(), c.expected);
        Frames(2);
        const float early = glm::distance(lerp->position(), c.expected);
        // Damped: the camera closes in, but not in one go.
        EXPECT_LT(early, start);
        EXPECT_GT(early, 0.5f * start);
        Frames(240);
        ExpectNear(lerp->position(), c.expected, 0.02f);
    }
}

TEST_F(CameraFollowTest, DampMultiplierZeroHoldsTheCamera)
{
    PlayerAt({0, 0, 10});
    rig->dampMultiplier = 0.0f;
    rig->_defaultCamSetup = FreeRecord();
    rig->Setup(player);
    Frames(60);
    ExpectNear(lerp->position(), {0, 0, 0}, 1e-6f);
}

TEST_F(CameraFollowTest, FieldOfViewEasesToTheZoneValueOrKeepsTheCurrentOne)
{
    rig->Setup(player);
    camera->fieldOfView = 50.0f;
    CamSetup keep = FreeRecord();
    rig->SetCamControlValues(keep);
    Frames(120);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 50.0f);

    CamSetup zoom = FreeRecord();
    zoom.changeNormalCamFOV = true;
    zoom.normalCamFOV = 35.0f;
    rig->SetCamControlValues(zoom);
    Frames(2);
    EXPECT_LT(camera->fieldOfView, 50.0f);
    EXPECT_GT(camera->fieldOfView, 40.0f);
    Frames(240);
    EXPECT_NEAR(camera->fieldOfView, 35.0f, 0.05f);
}

TEST_F(CameraFollowTest, StillCameraPoseThenBackToFreeFollow)
{
    PlayerAt({0, 0, 10});
    CamSetup free = FreeRecord();
    free.camRotationX = 20.0f;
    rig->_defaultCamSetup = free;
    rig->Setup(player);
    Frames(240);
    ExpectNear(lerp->position(), {0, 6, 1}, 0.02f);

    engine::GameObject* still = w->CreateGameObject("Still");
    still->transform()->SetPosition({8, 3, 20});
    still->transform()->SetEulerAngles({10, -90, 0});
    CamSetup stillRecord;
    stillRecord.camDamp = 4.0f;
    stillRecord.stillCam = still->transform();
    stillRecord.stillCamFOV = 30.0f;
    rig->SetCamControlValues(stillRecord);
    Frames(300);
    ExpectNear(lerp->position(), {8, 3, 20}, 0.02f);
    EXPECT_GT(std::abs(glm::dot(lerp->rotation(), still->transform()->rotation())), 0.9999f);
    EXPECT_NEAR(camera->fieldOfView, 30.0f, 0.05f);
    // The free record's height and distance stay in place under a still camera.
    EXPECT_EQ(rig->_heightOffsetS, 6.0f);
    EXPECT_EQ(rig->_distanceToTargetS, 9.0f);

    // Back to free follow: the camera chases the point behind the player again, not the still pose.
    rig->SetCamControlValues(free);
    Frames(300);
    ExpectNear(lerp->position(), {0, 6, 1}, 0.02f);
    ExpectNear(lerp->eulerAngles(), {20, 0, 0}, 0.01f);
}

TEST_F(CameraFollowTest, DontMoveXPinsTheOrbitAtZeroAndAddsTheOffsetEachFrame)
{
    PlayerAt({3, 0, 10});
    rig->Setup(player);
    CamSetup pinned = FreeRecord();
    pinned.dontMoveX = true;
    rig->SetCamControlValues(pinned);
    EXPECT_EQ(rig->_camOrbit->position().x, 0.0f);
    Frames(10);
    EXPECT_EQ(rig->_camOrbit->position().x, 0.0f); // the player's x is ignored

    pinned.camXOffset = 0.5f;
    rig->SetCamControlValues(pinned);
    Frames(4);
    EXPECT_FLOAT_EQ(rig->_camOrbit->position().x, 2.0f);
}

/// The camera held still at (0, 0, -10) looking down +z, so screen positions are known.
class KeepInViewTest : public CameraFollowTest
{
  protected:
    void Bind(CamSetup bounds)
    {
        rig->transform()->SetPosition({0, 0, -10});
        PlayerAt({0, 0, 0});
        bounds.camDamp = 0.0f;
        rig->_defaultCamSetup = bounds;
        rig->Setup(player);
    }
    float ViewX() { return camera->WorldToViewportPoint(player->transform()->position()).x; }
};

TEST_F(KeepInViewTest, HoldsThePlayerInsideTheBoundedEdgesOnlyAfterItWasInside)
{
    CamSetup bounds;
    bounds.RightBound = true;
    Bind(bounds);
    // Within the start second the player may go anywhere.
    PlayerAt({40, 0, 0});
    Frames(30);
    EXPECT_FALSE(rig->keepPlayerInView);
    EXPECT_FLOAT_EQ(player->transform()->position().x, 40.0f);
    // After it, a player outside the inner area is still free until it was once inside.
    Frames(40);
    ASSERT_TRUE(rig->start);
    EXPECT_FALSE(rig->keepPlayerInView);
    EXPECT_FLOAT_EQ(player->transform()->position().x, 40.0f);
    PlayerAt({0, 0, 0});
    Frames(1);
    EXPECT_TRUE(rig->keepPlayerInView);
    // Now the right edge holds it at 0.95 of the screen, whatever the height it keeps.
    PlayerAt({40, 1, 0});
    Frames(1);
    EXPECT_NEAR(ViewX(), 0.95f, 1e-4f);
    EXPECT_FLOAT_EQ(player->transform()->position().y, 1.0f);
    // The left edge has no bound: the player leaves the screen on that side.
    PlayerAt({-40, 0, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(player->transform()->position().x, -40.0f);
}

TEST_F(KeepInViewTest, APlayerBehindTheCameraIsNeverPulledThrough)
{
    CamSetup bounds;
    bounds.LeftBound = bounds.RightBound = bounds.TopBound = bounds.BottomBound = true;
    Bind(bounds);
    Frames(70);
    ASSERT_TRUE(rig->keepPlayerInView);
    PlayerAt({30, 0, -20});
    Frames(1);
    ExpectNear(player->transform()->position(), {30, 0, -20}, 1e-6f);
}

/// The player's camera zones: entering applies the zone once, leaving may restore the defaults.
class CamZoneTest : public CameraFollowTest
{
  protected:
    game::GameManager* manager = nullptr;

    void SetUp() override
    {
        CameraFollowTest::SetUp();
        // The orchestrator only carries the rig here; it never starts.
        engine::GameObject* holder = w->CreateGameObject("GameManager");
        holder->SetActive(false);
        manager = holder->AddComponent<game::GameManager>();
        manager->_cameraFollow = rig;
        player->_gameManager = manager;
        rig->_defaultCamSetup = FreeRecord(2.0f, 6.0f, 9.0f);
        rig->Setup(player);
    }

    engine::Collider* Zone(CamSetup setup)
    {
        engine::GameObject* zone = w->CreateGameObject("CamZone");
        zone->tag = "Cam";
        auto* collider = zone->AddComponent<engine::BoxCollider>();
        collider->isTrigger = true;
        zone->AddComponent<game::CamControlTrigger>()->camSetup = setup;
        return collider;
    }
};

TEST_F(CamZoneTest, StayingInAZoneAppliesItOnce)
{
    engine::Collider* zone = Zone(FreeRecord(7.0f, 3.0f, 4.0f));
    player->OnTriggerStay(*zone);
    EXPECT_EQ(rig->_dampT, 7.0f);
    EXPECT_EQ(rig->_heightOffsetS, 3.0f);
    rig->_dampT = 99.0f; // a second application would overwrite this
    for (int i = 0; i < 5; ++i)
        player->OnTriggerStay(*zone);
    EXPECT_EQ(rig->_dampT, 99.0f);
}

TEST_F(CamZoneTest, LeavingAZoneKeepsOrRestoresTheDefaults)
{
    struct Case
    {
        const char* name;
        bool setDefaultOnExit;
        float overWriteDefaultCamDamp;
        float dampAfterExit;        // of the record in force
        float defaultDampAfterExit; // of the rig's defaults
        bool reentryApplies;
    };
    const Case cases[] = {
        {"keeps the zone", false, 0.0f, 7.0f, 2.0f, false},
        {"restores the defaults", true, 0.0f, 2.0f, 2.0f, true},
        {"overwrites the default damping", true, 5.0f, 5.0f, 5.0f, true},
        {"ignores a damping without restoring", false, 5.0f, 7.0f, 2.0f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        CamSetup zoneRecord = FreeRecord(7.0f, 3.0f, 4.0f);
        zoneRecord.setDefaultOnExit = c.setDefaultOnExit;
        zoneRecord.overWriteDefaultCamDamp = c.overWriteDefaultCamDamp;
        engine::Collider* zone = Zone(zoneRecord);
        player->OnTriggerStay(*zone);
        player->OnTriggerExit(*zone);
        EXPECT_EQ(rig->_currentCamSetup.camDamp, c.dampAfterExit);
        EXPECT_EQ(rig->_dampT, c.dampAfterExit);
        EXPECT_EQ(rig->_defaultCamSetup.camDamp, c.defaultDampAfterExit);
        EXPECT_EQ(rig->_heightOffsetS, c.setDefaultOnExit ? 6.0f : 3.0f);
        player->OnTriggerStay(*zone);
        EXPECT_EQ(rig->_dampT, c.reentryApplies ? 7.0f : c.dampAfterExit);
    }
}
} // namespace
