// Followers and rotators: per-frame steps that ignore frame time, corners of the screen, the turning
// tween, the eased trailers and the fog sequence of level 7.
#include "../level/LevelFixture.h"
#include "engine/camera/Camera.h"
#include "game/camera/CameraMovement.h"
#include "game/camera/FogFollowScript.h"
#include "game/camera/FollowObject.h"
#include "game/camera/LookAtObject.h"
#include "game/camera/PropellerRotationSc.h"
#include "game/camera/RotateAround.h"
#include "game/camera/ToCornerOfScreen.h"
#include "game/camera/VehicleCamFollow.h"
#include "game/level/LevelManagerSimple.h"
#include "support/GameWorld.h"
#include <gtest/gtest.h>

namespace
{
using testing_support::GameWorld;

// Sets only the position, so cameras and followers made here keep the rotation a new object has,
// which the expected offsets and forward directions below build on.
engine::GameObject* At(GameWorld& w, const char* name, glm::vec3 p)
{
    auto* go = w.world->CreateGameObject(name);
    go->transform()->SetPosition(p);
    return go;
}

TEST(Followers, ToCornerOfScreenPlacesGemsAndKeysAndLeavesCoinsAndDollars)
{
    struct Case
    {
        game::CollectibleType type;
        bool moves;
        // The viewport's x and y run from 0 to 1 across the screen and z is the distance in front
        // of the camera; nudge is added afterwards in world units. Rows that don't move leave both
        // empty, as they are never read.
        glm::vec3 viewport, nudge;
    };
    const Case cases[] = {
        {game::CollectibleType::Gem, true, {1, 1, 24}, {-1, -1, 0}},
        {game::CollectibleType::Key, true, {0, 1, 24}, {1, -2, 0}},
        {game::CollectibleType::Coin, false, {}, {}},
        {game::CollectibleType::Dollar, false, {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.type));
        // A fresh world for each case leaves just one main camera and one prop in play.
        GameWorld w;
        auto* camObject = At(w, "Main Camera", {0, 6, -9});
        camObject->tag = "MainCamera";
        auto* cam = camObject->AddComponent<engine::Camera>();
        auto* go = At(w, "Prop", {3, 4, 5});
        go->AddComponent<game::ToCornerOfScreen>()->collectibleType = c.type;
        w.Frames(1);
        // Taking the corner from the same camera keeps the expectation right for whatever field of
        // view and aspect it has. A gem goes to the top right corner 24 units ahead, then 1 left
        // and 1 down.
        const glm::vec3 expected =
            c.moves ? cam->ViewportToWorldPoint(c.viewport) + c.nudge : glm::vec3(3, 4, 5);
        const glm::vec3 got = go->transform()->position();
        EXPECT_NEAR(glm::distance(got, expected), 0.0f, 1e-3f);
    }
}

TEST(Followers, PerFrameStepsIgnoreFrameTime)
{
    // A propeller turns 50 degrees a frame and FollowObject closes `interested` metres a frame, at any
    // frame rate; `interested` 0 never moves.
    for (float dt : {1.0f / 30.0f, 1.0f / 120.0f})
    {
        SCOPED_TRACE(dt);
        GameWorld w;
        auto* propeller = At(w, "Propeller", {0, 0, 0});
        propeller->AddComponent<game::PropellerRotationSc>();
        auto* balloon = At(w, "Balloon", {0, 40, 0});
        auto* shadow = At(w, "Shadow", {10, 8, 0});
        auto* still = At(w, "Still", {10, 8, 0});
        auto* f = shadow->AddComponent<game::FollowObject>();
        f->following = balloon;
        f->interested = 0.5f;
        auto* g = still->AddComponent<game::FollowObject>();
        g->following = balloon;
        g->interested = 0.0f;
        w.Frames(3, dt);
        // Three frames of 50 degrees make 150, at both frame times.
        const glm::quat turned = glm::angleAxis(glm::radians(150.0f), glm::vec3(0, 1, 0));
        // A quaternion and its negative are the same rotation, so the sign of the dot product is
        // dropped.
        EXPECT_NEAR(std::abs(glm::dot(propeller->transform()->rotation(), turned)), 1.0f, 1e-4f);
        // Three steps of 0.5 take x from 10 to 8.5. The balloon is 32 higher, so a step along the
        // straight line to it would take only about 0.15 off x each frame and fail here.
        EXPECT_NEAR(shadow->transform()->position().x, 8.5f, 1e-4f);
        EXPECT_EQ(still->transform()->position(), glm::vec3(10, 8, 0));
    }
}

TEST(Followers, TrailersEaseTowardsTheirGoalsAndTheTurnTakesFiveSeconds)
{
    GameWorld w;
    auto* target = At(w, "Target", {4, 2, 30});
    auto* chase = At(w, "Chase", {0, 0, 0});
    auto* vehicle = chase->AddComponent<game::VehicleCamFollow>();
    vehicle->_player = target->transform();
    vehicle->_distanceToTarget = 6;
    vehicle->_heightOffset = 3;
    vehicle->_damp = 5; // a tenth of the way per 0.02 s step
    auto* bird = At(w, "Bird", {0, 0, 0});
    auto* movement = bird->AddComponent<game::CameraMovement>();
    movement->target = target->transform();
    movement->offset = {0, 1, 0};
    auto* spinner = At(w, "Spinner", {0, 0, 0});
    spinner->AddComponent<game::RotateAround>();
    auto* watcher = At(w, "Watcher", {0, 0, 0});
    auto* look = watcher->AddComponent<game::LookAtObject>();
    look->lookAtObj = target->transform();
    look->damp = 4;
    w.Frames(1, 0.02f);
    // Starting at the origin, one step lands on a tenth of the goal: height 2 + 3 = 5, depth 30 -
    // 6 = 24, and an x of 2 against the target's 4.
    EXPECT_NEAR(glm::distance(chase->transform()->position(), glm::vec3(2, 5, 24) * 0.1f), 0.0f, 1e-4f);
    // The goal is the target plus the offset, (4, 3, 30); the tenth comes from the component's own
    // default rate, as none is set above.
    EXPECT_NEAR(glm::distance(bird->transform()->position(), glm::vec3(4, 3, 30) * 0.1f), 0.0f, 1e-4f);
    w.Frames(124, 0.02f);                                         // 2.5 s in all
    // This half-way check is the one that proves turning, since a spinner that never moved would
    // also pass the full-turn check.
    EXPECT_NEAR(spinner->transform()->forward().z, -1.0f, 0.02f); // half a turn
    w.Frames(125, 0.02f);                                         // 5 s: one full turn
    EXPECT_NEAR(spinner->transform()->forward().z, 1.0f, 0.02f);
    // Measured from where the watcher stands now, after 250 steps have given the eased turn time
    // to settle.
    const glm::vec3 facing =
        glm::normalize(target->transform()->position() - watcher->transform()->position());
    EXPECT_NEAR(glm::dot(watcher->transform()->forward(), facing), 1.0f, 1e-3f);
}

TEST(Followers, FogSequenceOfLevel7TakesTwoAndAHalfSeconds)
{
    testing_support::LevelWorld l;
    // Stored before the start so that the level start can pick it up.
    l.prefs->SetString("GameDatas", "{\"levelInd\": 7}");
    game::GameManager& gm = l.Start();
    gm.NextStage();
    l.Frames(1);
    auto* fog = l.world->FindObjectOfType<game::FogFollowScript>();
    ASSERT_NE(fog, nullptr);
    fog->Call();
    l.Frames(75); // 1.25 s
    EXPECT_NEAR(gm._levelManager->fogOffset, 0.5f, 0.02f);
    // 155 frames in all, five more than 2.5 s needs, so the value must have reached its end and
    // stayed there.
    l.Frames(80);
    EXPECT_NEAR(gm._levelManager->fogOffset, 1.0f, 1e-5f);
}
} // namespace
