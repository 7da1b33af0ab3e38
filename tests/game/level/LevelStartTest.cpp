// Level start: level choice, the progression rule, the start-up log, stage setup and the totals.
#include "engine/Content.h"
#include "game/boot/StartOperations.h"
#include "game/level/LevelFixture.h"
#include "game/level/StaticZombieSetup.h"
#include <gtest/gtest.h>

using testing_support::LevelWorld;

TEST(LevelStart, FirstPlayStartsLevelOneAndReportsIt)
{
    LevelWorld w;
    // An order whose entries differ from their indices: the first level played is "Lv3", reported as 1.
    // Held, so the level start's release of unused assets keeps this instance.
    const auto config = w.world->content().LoadAsset<game::GameConfig>("GameConfig");
    // Set before Start because the level is chosen in the first frame. Index 1 reads the first
    // entry, 3, so "Levels/Lv3" is loaded while the reported number stays 1.
    config->levelOrder = {3, 1, 2};
    game::GameManager& gm = w.Start();
    EXPECT_EQ(gm._zefaPrefab->currentLevelInd, 1);
    EXPECT_EQ(gm.LevelResourceOf(1), "Levels/Lv3");
    EXPECT_NE(w.world->Find("Lv3"), nullptr);
    EXPECT_EQ(w.world->Find("Lv1"), nullptr);
    EXPECT_EQ(w.data().lastPlayedLevelInd, 1);
    // Asserted, not expected, because calling back() on an empty list is undefined.
    ASSERT_FALSE(w.analytics->records().empty());
    EXPECT_EQ(w.analytics->records().back().event, "GameStarted");
    // std::get throws when the parameter holds another type, so this also checks that the level
    // number is sent as text and not as an integer.
    EXPECT_EQ(std::get<std::string>(w.analytics->records().back().params.at("levelNumber")), "1");
    ASSERT_NE(gm._zefaPlayerController.Get(), nullptr);
    EXPECT_TRUE(gm._zefaPlayerController->run);
    EXPECT_EQ(gm._finishConfettiFX.size(), 5u);
    EXPECT_EQ(gm._goldCollectedFX.size(), 20u);
}

TEST(LevelStart, StartSequenceLogsItsCheckpointsInOrder)
{
    LevelWorld w;
    w.Start();
    std::vector<std::string> labels;
    for (const auto& e : w.world->log.Entries())
        if (e.text.rfind("ZefaPerfTest - ", 0) == 0)
        {
            // The prefix "ZefaPerfTest - " is 15 characters long, so the three-character label,
            // such as "01-", starts at 15 and the rest of the entry at 18.
            labels.push_back(e.text.substr(15, 3));
            const std::string rest = e.text.substr(18);
            // The rest starts with 17 digits followed directly by "diff: ". A shorter or longer
            // number moves "diff: " away from position 17 and fails one of the two checks.
            EXPECT_EQ(rest.substr(0, 17).find_first_not_of("0123456789"), std::string::npos) << e.text;
            EXPECT_EQ(rest.substr(17, 6), "diff: ") << e.text;
        }
    // The expected list has 11 labels before the stages, 12 for each of the three stages and 11
    // after them, 58 in all. Repeats such as "18-" and "26-" count, and so does the order, in
    // which "18-" comes both before and after "17-".
    std::vector<std::string> expected = {"01-", "02-", "03-", "04-", "05-", "06-", "07-", "08-", "09-", "10-", "11-"};
    for (int stage = 0; stage < 3; ++stage)
        for (const char* l : {"16-", "18-", "17-", "18-", "25-", "26-", "26-", "27-", "32-", "34-", "36-", "37-"})
            expected.push_back(l);
    for (const char* l : {"43-", "44-", "45-", "46-", "48-", "54-", "55-", "56-", "57-", "58-", "59-"}) expected.push_back(l);
    EXPECT_EQ(labels, expected);
}

TEST(LevelStart, LevelChoiceClampsTheCounterAndDrawsAtRandomAfterTheLastLevel)
{
    struct Case
    {
        int32_t levelInd;
        bool randomize;
        int32_t minIndex, maxIndex; // the chosen index lies in [min, max]
        int32_t storedAfter;
        bool randomizeAfter;
    };
    // Index 2 plays "Lv3" and index 3 plays "Lv2", so an index used as the level number shows.
    const std::vector<int32_t> kOrder = {1, 3, 2};
    // With three levels in the order, a stored 7 is past the end: the counter comes down to 3, the
    // random flag goes up and the level is drawn from 1 to 3. A stored 1 with the flag set is
    // below the last level, so the flag is cleared and level 1 is played.
    const Case cases[] = {
        {1, false, 1, 1, 1, false},
        {2, false, 2, 2, 2, false},
        {0, false, 1, 1, 1, false}, // a record without the counter
        {7, false, 1, 3, 3, true},  // a shorter order after an update: every level has been seen
        {3, true, 1, 3, 3, true},   // random play
        {1, true, 1, 1, 1, false},  // a longer order clears the random flag at start
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("levelInd " + std::to_string(c.levelInd) + (c.randomize ? " random" : ""));
        // Six seeds give the random cases several draws to stay in range. Where the minimum equals
        // the maximum, each seed has to give that same index.
        for (uint64_t seed = 1; seed <= 6; ++seed)
        {
            LevelWorld w;
            // Seeded before Start, which is where the draw happens.
            w.world->random.Seed(seed);
            // The shared pointer is kept for the whole pass because d refers into it and is read
            // again after Start.
            const auto held = w.world->content().LoadAsset<game::GameDatas>("GameDatas");
            game::GameDatas& d = *held;
            const auto config = w.world->content().LoadAsset<game::GameConfig>("GameConfig");
            config->levelOrder = kOrder;
            // The stored record has to be in the preferences before the level starts, since the
            // counter and flag under test come from there.
            w.prefs->SetString("GameDatas", "{\"levelInd\": " + std::to_string(c.levelInd) +
                                                ", \"randomizeLevel\": " + (c.randomize ? "true" : "false") + "}");
            game::GameManager& gm = w.Start();
            const int32_t chosen = gm._zefaPrefab->currentLevelInd;
            EXPECT_GE(chosen, c.minIndex);
            EXPECT_LE(chosen, c.maxIndex);
            EXPECT_EQ(d.levelInd, c.storedAfter);
            EXPECT_EQ(d.randomizeLevel, c.randomizeAfter);
            // The index counts from 1 and the vector from 0: a chosen 2 reads kOrder[1], which is
            // 3, so "Lv3" must be in the scene.
            const std::string level = "Lv" + std::to_string(kOrder[static_cast<std::size_t>(chosen - 1)]);
            EXPECT_EQ(gm.LevelResourceOf(chosen), "Levels/" + level);
            EXPECT_NE(w.world->Find(level), nullptr);
        }
    }
}

TEST(LevelStart, ProgressionRule)
{
    struct Case
    {
        int32_t current, stored;
        bool dontIncrease;
        int32_t expected;
        bool randomize;
    };
    // Takes the number of levels from the shipped configuration, using a temporary world that is
    // gone after this statement.
    const int32_t last = static_cast<int32_t>(LevelWorld().Start().gameConfig()->levelOrder.size());
    // The {2, 2} case expects to move on to 3 without random play, so it needs at least three
    // levels.
    ASSERT_GE(last, 3);
    const Case cases[] = {
        {1, 1, false, 2, false},         {2, 2, false, 3, false},
        {last, last, false, last, true}, // past the last: random play
        {1, 3, false, 3, false},         // replaying an earlier level
        {1, 1, true, 1, false},          // a level that does not advance
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.current) + "/" + std::to_string(c.stored));
        LevelWorld w;
        game::GameManager& gm = w.Start();
        // The counters are overwritten after Start, so the rule sees exactly the values of the
        // case and not what the level choice made of them.
        gm._zefaPrefab->currentLevelInd = c.current;
        w.data().levelInd = c.stored;
        w.data().randomizeLevel = false;
        gm._levelManager->dontIncreaseLevelId = c.dontIncrease;
        // The stored counter moves when the level just played is the stored one: 1/1 gives 2,
        // while 1/3 stays at 3. On the last level it stays where it is and random play is switched
        // on instead.
        gm.ApplyLevelProgression();
        EXPECT_EQ(w.data().levelInd, c.expected);
        EXPECT_EQ(w.data().randomizeLevel, c.randomize);
    }
}

TEST(LevelStart, TestModeKeepsTheSceneLevel)
{
    LevelWorld w;
    ASSERT_TRUE(w.world->LoadSceneNow("Level"));
    auto* gm = w.world->FindObjectOfType<game::GameManager>();
    // Set between loading the scene and its first frame, because the start sequence that reads it
    // runs in that frame.
    gm->test = true;
    engine::GameObject* level = w.world->Instantiate("Levels/Lv1");
    // Stage 1 is chosen on the placed level before the first frame, so the start has to keep this
    // index rather than go back to 0.
    level->GetComponent<game::LevelManagerSimple>()->stageIndex = 1;
    w.Frames(1);
    EXPECT_EQ(w.world->FindObjectsOfType<game::LevelManagerSimple>().size(), 1u); // no template loaded
    EXPECT_EQ(w.data().lastPlayedLevelInd, 10);                                 // first-start value untouched
    // Other events may have been recorded, so an empty list is not required, but the last record
    // must not be a level start.
    EXPECT_TRUE(w.analytics->records().empty() ||
                w.analytics->records().back().event != "GameStarted");
    EXPECT_EQ(gm->_levelManager->stageIndex, 1);
    EXPECT_TRUE(w.world->Find("Lv1/Stage1/Objects") != nullptr); // stage 1 is the one set up
}

TEST(LevelStart, StageSetupPlacesZombiesOnceAndCompletesPastTheLastStage)
{
    LevelWorld w;
    ASSERT_TRUE(w.world->LoadSceneNow("Level"));
    auto* gm = w.world->FindObjectOfType<game::GameManager>();
    // Test mode keeps the level instantiated below, so the zombies added to its Stage0 are in the
    // level that gets started.
    gm->test = true;
    engine::GameObject* level = w.world->Instantiate("Levels/Lv1");
    engine::Transform* stage0 = level->transform()->Find("Stage0");
    struct Placement
    {
        const char* name;
        bool boss, deactiveOnStart;
    };
    const Placement placements[] = {{"Boss", true, false}, {"Sleeper", false, true}, {"Walker", false, false}};
    std::vector<engine::GameObject*> zombies;
    for (const Placement& p : placements)
    {
        engine::GameObject* zombie = w.world->CreateGameObject(p.name, stage0);
        engine::GameObject* spot = w.world->CreateGameObject(std::string(p.name) + "Spot", stage0);
        // The zombie and its spot are separate objects. The spot is moved while the zombie stays
        // where it was created, so finding the zombie at (1, 0, 5) later shows that the setup
        // placed it.
        spot->transform()->SetPosition({1, 0, 5});
        auto* setup = spot->AddComponent<game::StaticZombieSetup>();
        setup->staticZombie.zombieGO = zombie;
        setup->staticZombie.boss = p.boss;
        setup->staticZombie.deactiveOnStart = p.deactiveOnStart;
        // Kept in the order of the table: 0 is the Boss, 1 the Sleeper and 2 the Walker.
        zombies.push_back(zombie);
    }
    w.Frames(1);
    // The boss flag scales a zombie to 1.6, while one without the flag keeps 1.0.
    EXPECT_EQ(zombies[0]->transform()->localScale(), glm::vec3(1.6f));
    EXPECT_EQ(zombies[1]->transform()->localScale(), glm::vec3(1.0f));
    EXPECT_FALSE(zombies[1]->activeSelf());
    EXPECT_TRUE(zombies[2]->activeSelf());
    EXPECT_EQ(zombies[2]->transform()->position(), glm::vec3(1, 0, 5));
    // Three zombies are placed but two are expected to count, as one of them starts deactivated.
    EXPECT_EQ(gm->activeZombies, 2);
    EXPECT_EQ(gm->_stageTargets.size(), 3u);
    // Setting up the same stage again must not count its zombies twice, and must not end the level
    // either.
    gm->StageSetup(false); // a second "ST" contact with the current stage
    EXPECT_EQ(gm->activeZombies, 2);
    EXPECT_EQ(gm->outcome(), game::LevelOutcome::None);
    // The level's stages are 0 to 2, so index 3 is the first one past the end, and setting it up
    // completes the level.
    gm->_levelManager->stageIndex = 3; // past the last stage
    gm->StageSetup(false);
    EXPECT_EQ(gm->outcome(), game::LevelOutcome::Succeeded);
}

TEST(LevelStart, ContinueAtAStageBeyondTheLevelIsClamped)
{
    LevelWorld w;
    ASSERT_TRUE(w.world->LoadSceneNow("Level"));
    w.Frames(1);
    // This pointer is used again after the second load, so the test relies on the object outliving
    // the scene. That is also how the saved stage reaches the next start.
    auto* root = w.world->FindObjectOfType<game::ZefaPrefab>();
    root->currentStage = 9; // saved by a continue in a longer level
    ASSERT_TRUE(w.world->LoadSceneNow("Level"));
    w.Frames(1);
    game::GameManager& gm = w.gm();
    // The saved 9 is brought down to 2, the last of three stages. Without the limit the setup
    // would run past the last stage, which counts as completing the level. The saved stage is then
    // put back to 0, so it is used once.
    EXPECT_EQ(gm._levelManager->stageIndex, 2);
    EXPECT_EQ(root->currentStage, 0);
    EXPECT_EQ(gm.outcome(), game::LevelOutcome::None); // the continue did not complete the level
}

TEST(LevelStart, TotalsAndClocks)
{
    LevelWorld w;
    game::GameManager& gm = w.Start();
    w.world->content().LoadAsset<game::GameConfig>("GameConfig")->dynamicConfig.LevelCompletedCC = 10;
    // The level's own 10 coins plus 3 collected and 2 for targets make 15.
    gm._collectedCoinCount = 3;
    gm._targetKilledCoinCount = 2;
    gm.UpdateLevelCompletedCoinCount();
    EXPECT_EQ(gm._totalCoinCount, 15);
    gm._videoBonusCoinCount = 40;
    // The bonus joins the same sum once: 10 + 3 + 2 + 40 = 55. Adding to the earlier total of 15
    // without starting afresh would count those coins twice.
    gm.UpdateCoinCount();
    EXPECT_EQ(gm._totalCoinCount, 55);
    gm._collectedKeyCount = 4;
    gm.ActivateKey();
    EXPECT_EQ(gm._totalKeyCount, 4);
    // The completion clock is measured from its value here, while the game-over clock is compared
    // with zero, as it starts again with the level.
    const float before = w.data().levelCompletedSeconds;
    w.Frames(60);
    // Sixty frames make one second. The tolerance of 0.05 is about three frames, which leaves room
    // for the frame already run by Start.
    EXPECT_NEAR(w.data().levelGameOverSeconds - 0.0f, 60.0f / 60.0f, 0.05f);
    EXPECT_NEAR(w.data().levelCompletedSeconds - before, 1.0f, 0.05f);
    // Finishing the level stops the clock: half a second of further frames must leave it
    // unchanged.
    gm.levelFinished = true;
    const float held = w.data().levelGameOverSeconds;
    w.Frames(30);
    EXPECT_FLOAT_EQ(w.data().levelGameOverSeconds, held);
}

TEST(LevelStart, BlinkCyclesTheLevelMaterialEverySecond)
{
    LevelWorld w;
    game::GameManager& gm = w.Start();
    auto& material = *gm._levelManager->material;
    float peak = 0.0f;
    // The highest value over the first half second is kept, because the exact frame of the peak is
    // not part of what is tested.
    for (int i = 0; i < 30; ++i)
    {
        w.Frames(1);
        peak = std::max(peak, material.GetFloat("_Rate"));
    }
    EXPECT_GT(peak, 0.5f);
    w.Frames(30); // end of the first cycle
    EXPECT_NEAR(material.GetFloat("_Rate"), 0.0f, 0.1f);
    // Ten seconds later one full cycle of 60 frames is sampled, so the peak falls inside the
    // window whatever the phase. A blink that ran just once would stay low here.
    w.Frames(600);
    float later = 0.0f;
    for (int i = 0; i < 60; ++i)
    {
        w.Frames(1);
        later = std::max(later, material.GetFloat("_Rate"));
    }
    EXPECT_GT(later, 0.5f); // still blinking ten seconds on
}

TEST(LevelStart, RaisedFloorsAreCountedTwoSecondsIn)
{
    // A minimal floor tile whose state the test sets directly.
    struct Tile : engine::Component, game::IFloorTile
    {
        bool up = false;
        bool IsUp() const override { return up; }
    };
    LevelWorld w;
    ASSERT_TRUE(w.world->LoadSceneNow("Level"));
    auto* gm = w.world->FindObjectOfType<game::GameManager>();
    // Two floors are up and one is down, so a count of all the floors would give 3 instead of 2.
    // They are listed before the first frame runs.
    for (bool up : {true, false, true})
    {
        engine::GameObject* floor = w.world->CreateGameObject("Floor");
        floor->AddComponent<Tile>()->up = up;
        gm->floors.emplace_back(floor);
    }
    // 100 frames are 1.67 seconds, too early for the count. The next 30 bring it to 2.17 seconds,
    // past the two-second mark.
    w.Frames(100);
    EXPECT_EQ(gm->upFloorInitialCount, 0);
    w.Frames(30);
    EXPECT_EQ(gm->upFloorInitialCount, 2);
}
