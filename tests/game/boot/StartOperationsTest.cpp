// The player record's start-up, load and save rules on a world running the shipped content.
#include "engine/Animator.h"
#include "engine/Content.h"
#include "game/boot/GameConfig.h"
#include "game/boot/StartOperations.h"
#include "game/boot/ZefaGamesUtility.h"
#include "game/boot/ZefaPrefab.h"
#include "support/GameWorld.h"
#include <cstdlib>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using testing_support::GameWorld;

namespace
{
// Seeds a preference store, starts the game in a test world and checks the player record that
// results. Most tests go through Boot, which loads Level and returns the live record by reference,
// so edits made there are what a later quit saves. Stored text has to be in place before the boot,
// because the record is loaded then. Pausing or quitting writes it back, and a second world on the
// same store plays the next run.
class StartOperationsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The expected date strings are in UTC, so the machine's own zone is overwritten; tzset
        // makes the C library take up the change.
        setenv("TZ", "UTC", 1);
        tzset();
    }

    /// Starts "Level" directly: the orchestrator makes the root, which carries StartOperations.
    static game::GameDatas& Boot(GameWorld& g)
    {
        // EXPECT and not ASSERT, since ASSERT returns without a value and does not compile in a
        // function that returns one.
        EXPECT_TRUE(g.world->LoadSceneNow("Level"));
        // The orchestrator needs a frame to make the root.
        g.Frames(1);
        auto* ops = game::StartOperations::Live();
        EXPECT_NE(ops, nullptr);
        // Valid as long as the root lives, which includes later scene loads.
        return *ops->gameData;
    }
};
} // namespace

TEST_F(StartOperationsTest, FirstStartWritesDownloadDateAndFirstStartValues)
{
    GameWorld g;
    // The root alone: the level start would go on to record the level it plays.
    ASSERT_NE(g.world->Instantiate("ZefaPrefab"), nullptr);
    game::GameDatas& d = *game::StartOperations::Live()->gameData;
    // The day alone, in eight digits; the login time below adds hours, minutes and seconds.
    EXPECT_EQ(g.prefs->GetString("DownloadDate"), "20260314");
    EXPECT_EQ(d.levelInd, 1);
    EXPECT_FLOAT_EQ(d.musicVolume, 0.5f);
    EXPECT_FLOAT_EQ(d.soundFXVolume, 1.0f);
    EXPECT_TRUE(d.soundOn && d.music && d.haptic && d.notification);
    EXPECT_EQ(d.coinCount, 100); // dynamicConfig, not dynamicConfigLocal
    EXPECT_EQ(d.gemCount, 10);
    EXPECT_EQ(d.lastPlayedLevelInd, 10);
    EXPECT_FALSE(d.randomizeLevel);
    EXPECT_EQ(d.lastLoginTime, "20260314150926");
    EXPECT_FALSE(g.prefs->HasKey("GameDatas")); // not before the first pause or quit
    g.world->SendApplicationPause(false);          // a resume saves nothing
    EXPECT_FALSE(g.prefs->HasKey("GameDatas"));
    g.world->SendApplicationPause(true);
    // Looks at the flushed strings, so a record that was set but not written out would fail.
    EXPECT_EQ(g.prefs->FlushedStrings().count("GameDatas"), 1u);
}

TEST_F(StartOperationsTest, StoredJsonKeepsMemberOrder)
{
    game::GameDatas d;
    // The ordered type keeps the members as they stand in the text; the plain json type sorts them
    // by name and would hide a change of order.
    const auto j = nlohmann::ordered_json::parse(d.ToJson());
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"coinCount", "gemCount", "soundOn", "haptic", "music", "notification",
                                              "musicVolume", "soundFXVolume", "levelInd", "lastPlayedLevelInd",
                                              "randomizeLevel", "totalSeconds", "sessionSeconds", "levelGameOverSeconds",
                                              "levelCompletedSeconds", "lastLoginTime", "secretButtonClickCount"}));
    d.musicVolume = 0.3f;
    // The closing comma matters: a float widened to double would print as 0.30000001..., which
    // does not match.
    EXPECT_NE(d.ToJson().find("\"musicVolume\":0.3,"), std::string::npos) << d.ToJson();
}

TEST_F(StartOperationsTest, SecondStartLoadsTheSavedRecordAndKeepsDownloadDate)
{
    // Made outside both worlds so that it outlives the first and carries the record over to the
    // second.
    auto prefs = std::make_shared<engine::MemoryPreferenceStore>();
    std::string saved;
    {
        // The scope ends the first world before the second starts, so its StartOperations is gone
        // by then.
        GameWorld g;
        g.world->services.prefs = prefs;
        game::GameDatas& d = Boot(g);
        d.coinCount = 345;
        d.levelInd = 3;
        d.secretButtonClickCount = 9;
        g.Frames(60);
        g.world->SendApplicationQuit();
        saved = prefs->GetString("GameDatas");
    }
    GameWorld g;
    g.world->services.prefs = prefs;
    // Three days later the login time must move on while the download date stays.
    g.clock->Advance(std::chrono::hours(24 * 3));
    game::GameDatas& d = Boot(g);
    EXPECT_EQ(prefs->GetString("DownloadDate"), "20260314");
    EXPECT_EQ(d.coinCount, 345);
    EXPECT_EQ(d.levelInd, 3);
    // The 9 set in the first run does not come back; this count starts again at 0.
    EXPECT_EQ(d.secretButtonClickCount, 0);
    EXPECT_FLOAT_EQ(d.sessionSeconds, 1.0f / 60.0f); // one frame of this run
    EXPECT_EQ(d.lastLoginTime, "20260317150926");
    // 61 frames of the first run and one of this make about 1.03 s. Without the saved total it
    // would be one frame's time.
    EXPECT_GT(d.totalSeconds, 0.99f);
}

TEST_F(StartOperationsTest, PartialAndInvalidStoredText)
{
    // Members a stored record lacks (or holds with the wrong type) keep the values a new player starts
    // with: an older record must not silence the game or empty the wallet.
    struct Case
    {
        const char* name;
        std::string stored;
        float musicVolume;
        int coins;
        // Whether the text is expected to be set aside under its own key.
        bool corrupt;
    };
    // A wrong type costs one member: the coins stay at 100 while the volume of 0.25 is taken. Text
    // that cannot be used is dropped whole, so the unclosed row gives 100 coins although its 5
    // could be read. The nested row is well formed but is refused in the same way.
    const Case cases[] = {
        {"partial keeps first-start values", R"({"coinCount": 77})", 0.5f, 77, false},
        {"unknown members ignored", R"({"coinCount": 5, "future": [1, 2]})", 0.5f, 5, false},
        {"wrong member type keeps the field", R"({"coinCount": "lots", "musicVolume": 0.25})", 0.25f, 100,
         false},
        {"not JSON", "{\"coinCount\": 5", 0.5f, 100, true},
        {"not an object", "[1, 2, 3]", 0.5f, 100, true},
        {"deeply nested", std::string(5000, '[') + std::string(5000, ']'), 0.5f, 100, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameWorld g;
        // Must come before the boot, which reads it.
        g.prefs->SetString("GameDatas", c.stored);
        game::GameDatas& d = Boot(g);
        EXPECT_FLOAT_EQ(d.musicVolume, c.musicVolume);
        EXPECT_EQ(d.coinCount, c.coins);
        EXPECT_TRUE(d.soundOn && d.music && d.haptic && d.notification);
        EXPECT_EQ(g.prefs->HasKey("GameDatas.corrupt"), c.corrupt);
        if (c.corrupt)
        {
            // The refused text is kept unchanged, so saving a new record later does not destroy
            // it.
            EXPECT_EQ(g.prefs->GetString("GameDatas.corrupt"), c.stored);
            EXPECT_TRUE(g.world->log.Contains("not valid JSON"));
            EXPECT_EQ(d.levelInd, 1);
        }
    }
}

TEST_F(StartOperationsTest, StoredValuesAreHeldToWhatTheGameCanUse)
{
    // Records that broke the start (the HUD's level arithmetic) or made no sense once loaded; a counter
    // past the shipped order stops at its last index.
    const int last = static_cast<int>(GameWorld().world->content().LoadAsset<game::GameConfig>("GameConfig")->levelOrder.size());
    // With fewer levels the row that stores 3 would itself be past the end and expect the wrong
    // result.
    ASSERT_GE(last, 3);
    struct Case
    {
        const char* stored;
        int levelInd;
        bool randomizeLevel;
        int coins, gems;
        float musicVolume, soundFXVolume;
    };
    // Members a row leaves out expect the first-start values: level 1, 100 coins, 10 gems, volumes
    // 0.5 and 1. Levels below 1 become 1, and one past the end becomes the last and turns
    // randomizeLevel on, though the row does not store it. Negative coins and gems become 0 while
    // the largest int is kept, and volumes are held to 0 to 1, so 7 gives 1 and -1 gives 0.
    const Case cases[] = {
        {R"({"levelInd": 3})", 3, false, 100, 10, 0.5f, 1.0f},
        {R"({"levelInd": -2147483648})", 1, false, 100, 10, 0.5f, 1.0f},
        {R"({"levelInd": 0})", 1, false, 100, 10, 0.5f, 1.0f},
        {R"({"levelInd": 2147483647})", last, true, 100, 10, 0.5f, 1.0f},
        {R"({"coinCount": -5, "gemCount": -2147483648})", 1, false, 0, 0, 0.5f, 1.0f},
        {R"({"coinCount": 2147483647, "gemCount": 2147483647})", 1, false, 2147483647, 2147483647, 0.5f,
         1.0f},
        {R"({"musicVolume": 7, "soundFXVolume": -1})", 1, false, 100, 10, 1.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stored);
        GameWorld g;
        g.prefs->SetString("GameDatas", c.stored);
        game::GameDatas& d = Boot(g);
        EXPECT_EQ(d.levelInd, c.levelInd);
        EXPECT_EQ(d.randomizeLevel, c.randomizeLevel);
        EXPECT_EQ(d.coinCount, c.coins);
        EXPECT_EQ(d.gemCount, c.gems);
        EXPECT_FLOAT_EQ(d.musicVolume, c.musicVolume);
        EXPECT_FLOAT_EQ(d.soundFXVolume, c.soundFXVolume);
    }
}

TEST_F(StartOperationsTest, ClocksFollowScaledTimeInDoublePrecision)
{
    GameWorld g;
    game::GameDatas& d = Boot(g);
    g.world->time.timeScale = 0.0f;
    const float before = d.totalSeconds;
    g.Frames(30);
    // With time stopped, 30 frames add nothing.
    EXPECT_FLOAT_EQ(d.totalSeconds, before);
    g.world->time.timeScale = 1.0f;
    // At 2^24 s a float no longer changes by a frame's time; the double sum keeps counting.
    d.totalSeconds = 16777216.0f;
    // 240 frames are 4 s, so the sum nears 16777220. The next float above the start is 16777218;
    // adding 1/60 to a float would round back to 16777216 each frame and fail.
    g.Frames(240);
    EXPECT_GE(d.totalSeconds, 16777218.0f);
}

TEST_F(StartOperationsTest, OneOwnerPerRunAcrossSceneLoads)
{
    GameWorld g;
    game::GameDatas& d = Boot(g);
    auto* owner = game::StartOperations::Live();
    // Neither the stored 1 below nor the first-start 100, so the value shows which record won.
    d.coinCount = 999;
    // A second instance, e.g. authored into a scene, must not load the stored copy over the live record.
    g.prefs->SetString("GameDatas", R"({"coinCount": 1})");
    engine::GameObject* extra = g.world->CreateGameObject("Extra");
    // Adding the component is enough to run its start-up, so the checks follow without a frame.
    extra->AddComponent<game::StartOperations>();
    EXPECT_EQ(d.coinCount, 999);
    EXPECT_EQ(game::StartOperations::Live(), owner);
    EXPECT_TRUE(g.world->log.Contains("another instance"));
    // Loading the level again runs its start once more; it must find the existing root and leave
    // the record alone.
    ASSERT_TRUE(g.world->LoadSceneNow("Level"));
    g.Frames(1);
    EXPECT_EQ(game::StartOperations::Live(), owner);
    EXPECT_EQ(g.world->FindObjectsOfType<game::ZefaPrefab>().size(), 1u);
    EXPECT_EQ(d.coinCount, 999);
}

TEST_F(StartOperationsTest, UserIdIsStableAndStoredAtOnce)
{
    // A bare store is enough here; no world or boot is involved.
    engine::MemoryPreferenceStore prefs;
    const std::string id = game::ZefaGamesUtility::GetUserId(prefs);
    EXPECT_EQ(id.size(), 32u);
    // No character outside the set was found, so the id is lowercase hexadecimal throughout.
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    // Already flushed without a pause or quit, so a run that ends abruptly keeps its id.
    EXPECT_EQ(prefs.FlushedStrings().at("ZEFA_USER_ID"), id);
    EXPECT_EQ(game::ZefaGamesUtility::GetUserId(prefs), id);
    engine::MemoryPreferenceStore other;
    // An empty store gets a different id, so the id is made anew and not derived from something
    // fixed.
    EXPECT_NE(game::ZefaGamesUtility::GetUserId(other), id);
}
