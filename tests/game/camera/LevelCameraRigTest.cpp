// The camera rig of every shipped level: the level start finds and binds it, and the running camera
// follows the player down the path at the level's own framing.
#include "engine/camera/Camera.h"
#include "engine/spline/SplineFollower.h"
#include "game/camera/CameraFollow.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManagerSimple.h"
#include "game/player/ZefaPlayerController.h"
#include "support/GameWorld.h"
#include <gtest/gtest.h>
#include <string>

TEST(LevelCameraRig, TheRunningCameraFollowsThePlayerInEveryLevel)
{
    for (int levelInd = 1; levelInd <= 3; ++levelInd)
    {
        SCOPED_TRACE("level " + std::to_string(levelInd));
        testing_support::GameWorld g;
        g.prefs->SetString("GameDatas", "{\"levelInd\":" + std::to_string(levelInd) + "}");
        ASSERT_TRUE(g.world->LoadSceneNow("Level"));
        g.Frames(2);
        auto* manager = g.world->FindObjectOfType<game::GameManager>();
        ASSERT_NE(manager, nullptr);
        EXPECT_TRUE(manager->_camShake);
        EXPECT_TRUE(manager->_camSlowMotionDelay);
        EXPECT_TRUE(manager->cameraFovLerp);
        EXPECT_TRUE(manager->cameraSmoothFollowZefa);
        ASSERT_TRUE(manager->_cameraFollow);
        auto* rig = dynamic_cast<game::CameraFollow*>(manager->_cameraFollow.Get());
        ASSERT_NE(rig, nullptr);
        ASSERT_TRUE(rig->bound());
        game::ZefaPlayerController* player = manager->_zefaPlayerController.Get();
        ASSERT_NE(player, nullptr);
        engine::Transform* gameCam = manager->_levelManager->gameCam->transform();
        const float startZ = gameCam->position().z;
        const game::CamSetup& framing = rig->_defaultCamSetup;

        player->pathFollower->follow = true; // what the first swipe does
        g.Frames(300);
        const glm::vec3 p = player->transform()->position();
        const glm::vec3 cam = gameCam->position();
        ASSERT_GT(p.z, 40.0f);
        EXPECT_GT(cam.z - startZ, 35.0f);
        // Behind and above at the level's framing, trailing by the damping lag.
        EXPECT_NEAR(cam.z, p.z - framing.camDistance, 3.5f);
        EXPECT_NEAR(cam.y, p.y + framing.camHeight, 0.5f);
        EXPECT_NEAR(cam.x, p.x, 0.05f);
        // The camera zone behind the player restored the rig's defaults on leaving.
        EXPECT_EQ(rig->_currentCamSetup.camHeight, framing.camHeight);
        EXPECT_EQ(player->_camControllerTrigger.Get(), nullptr);
        // The main camera shows the running camera.
        engine::Camera* main = engine::Camera::Main(*g.world);
        ASSERT_NE(main, nullptr);
        EXPECT_NEAR(glm::distance(main->transform()->position(), cam), 0.0f, 0.2f);
    }
}
