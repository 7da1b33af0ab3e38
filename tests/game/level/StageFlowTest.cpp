// Stage event scripts, the delayed stage end with its one-outcome latch, effect pools and the stage
// trigger components.
#include "engine/Content.h"
#include "engine/physics/Collider.h"
#include "engine/render/TextMesh3D.h"
#include "game/level/ActivateObject.h"
#include "game/level/DeactivateMe.h"
#include "game/level/EventingScript.h"
#include "game/level/IsFinal.h"
#include "game/level/LevelFixture.h"
#include "game/level/ObjectActivatorWithTimer.h"
#include "game/level/TimeLineEvents.h"
#include "game/level/TriggerManager.h"
#include <gtest/gtest.h>

using testing_support::LevelWorld;

namespace
{
struct StageWorld : testing_support::PartneredLevel
{
    // Creates a script and sets it up by hand, so it can be run straight away without waiting for
    // a frame.
    game::EventingScript* Script(game::Eventing e)
    {
        auto* s = world->CreateGameObject("Script")->AddComponent<game::EventingScript>();
        s->eventing = std::move(e);
        // The steps have to be assigned before this call: the setup hides the objects listed in
        // activateObjects, and would find an empty list otherwise.
        s->SetupE(gm);
        return s;
    }
};
} // namespace

TEST(StageFlow, ScriptShowsHidesAndRunsItsStepsInOrder)
{
    StageWorld w;
    engine::GameObject* shown = w.world->CreateGameObject("Shown");
    engine::GameObject* hidden = w.world->CreateGameObject("Hidden");
    game::Eventing e;
    e.activateObjects = {shown};
    e.deactivateObjects = {hidden};
    // The recorder writes the duration with std::to_string, which prints six decimals, so 2.0
    // shows up as "slow 2.000000" in the expected calls.
    e.slowMotionEffect = 2.0f;
    e.endSlowMotionEffect = true;
    e.stopPlayer = true;
    e.changeSplineSpeed = true;
    e.splineSpeed = 3.0f;
    // Flags without an action change nothing.
    e.shockPlayer = e.crouchPlayer = e.standPlayer = e.dontShoot = e.canShoot = e.enterFPSMode = e.exitFPSMode = true;
    e.goToPainting = e.makeFormation = e.changeFogOffset = true;
    auto* script = w.Script(e);
    EXPECT_FALSE(shown->activeSelf()); // hidden from setup until the script runs
    // Drops what was recorded during setup, so the list holds just what the script asks for when
    // it runs.
    w.partners->calls.clear();
    script->ExecuteEvents();
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_FALSE(hidden->activeSelf());
    // Compared as a whole list, so both the order and the absence of other calls matter. A flag
    // without an action that started to make a request would show up here.
    EXPECT_EQ(w.partners->calls, (std::vector<std::string>{"sfx 11", "sfx 65", "slow 2.000000", "endslow"}));
    EXPECT_TRUE(w.gm->_zefaPlayerController->stopCharacter);
    EXPECT_FLOAT_EQ(w.gm->_zefaPlayerController->pathFollower->followSpeed, 3.0f);
    EXPECT_EQ(w.gm->outcome(), game::LevelOutcome::None);

    game::Eventing zero;
    // A duration of 0 means no slow motion at all, not a request lasting 0 seconds, so nothing may
    // be recorded.
    zero.slowMotionEffect = 0.0f;
    w.partners->calls.clear();
    w.Script(zero)->ExecuteEvents();
    EXPECT_TRUE(w.partners->calls.empty());
}

TEST(StageFlow, DelayedStageEndCompletesOnceAfterAFifthOfASecond)
{
    StageWorld w;
    game::Eventing end;
    end.endStage = true;
    auto* script = w.Script(end);
    script->ExecuteEvents();
    script->ExecuteEvents(); // a second request in the same level
    // The stage end waits 0.2 seconds. After 11 frames it is still pending; two more make 13
    // frames, or 0.217 seconds, and the level has ended.
    w.Frames(11);            // 0.183 s
    EXPECT_EQ(w.gm->outcome(), game::LevelOutcome::None);
    w.Frames(2);
    EXPECT_EQ(w.gm->outcome(), game::LevelOutcome::Succeeded);
    EXPECT_EQ(w.data().levelInd, 2); // progressed once, not twice
    // Gives a second pending stage end time to run out, so a late second progression would be
    // caught.
    w.Frames(30);
    EXPECT_EQ(w.data().levelInd, 2);
    // Nothing fails a level that has succeeded.
    w.gm->_zefaPlayerController->PlayerSmash();
    EXPECT_EQ(w.gm->outcome(), game::LevelOutcome::Succeeded);
}

TEST(StageFlow, StartingTheGateGameEndsTheStageLikeEndStage)
{
    StageWorld w;
    game::Eventing gate;
    gate.startx1x2Game = true;
    w.Script(gate)->ExecuteEvents();
    // The section and the cameras change as soon as the script runs; no frame has passed yet. Just
    // the outcome waits for the delay.
    EXPECT_EQ(w.gm->_gameSection, game::GameSection::X1X2);
    EXPECT_FALSE(w.gm->_levelManager->gameCam->gameObject()->activeSelf());
    EXPECT_TRUE(w.gm->_levelManager->onSuccessCam->gameObject()->activeSelf());
    // 13 frames, or 0.217 seconds, is just past the same 0.2-second delay as a plain stage end.
    w.Frames(13);
    EXPECT_EQ(w.gm->outcome(), game::LevelOutcome::Succeeded);
}

TEST(StageFlow, FailureFirstMeansNoLaterSuccess)
{
    StageWorld w;
    w.gm->_zefaPlayerController->PlayerSmash();
    EXPECT_EQ(w.gm->outcome(), game::LevelOutcome::Failed);
    // The stage end is requested after the failure, and 30 frames are more than its delay needs.
    // The first outcome has to stand, and the stored counter must stay at 1.
    w.gm->StageEndNewAfterTime();
    w.Frames(30);
    EXPECT_EQ(w.gm->outcome(), game::LevelOutcome::Failed);
    EXPECT_EQ(w.data().levelInd, 1);
}

TEST(StageFlow, PoolsCycleThroughTheirSlots)
{
    StageWorld w;
    game::GameManager& gm = *w.gm;
    std::vector<engine::GameObject*> confetti;
    // The pool's objects are noted in slot order before the first call, so the test can tell which
    // slot a later call used.
    for (auto& r : gm._finishConfettiFX) confetti.push_back(r.Get());
    // Five calls use up the five slots and bring the index back to 0.
    for (int i = 0; i < 5; ++i) gm.PlayFinishConfettiFX({static_cast<float>(i), 0, 0});
    EXPECT_EQ(gm._finishConfettiFXIndex, 0);
    gm.PlayFinishConfettiFX({9, 1, 0});
    // The effect appears 0.2 above the given point: a height of 1 becomes 1.2.
    EXPECT_EQ(confetti[0]->transform()->position(), glm::vec3(9, 1.2f, 0)); // the sixth call reuses the first
    EXPECT_TRUE(confetti[0]->activeSelf());

    // Builds a pool of n new objects, so the sizes below are the test's own and not those of the
    // shipped scene.
    auto pool = [&](int n) {
        std::vector<engine::Ref<engine::GameObject>> out;
        for (int i = 0; i < n; ++i) out.emplace_back(w.world->CreateGameObject("fx"));
        return out;
    };
    gm._jewelCollectedFX_Red = pool(2);
    gm._jewelCollectedFX_Green = pool(2);
    gm._jewelCollectedFX_Blue = pool(2);
    gm.jewelColorId = 1;
    // Colour 1 uses the green pool and moves its index from 0 to 1, leaving red alone.
    gm.JewelCollectedFX({0, 0, 0});
    EXPECT_EQ(gm._jewelCollectedFXIndex_Green, 1);
    EXPECT_EQ(gm._jewelCollectedFXIndex_Red, 0);
    gm.jewelColorId = 3;
    gm.JewelCollectedFX({0, 0, 0});
    // Colour 3 selects none of the pools, so the sum stays at the 1 left by green. A move in red
    // or blue would make it 2, and one in green would wrap its two slots back to 0.
    EXPECT_EQ(gm._jewelCollectedFXIndex_Green + gm._jewelCollectedFXIndex_Red + gm._jewelCollectedFXIndex_Blue, 1);
    gm._TetrisCollectionFX = pool(3);
    gm.TetrisDropFx({0, 0, 0});
    gm.TetrisDropFx({0, 0, 0});
    EXPECT_EQ(gm._TetrisCollectionFXIndex, 0);
}

TEST(StageTriggers, TriggerManagerTable)
{
    struct Case
    {
        game::TriggerType type;
        const char* tag;
        const char* layer;
        bool isFinal;
        const char* text;  // message afterwards ("keep" when unchanged)
        bool itemActive;   // the entering item afterwards
        bool levelEnds;
        std::size_t material;
    };
    // "ESCAPE!" and the second material belong to an obstacle at the input trigger. At the last
    // trigger an accepted item is hidden, but the level ends just for the final collectible: the
    // obstacle there clears the text and ends nothing.
    const Case cases[] = {
        {game::TriggerType::Input, "Obstacle", "Obstacle", false, "ESCAPE!", true, false, 1},
        {game::TriggerType::Input, "Suprise", "Collectible", false, "keep", true, false, 0},
        {game::TriggerType::Output, "Suprise", "Collectible", false, "keep", true, false, 0},
        {game::TriggerType::Output, "Tattoo", "Collectible", false, "", true, false, 0},
        {game::TriggerType::Last, "Tattoo", "Collectible", false, "keep", false, false, 0},
        {game::TriggerType::Last, "Tattoo", "Collectible", true, "keep", false, true, 0},
        {game::TriggerType::Last, "Obstacle", "Obstacle", false, "", false, false, 0},
        {game::TriggerType::Last, "Oje", "Default", true, "keep", true, false, 0}, // wrong layer: ignored
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.tag) + " " + std::to_string(static_cast<int>(c.type)));
        StageWorld w;
        engine::GameObject* host = w.world->CreateGameObject("Trigger");
        auto* text = w.world->CreateGameObject("Text")->AddComponent<engine::TextMesh3D>();
        // A known text that no case writes, so a message left alone ("keep") can be told from one
        // that was cleared ("").
        text->text = "start";
        auto* tm = host->AddComponent<game::TriggerManager>();
        tm->triggerType = c.type;
        tm->modular3DText = text;
        // Two separate instances, compared later by pointer, so the check tells which slot was
        // used and not just what the material looks like.
        tm->modular3DTextMaterials = {std::make_shared<engine::Material>(), std::make_shared<engine::Material>()};
        // Lets the manager start before anything enters. Cases that leave the message alone still
        // expect the first material on the text, and the test itself does not assign it.
        w.Frames(1);
        engine::GameObject* item = w.world->CreateGameObject("Item");
        item->tag = c.tag;
        item->layer = w.world->content().project().LayerOf(c.layer);
        auto* col = item->AddComponent<engine::BoxCollider>();
        item->AddComponent<game::IsFinal>()->isFinal = c.isFinal;
        // The contact is delivered by hand, so no bodies have to overlap and the result doesn't
        // depend on physics.
        tm->OnTriggerEnter(*col);
        EXPECT_EQ(text->text, std::string(c.text) == "keep" ? "start" : c.text);
        EXPECT_EQ(item->activeSelf(), c.itemActive);
        EXPECT_EQ(text->material, tm->modular3DTextMaterials[c.material]);
        // Waits out the stage-end delay of 0.2 seconds, so the check holds both for cases that end
        // the level and for those that must not.
        w.Frames(13);
        EXPECT_EQ(w.gm->outcome() == game::LevelOutcome::Succeeded, c.levelEnds);
    }
}

TEST(StageTriggers, TimeLineEventsEmptySlotUsesItsSignalAndStopsAtTheEnd)
{
    StageWorld w;
    engine::GameObject* relay = w.world->CreateGameObject("Relay");
    std::vector<engine::GameObject*> shown; // the targets of children 0 and 2
    for (int i = 0; i < 3; ++i)
    {
        engine::GameObject* child = w.world->CreateGameObject("Child", relay->transform());
        // Skipping this child makes shown[1] the target of child 2, not of child 1.
        if (i == 1) continue; // a child without a script
        engine::GameObject* target = w.world->CreateGameObject("Target");
        target->SetActive(false);
        game::Eventing e;
        e.activateObjects = {target};
        child->AddComponent<game::EventingScript>()->eventing = e;
        shown.push_back(target);
    }
    auto* timeline = relay->AddComponent<game::TimeLineEvents>();
    timeline->ExecuteNextEvent();
    EXPECT_TRUE(shown[0]->activeSelf());
    EXPECT_FALSE(shown[1]->activeSelf());
    timeline->ExecuteNextEvent(); // the empty slot takes the second signal: nothing plays
    EXPECT_EQ(timeline->currentEventInd(), 2);
    EXPECT_FALSE(shown[1]->activeSelf());
    timeline->ExecuteNextEvent(); // the third signal plays the third child
    EXPECT_TRUE(shown[1]->activeSelf());
    // With three children the index stops at 3, so four further signals neither run past the end
    // nor start again at the first child.
    for (int i = 0; i < 4; ++i) timeline->ExecuteNextEvent();
    EXPECT_EQ(timeline->currentEventInd(), 3);
}

TEST(StageTriggers, ActivationHelpers)
{
    StageWorld w;
    engine::GameObject* a = w.world->CreateGameObject("A");
    engine::GameObject* host = w.world->CreateGameObject("Host");
    // The host is inactive while its component is added and given its list. When it is switched
    // on, the component finds the list filled and hides its objects; on an active host it could
    // wake with an empty list.
    host->SetActive(false);
    host->AddComponent<game::ActivateObject>()->objects = {a};
    host->SetActive(true);
    EXPECT_FALSE(a->activeSelf());
    host->GetComponent<game::ActivateObject>()->ActivateObjects();
    EXPECT_TRUE(a->activeSelf());

    auto* me = w.world->CreateGameObject("Me")->AddComponent<game::DeactivateMe>();
    me->DeactivateMeProc(0.5f);
    // The delay is 0.5 seconds: 29 frames are 0.483 seconds, still active, and 31 are 0.517,
    // switched off.
    w.Frames(29);
    EXPECT_TRUE(me->gameObject()->activeSelf());
    w.Frames(2);
    EXPECT_FALSE(me->gameObject()->activeSelf());

    engine::GameObject* timed = w.world->CreateGameObject("Timed");
    timed->AddComponent<engine::Animator>();
    auto* activator = timed->AddComponent<game::ObjectActivatorWithTimer>();
    // With a time of 0 there is nothing left to wait for but the player's first input, which is
    // what the next frames check.
    activator->activationSecond = 0;
    w.Frames(3);
    EXPECT_FALSE(activator->activated()); // waits for the first input
    w.gm->_playerInput = true;
    w.Frames(1);
    EXPECT_TRUE(activator->activated());
    // Once activated, the animator on the same object has to be running at normal speed.
    EXPECT_FLOAT_EQ(timed->GetComponent<engine::Animator>()->speed, 1.0f);
}
