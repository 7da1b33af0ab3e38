// The level content contract: the shipped content keeps it, and level 1 (or the player template) with
// one looked-up thing taken away fails naming that thing.
#include "game/level/LevelContract.h"
#include "engine/World.h"
#include "engine/camera/VirtualCamera.h"
#include "game/level/CamControlTrigger.h"
#include "game/level/LevelManagerSimple.h"
#include "game/level/StageSetupSimple.h"
#include "game/player/DragMover.h"
#include "game/player/PlayerMovementController.h"
#include "support/GameWorld.h"
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace
{
using game::ContractCarrier;

/// A template instantiated as the content check does it: under an inactive holder, nothing awake.
struct Asleep
{
    // Declared first on purpose: members are initialised in declaration order, and the holder
    // below is created in this world. Each Asleep owns a whole world, so what one case breaks
    // can't reach the next.
    testing_support::GameWorld g;
    engine::GameObject* holder = g.world->CreateGameObject("Holder");
    engine::GameObject* root = nullptr;

    explicit Asleep(const char* path)
    {
        // The holder goes inactive before the template is instantiated under it. In the other
        // order the template's components would land under an active parent and could wake before
        // the check reads them.
        holder->SetActive(false);
        root = g.world->Instantiate(path, holder->transform());
    }
    // The path is relative to the root, so it is "CameraRig/Orbit" here although the fault texts
    // print "Lv1/CameraRig". The result of Find is dereferenced unchecked, so the path has to
    // exist in the template.
    engine::GameObject& At(const char* path) const { return *root->transform()->Find(path)->gameObject(); }
    // Builds a new tree on each call, so edits made to the template since the last call are seen.
    // Each fault becomes one line, and an empty string means the contract holds. The file name is
    // just a label that the faults carry as their prefix.
    std::string Faults(ContractCarrier carrier) const
    {
        std::string out;
        const game::ContractTree tree(*root, g.world->content().project());
        for (const auto& e : game::CheckContract(tree, carrier, "templates/X.json"))
            out += e.ToString() + "\n";
        return out;
    }
};

void Remove(engine::World& w, engine::GameObject& go)
{
    // Destroyed at once because these tests run no frames: the object has to be gone by the time
    // the contract is checked.
    w.DestroyImmediate(&go);
}
template <class T> void RemoveComponent(engine::World& w, engine::GameObject& go)
{
    w.DestroyImmediate(go.GetComponent<T>());
}
} // namespace

TEST(LevelContract, ShippedLevelsAndCompanionsKeepIt)
{
    testing_support::GameWorld g;
    const game::ContractReport report = game::CheckLevelContent(*g.world);
    // A fixed count, so a check that finds no levels can't pass by reporting no faults. It has to
    // change when a level is added to or taken from what the check walks.
    EXPECT_EQ(report.levels, 5);
    for (const auto& e : report.faults)
        ADD_FAILURE() << e.ToString();
    // Nothing was left behind and nothing woke.
    EXPECT_EQ(g.world->objectCount(), 0u);
}

TEST(LevelContract, LevelOneMissingOneThingNamesIt)
{
    struct Case
    {
        const char* name;
        std::function<void(Asleep&)> breakIt;
        const char* fault;
    };
    // Each case edits one thing in a fresh Lv1 and gives a piece of the fault text it must cause.
    // Some pieces include the reason: with "ST2" untagged, one "ST" trigger is left, which gives
    // "(1 for 3 stages)".
    const Case cases[] = {
        {"the rig deleted", [](Asleep& a) { Remove(*a.g.world, a.At("CameraRig")); }, "lacks CameraFollow:"},
        {"the running camera on a fixed pose",
         [](Asleep& a)
         {
             // FailCam is a real camera, so the field is still set. The fault has to come from
             // comparing it with the camera that the rig carries, which a plain null check would
             // miss.
             a.root->GetComponent<game::LevelManagerSimple>()->gameCam =
                 a.At("Cameras/FailCam").GetComponent<engine::VirtualCamera>();
         },
         "lacks LevelManagerSimple.gameCam on the rig (gameCam Lv1/Cameras/FailCam is not the virtual camera "
         "the "
         "rig Lv1/CameraRig carries)"},
        {"the rig without its orbit", [](Asleep& a) { Remove(*a.g.world, a.At("CameraRig/Orbit")); },
         "lacks CameraFollow rig layout (under Lv1/CameraRig: child 2 > 0, the orbit offset)"},
        {"the camera effects on an inactive object",
         [](Asleep& a) { a.At("CameraEffects").SetActive(false); }, "lacks CamSlowMotionDelay:"},
        {"the shake off the rig",
         [](Asleep& a)
         { a.At("CameraRig/InputOffset/Follow/Lerp/GameCam").transform()->SetParent(a.root->transform()); },
         "lacks CamShake (it sits on Lv1/GameCam, off the camera rig)"},
        {"the light renamed", [](Asleep& a) { a.At("Sun").name = "Moon"; },
         "lacks object \"Sun\" with a Light:"},
        {"a stage trigger untagged", [](Asleep& a) { a.At("Stage1/ST2").tag = "Untagged"; },
         "lacks trigger tagged \"ST\" (1 for 3 stages)"},
        {"a camera zone without its record",
         [](Asleep& a)
         { RemoveComponent<game::CamControlTrigger>(*a.g.world, a.At("Stage0/Objects/CamZone")); },
         "lacks CamControlTrigger (on zone Lv1/Stage0/Objects/CamZone)"},
        {"an obstacle on the default layer", [](Asleep& a) { a.At("Stage0/Objects/Obstacle").layer = 0; },
         "is tagged \"Obstacle\" but not on layer \"Obstacle\""},
        {"a stage root without its setup",
         [](Asleep& a) { RemoveComponent<game::StageSetupSimple>(*a.g.world, a.At("Stage2")); },
         "lacks StageSetupSimple (on stage root Lv1/Stage2)"},
    };
    // The baseline: the untouched level has no faults, so whatever the cases below report was
    // caused by their edit.
    EXPECT_EQ(Asleep("Levels/Lv1").Faults(ContractCarrier::Level), "");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Asleep level("Levels/Lv1");
        // Stops the test here, because the edits reach the level through root and would
        // dereference null.
        ASSERT_NE(level.root, nullptr);
        c.breakIt(level);
        const std::string faults = level.Faults(ContractCarrier::Level);
        EXPECT_NE(faults.find("templates/X.json: "), std::string::npos) << faults;
        // Searches instead of comparing the whole text, since one edit may cause several faults.
        EXPECT_NE(faults.find(c.fault), std::string::npos) << faults;
    }
}

TEST(LevelContract, ThePlayerTemplateNeedsItsTaggedCollider)
{
    Asleep player("ZefaPlayer");
    EXPECT_EQ(player.Faults(ContractCarrier::Player), "");
    // The object and its collider stay in place and just the tag changes, so the lookup by tag is
    // what has to fail.
    player.At("Character").tag = "Untagged";
    EXPECT_NE(player.Faults(ContractCarrier::Player).find("lacks collider tagged \"Player\":"),
              std::string::npos);
}

TEST(LevelContract, ALevelsOwnCharacterNeedsItsControls)
{
    struct Case
    {
        const char* level;
        std::function<void(Asleep&)> breakIt;
        const char* fault;
    };
    // The "lacks GameManagerHelper" faults differ in their ending: a bare colon when the GameState
    // object is gone, and a reason in brackets when it is there but something it depends on is
    // missing.
    const Case cases[] = {
        {"Levels/Lv5", [](Asleep& a) { Remove(*a.g.world, a.At("JoystickCanvas")); }, "lacks Joystick:"},
        {"Levels/Lv5", [](Asleep& a) { RemoveComponent<game::DragMover>(*a.g.world, a.At("Player")); },
         "lacks ZefaPlayerController.pathFollower:"},
        {"Levels/Lv6", [](Asleep& a) { Remove(*a.g.world, a.At("GameState")); }, "lacks GameManagerHelper:"},
        {"Levels/Lv6", [](Asleep& a) { Remove(*a.g.world, a.At("StartCanvas")); },
         "lacks GameManagerHelper (no CanvasManager starts its game)"},
        {"Levels/Lv6",
         [](Asleep& a)
         { a.At("Runner/Character").GetComponent<game::PlayerMovementController>()->ortho = nullptr; },
         "lacks GameManagerHelper (PlayerMovementController.ortho is not set)"},
    };
    // Both levels have to satisfy the level contract and the player contract. The two fault lists
    // are joined so that one comparison covers both.
    for (const char* level : {"Levels/Lv5", "Levels/Lv6"})
    {
        SCOPED_TRACE(level);
        const Asleep shipped(level);
        // A character that walks or flies itself needs no path, but still everything else a player needs.
        EXPECT_EQ(shipped.Faults(ContractCarrier::Level) + shipped.Faults(ContractCarrier::Player), "");
    }
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fault);
        Asleep level(c.level);
        c.breakIt(level);
        // Just the player contract is asked here, because the things removed above belong to the
        // controls of the level's character.
        const std::string faults = level.Faults(ContractCarrier::Player);
        EXPECT_NE(faults.find(c.fault), std::string::npos) << faults;
    }
}
