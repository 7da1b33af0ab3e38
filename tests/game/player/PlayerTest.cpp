// The player controller's zones, defeat and fall sequences, chain bounds and scale compensation,
// and the swipe steering's thresholds, clamp and smoothing.
#include "engine/physics/Collider.h"
#include "game/level/CamControlTrigger.h"
#include "game/level/IsActive.h"
#include "game/level/LevelFixture.h"
#include "game/player/SwipeController.h"
#include <gtest/gtest.h>

using testing_support::LevelWorld;

namespace
{
// Calls the player controller's trigger, defeat, fall, chain and steering methods directly and
// reads the result from the game manager's outcome, the animator and the partners' call log. The
// world supplies tagged trigger colliders that the tests pass by hand to OnTriggerStay and
// OnTriggerExit, so no body has to overlap them. Timed behaviour is checked by running frames at
// 60 per second. Cases that end a level build a fresh world each, because the outcome and the
// animator flags persist. Tests that compare the whole call log clear it after setup, so that it
// holds what the zones caused and nothing earlier.
struct PlayerWorld : testing_support::PartneredLevel
{
    engine::BoxCollider* Zone(const char* tag)
    {
        engine::GameObject* zone = world->CreateGameObject(std::string(tag) + "Zone");
        zone->tag = tag;
        auto* c = zone->AddComponent<engine::BoxCollider>();
        c->isTrigger = true;
        return c;
    }
};
} // namespace

TEST(PlayerZones, CamZoneAppliesOnceWhileStayedInAndRestoresOnExit)
{
    PlayerWorld w;
    engine::BoxCollider* zone = w.Zone("Cam");
    auto* cam = zone->gameObject()->AddComponent<game::CamControlTrigger>();
    cam->camSetup.camDamp = 7.0f;
    cam->camSetup.setDefaultOnExit = true;
    cam->camSetup.overWriteDefaultCamDamp = 2.5f;
    w.partners->calls.clear();
    // Five stays stand for five physics steps inside the zone. The log must hold a single entry,
    // with the damping 7 printed to six decimals.
    for (int i = 0; i < 5; ++i) w.player->OnTriggerStay(*zone);
    EXPECT_EQ(w.partners->calls, (std::vector<std::string>{"cam 7.000000"}));
    // Leaving stores the overwrite value 2.5 in the defaults and also sends it to the camera, so
    // both the stored default and the last logged call are checked.
    w.player->OnTriggerExit(*zone);
    EXPECT_FLOAT_EQ(w.partners->defaults.camDamp, 2.5f);
    EXPECT_EQ(w.partners->calls.back(), "cam 2.500000");
    w.player->OnTriggerStay(*zone); // forgotten on leaving, so it applies again
    EXPECT_EQ(w.partners->calls.back(), "cam 7.000000");

    engine::BoxCollider* sticky = w.Zone("Cam");
    sticky->gameObject()->AddComponent<game::CamControlTrigger>()->camSetup.camDamp = 9.0f;
    w.player->OnTriggerStay(*sticky);
    // The count is taken after the stay has logged its own call, so an unchanged size proves that
    // leaving added nothing.
    const std::size_t n = w.partners->calls.size();
    w.player->OnTriggerExit(*sticky); // no setDefaultOnExit: its values stay
    EXPECT_EQ(w.partners->calls.size(), n);
}

TEST(PlayerZones, StageStartAndCheckpointActOnce)
{
    PlayerWorld w;
    engine::BoxCollider* st = w.Zone("ST");
    engine::BoxCollider* cp = w.Zone("CP");
    w.partners->calls.clear();
    w.player->OnTriggerStay(*st);
    w.player->OnTriggerStay(*st);
    // A second count of the same zone would give 2 here, and the zone switches itself off as well.
    EXPECT_EQ(w.gm->_levelManager->stageIndex, 1);
    EXPECT_FALSE(st->gameObject()->activeSelf());
    w.player->OnTriggerStay(*cp);
    w.player->OnTriggerStay(*cp);
    EXPECT_FALSE(cp->gameObject()->activeSelf());
    // Entering stage 1 plays 35 once; the checkpoint plays 35 once.
    EXPECT_EQ(w.partners->calls, (std::vector<std::string>{"sfx 35", "sfx 35"}));
}

TEST(PlayerDefeat, SmashFailsAtOnceAndOnlyOnce)
{
    PlayerWorld w;
    w.player->PlayerSmash();
    EXPECT_EQ(w.gm->outcome(), game::LevelOutcome::Failed);
    EXPECT_TRUE(w.player->gameEnded);
    EXPECT_TRUE(w.player->unpinned);
    EXPECT_TRUE(w.player->stopCharacter);
    EXPECT_TRUE(w.gm->_levelManager->onFailCam->gameObject()->activeSelf());
    EXPECT_TRUE(w.player->_ANIMATOR->GetBool("Death"));
    EXPECT_FLOAT_EQ(w.player->_ANIMATOR->GetFloat("DeathInd"), 9.0f);
    EXPECT_EQ(w.player->ragdollMaster->state(), engine::RagdollState::Dead);
    // Counts log entries whose text is exactly "Unpin"; the comparison adds 1 or 0 for each entry.
    const auto unpins = [&] {
        int n = 0;
        for (const auto& e : w.world->log.Entries()) n += e.text == "Unpin";
        return n;
    };
    w.player->PlayerSmash(); // again: pose and death again, no second unpin
    w.player->OnUnpinned();
    EXPECT_EQ(unpins(), 1);
    w.player->WaterTouched(); // guarded by its own flag, so it unpins once more
    EXPECT_EQ(unpins(), 2);
    // Two seconds of frames give delayed work time to run, and none of it may change the failed
    // outcome.
    w.Frames(120);
    EXPECT_EQ(w.gm->outcome(), game::LevelOutcome::Failed);
}

TEST(PlayerDefeat, DuelChoiceSelectsTheDefeatPose)
{
    struct Case
    {
        int choice;
        const char* boolName;
    };
    // The null name in the third case means that neither pose flag may be set.
    for (const Case& c : {Case{1, "Death"}, Case{2, "DefeatedHair"}, Case{3, nullptr}})
    {
        SCOPED_TRACE(c.choice);
        PlayerWorld w;
        w.gm->randomOpponentSelection = c.choice;
        w.player->PlayerSmash();
        // The null check must come before the std::string is built, since constructing one from a
        // null pointer is undefined.
        EXPECT_EQ(w.player->_ANIMATOR->GetBool("Death"), c.boolName && std::string(c.boolName) == "Death");
        EXPECT_EQ(w.player->_ANIMATOR->GetBool("DefeatedHair"), c.boolName && std::string(c.boolName) == "DefeatedHair");
        EXPECT_EQ(w.gm->outcome(), game::LevelOutcome::Failed); // fails with or without a pose
    }
}

TEST(PlayerDefeat, FallFailsAfterItsScaledWaitsFinalFallNever)
{
    for (float scale : {1.0f, 0.3f})
    {
        SCOPED_TRACE(scale);
        PlayerWorld w;
        w.world->time.timeScale = scale;
        w.player->PlayerFall(10.0f);
        // 0.05 s + 0.1 s of scaled time.
        const int frames = static_cast<int>(0.15f / scale * 60.0f);
        // At scale 1 the wait is 0.15 * 60 = 9 frames, at scale 0.3 it is 30. The level must still
        // be open two frames before that (7 or 28) and failed two frames after it (11 or 32),
        // which leaves room for frame rounding.
        w.Frames(frames - 2);
        EXPECT_EQ(w.gm->outcome(), game::LevelOutcome::None);
        w.Frames(4);
        EXPECT_EQ(w.gm->outcome(), game::LevelOutcome::Failed);
        EXPECT_FALSE(w.player->stopCharacter);
        EXPECT_TRUE(w.player->_physicsBody->useGravity);
        EXPECT_FALSE(w.player->_physicsBody->isKinematic);
    }
    PlayerWorld w;
    w.player->PlayerFallFinal();
    // One second is far longer than the 0.15 s after which the ordinary fall fails the level, so a
    // shared failure path would show here.
    w.Frames(60);
    EXPECT_EQ(w.gm->outcome(), game::LevelOutcome::None);
    EXPECT_TRUE(w.player->_ANIMATOR->GetBool("Fall"));
}

TEST(PlayerChain, IndicesOutsideTheChainAndZeroParentScaleAreSafe)
{
    PlayerWorld w;
    // An index above the range comes back as 50 and one below it as -1, even with an empty chain,
    // so neither call may index the list with the raw value.
    w.player->activeBodyPartId = 70;
    w.player->ActivateBodyPart(true); // no links: nothing to switch on
    EXPECT_EQ(w.player->activeBodyPartId, 50);
    w.player->activeBodyPartId = -5;
    w.player->DeactivateBodyPart();
    EXPECT_EQ(w.player->activeBodyPartId, -1);
    engine::GameObject* link = w.world->CreateGameObject("Link");
    link->SetActive(false);
    link->AddComponent<game::IsActive>();
    w.player->dollarChildObjects = {link};
    w.player->activeBodyPartId = 0;
    w.player->ActivateBodyPart(false);
    EXPECT_TRUE(link->activeSelf());
    EXPECT_TRUE(link->GetComponent<game::IsActive>()->isActive);
    w.player->DetachBodyPart(); // one link: nothing to detach
    EXPECT_EQ(w.player->dollarChildObjects.size(), 1u);
    w.player->CheckFinished(); // no active links left: the level fails
    EXPECT_EQ(w.gm->outcome(), game::LevelOutcome::Failed);

    engine::Transform* parent = w.player->transform()->parent();
    // The player undoes its parent's scale by the reciprocal: 1 / 2 = 0.5 on x and 1 / 4 = 0.25 on
    // z. On y the reciprocal of 0 would be infinite, so the test asks for a finite value without
    // fixing which.
    parent->SetLocalScale({2, 0, 4});
    w.Frames(1);
    const glm::vec3 s = w.player->transform()->localScale();
    EXPECT_FLOAT_EQ(s.x, 0.5f);
    EXPECT_TRUE(std::isfinite(s.y));
    EXPECT_FLOAT_EQ(s.z, 0.25f);
}

TEST(PlayerDebugKeys, IgnoredInCutScenesAndFailTheLevelOtherwise)
{
    PlayerWorld w;
    w.player->CutSceneEnter();
    EXPECT_TRUE(w.player->_physicsBody->isKinematic);
    w.world->input.Key(engine::KeyCode::J, true);
    w.Frames(1);
    EXPECT_EQ(w.gm->outcome(), game::LevelOutcome::None);
    // J is released and pressed anew after the cut scene, so the second press is a fresh one and
    // not the key still held from before.
    w.world->input.BeginFrame();
    w.world->input.Key(engine::KeyCode::J, false);
    w.player->CutSceneExit();
    w.world->input.Key(engine::KeyCode::J, true);
    w.Frames(1);
    EXPECT_EQ(w.gm->outcome(), game::LevelOutcome::Failed);
    EXPECT_TRUE(w.world->log.Contains("JJJJ"));
}

TEST(Swipe, ThresholdsClampAndSmoothing)
{
    struct Case
    {
        float dx;
        bool starts;
    };
    // These values sit on both sides of the start threshold: a drag of 20 px does nothing, one of
    // 21 px sets the input flag and starts the path follower.
    for (const Case& c : {Case{20.0f, false}, Case{21.0f, true}})
    {
        SCOPED_TRACE(c.dx);
        PlayerWorld w;
        auto* swipe = w.player->GetComponent<game::SwipeController>();
        swipe->TouchDownProc({540, 600});
        swipe->TouchStillProc({540 + c.dx, 600});
        EXPECT_EQ(w.gm->_playerInput, c.starts);
        EXPECT_EQ(w.player->pathFollower->follow, c.starts);
    }
    PlayerWorld w;
    auto* swipe = w.player->GetComponent<game::SwipeController>();
    swipe->TouchDownProc({100, 600});
    swipe->TouchStillProc({100 + 588, 600}); // 588 px is +6 world units
    // The scale is 588 / 6 = 98 px per unit. Right after the drag the target is still the raw 6;
    // the limit of 5.2 shows once a frame has run.
    EXPECT_NEAR(swipe->characterTargetPosX(), 6.0f, 1e-4);
    w.Frames(1);
    const float firstStep = w.player->transform()->localPosition().x;
    // One frame covers 6.2 / 60 of the distance, so from 0 the step is about 0.537. An unclamped
    // target of 6 would give 0.62 and fail.
    EXPECT_NEAR(firstStep, 5.2f * (6.2f / 60.0f), 1e-3); // eases toward the clamped target
    w.Frames(120);
    EXPECT_NEAR(w.player->transform()->localPosition().x, 5.2f, 1e-3);
    EXPECT_FLOAT_EQ(w.player->_ANIMATOR->GetFloat("Y"), 1.0f);
    w.player->stopCharacter = true;
    w.Frames(1);
    EXPECT_FLOAT_EQ(w.player->_ANIMATOR->GetFloat("Y"), 0.0f);
    // Another finger is ignored: neither its press (which would move the swipe's start to 688) nor its
    // drag (588 px from the start at 100) shifts the target finger 0 set.
    swipe->TouchDown(engine::GestureInfo{1, engine::TouchPhase::Began, {688, 600}, {0, 0}});
    swipe->TouchStill(engine::GestureInfo{1, engine::TouchPhase::Moved, {688, 600}, {0, 0}});
    // Had finger 1 moved the start to 688, this touch would read as 100 - 688 = -588 px and pull
    // the target 6 units to the left.
    swipe->TouchStill(engine::GestureInfo{0, engine::TouchPhase::Stationary, {100, 600}, {0, 0}});
    EXPECT_FLOAT_EQ(swipe->characterTargetPosX(), 5.2f);
    // After the level ends the character no longer moves.
    w.gm->levelFinished = true;
    swipe->TouchDownProc({500, 600});
    // This drag of -400 px is worth about 4 units to the left, so any movement after the end would
    // be far outside the tolerance.
    swipe->TouchStillProc({100, 600});
    w.Frames(30);
    EXPECT_NEAR(w.player->transform()->localPosition().x, 5.2f, 1e-3);
}
