// The level-end screens: one outcome per level, the reward table, the offers granting once, the
// rating request, the progression run at success and every navigation through the panels' buttons.
#include "HudFixture.h"
#include "engine/Content.h"
#include "engine/ui/Button.h"
#include "game/boot/Black.h"
#include "game/level/LevelManagerSimple.h"
#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

using hud_test::HudLevel;

namespace
{
void Press(HudLevel& h, const std::string& path)
{
    engine::GameObject* go = h.Find(path);
    ASSERT_NE(go, nullptr) << path << " is not shown";
    go->GetComponent<engine::Button>()->Press();
}
} // namespace

TEST(LevelEnd, SuccessAddsGemsReportsAndOpensThePanelLater)
{
    HudLevel h;
    const int coins = h.data->coinCount, gems = h.data->gemCount;
    h.gm->_collectedGemCount = 3;
    h.gm->_X1X2Value = 2;
    h.gm->StageEndNew();
    h.gm->StageEndNew(); // a second stage end of the same level does nothing
    h.ui->GameOver(0);   // nor does a failure after the success
    EXPECT_TRUE(h.gm->levelFinished);
    EXPECT_EQ(h.data->gemCount, gems + (3 + 10) * 2); // total gems include LevelCompletedGC
    EXPECT_EQ(h.data->coinCount, coins);
    EXPECT_EQ(h.data->levelInd, 2);
    EXPECT_EQ(h.Reports(true), 1);
    EXPECT_EQ(h.Reports(false), 0);
    EXPECT_EQ(h.root->levelRestartCount, 0);
    h.Seconds(1.45f);
    EXPECT_FALSE(h.Shown("LevelCompleted"));
    h.Seconds(0.3f);
    ASSERT_TRUE(h.Shown("LevelCompleted"));
    EXPECT_FALSE(h.Shown("GameOver"));
    // The panel's opening animation fills its texts and stars.
    EXPECT_EQ(h.TextOf("LevelCompleted/CoinCount"), "2000");
    EXPECT_EQ(h.TextOf("LevelCompleted/GemCount"), "13");
    EXPECT_TRUE(h.Shown("LevelCompleted/Stars/Star3"));
}

TEST(LevelEnd, DoubleOfferGrantsTheTotalBeforeAnyOfferOnce)
{
    struct Case
    {
        game::LevelEndOfferType offer;
        int addedCoins, addedGems;
        const char* textPath;
        const char* shown;
    };
    const Case cases[] = {
        {game::LevelEndOfferType::Gem, 0, 40, "LevelCompleted/GemCount", "+40"},
        {game::LevelEndOfferType::Coin, 105, 0, "LevelCompleted/CoinCount", "+105"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.offer));
        HudLevel h;
        h.gm->_offerType = c.offer;
        h.gm->_collectedGemCount = 30; // + 10 for the completion: 40
        h.gm->_collectedCoinCount = 5; // + 100 for the completion: 105
        h.gm->StageEndNew();
        h.Seconds(1.7f);
        const int coins = h.data->coinCount, gems = h.data->gemCount;
        Press(h, "LevelCompleted/DoubleOffer");
        Press(h, "LevelCompleted/DoubleOffer"); // a second tap
        h.ui->DoubleOfferEarned();              // and a duplicated grant callback
        EXPECT_EQ(h.data->coinCount - coins, c.addedCoins);
        EXPECT_EQ(h.data->gemCount - gems, c.addedGems);
        EXPECT_EQ(h.TextOf(c.textPath), c.shown);
        // The coin text showed the level's score; once it holds the coin bonus, its caption says so.
        EXPECT_EQ(h.TextOf("LevelCompleted/ScoreCaption/Label"),
                  c.offer == game::LevelEndOfferType::Coin ? "COINS" : "SCORE");
        EXPECT_EQ(std::count(h.log.begin(), h.log.end(), "haptic 8 (switch on)"), 2); // each tap is felt
    }
}

TEST(LevelEnd, FailureCountsOnceAndClaimsGrantOnce)
{
    struct Case
    {
        const char* claim;
        int addedCoins, addedGems;
        const char* coinText;
        const char* gemText;
    };
    const Case cases[] = {
        {"GameOver/ClaimOffer", 25, 3, "", ""},
        {"GameOver/X2Offer", 50, 6, "+50", "+6"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.claim);
        HudLevel h(
            [](game::GameConfig& config)
            {
                config.dynamicConfig.LevelFailedCC = 25;
                config.dynamicConfig.LevelFailedGC = 3;
            });
        const int coins = h.data->coinCount, gems = h.data->gemCount;
        // A smash reports the defeat from two paths in the same frame.
        h.gm->RequestGameOver(1);
        h.gm->RequestGameOver(1);
        h.ui->GameOver(0);
        h.gm->StageEndNew(); // nothing succeeds a failed level
        EXPECT_EQ(h.gm->outcome(), game::LevelOutcome::Failed);
        EXPECT_EQ(h.root->levelRestartCount, 1);
        EXPECT_EQ(h.Reports(false), 1);
        EXPECT_EQ(h.Reports(true), 0);
        EXPECT_EQ(h.data->levelInd, 1);
        EXPECT_EQ(h.data->coinCount, coins);
        EXPECT_EQ(h.data->gemCount, gems);
        h.Seconds(1.35f);
        EXPECT_FALSE(h.Shown("GameOver"));
        h.Seconds(0.8f); // the panel opens at 1.4 s and shows its offers half a second later
        ASSERT_TRUE(h.Shown("GameOver"));
        EXPECT_EQ(h.TextOf("GameOver/Title"), "Level Failed");
        EXPECT_EQ(h.TextOf("GameOver/GemCount"), "13"); // LevelCompletedGC 10 + LevelFailedGC 3
        Press(h, c.claim);
        EXPECT_FALSE(h.Shown("GameOver/ClaimOffer"));
        EXPECT_FALSE(h.Shown("GameOver/X2Offer"));
        EXPECT_FALSE(h.Shown("GameOver/NoThanks"));
        EXPECT_TRUE(h.Shown("GameOver/AfterRewardedContinue"));
        // Repeated grant callbacks of either claim add nothing more.
        h.ui->GameOverClaimEarned();
        h.ui->GameOverClaimX2Earned();
        h.ui->ShowGameOverOffers();
        EXPECT_FALSE(h.Shown("GameOver/X2Offer"));
        EXPECT_EQ(h.data->coinCount - coins, c.addedCoins);
        EXPECT_EQ(h.data->gemCount - gems, c.addedGems);
        // The row of what was gained shows only after the claim-twice offer, which writes it.
        const bool gainedShown = *c.coinText != '\0';
        EXPECT_EQ(h.Shown("GameOver/Gained"), gainedShown);
        if (gainedShown)
        {
            EXPECT_EQ(h.TextOf("GameOver/Gained/CoinCount"), c.coinText);
            EXPECT_EQ(h.TextOf("GameOver/Gained/GemCount"), c.gemText);
        }
    }
}

TEST(LevelEnd, CompletionAdvancesTheCounterOnlyForTheNewestLevel)
{
    struct Case
    {
        int levelInd, playing;
        bool dontIncrease;
        int expectedInd;
        bool expectedRandom;
    };
    const Case cases[] = {
        {3, 3, false, 4, false},   // the newest level
        {4, 2, false, 4, false},   // a replay of an older one
        {20, 20, false, 20, true}, // the last one: random play from now on
        {5, 5, true, 5, false},    // a level that does not advance
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.levelInd * 100 + c.playing);
        HudLevel h(
            [](game::GameConfig& config)
            {
                config.levelOrder.clear();
                for (int i = 0; i < 20; ++i)
                    config.levelOrder.push_back(1 + i % 3);
            });
        h.data->levelInd = c.levelInd;
        h.root->currentLevelInd = c.playing;
        h.gm->_levelManager->dontIncreaseLevelId = c.dontIncrease;
        h.gm->StageEndNew();
        EXPECT_EQ(h.data->levelInd, c.expectedInd);
        EXPECT_EQ(h.data->randomizeLevel, c.expectedRandom);
    }
}

TEST(LevelEnd, RatingIsRequestedEveryThirdCompletionPastLevelThree)
{
    struct Case
    {
        int completionsBefore;
        int levelInd; // after the advance
        bool test;
        bool requested;
    };
    const Case cases[] = {
        {2, 4, false, true},  {2, 3, false, false}, {3, 6, false, false},
        {4, 6, false, false}, {5, 9, false, true},  {2, 4, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.completionsBefore * 100 + c.levelInd);
        HudLevel h;
        auto* rate = h.gm->gameObject()->AddComponent<hud_test::SpyRate>();
        h.root->levelFinished = c.completionsBefore;
        h.data->levelInd = c.levelInd;
        h.gm->test = c.test;
        h.ui->SendSDKEvents(true, 0, 0);
        h.ui->SendSDKEvents(false, 0, 0); // a failure neither counts nor asks
        EXPECT_EQ(rate->calls, c.requested ? 1 : 0);
        EXPECT_EQ(h.root->levelFinished, c.completionsBefore + (c.test ? 0 : 1));
    }
    HudLevel quiet; // without a rating component the request is skipped
    quiet.root->levelFinished = 2;
    quiet.data->levelInd = 4;
    quiet.ui->SendSDKEvents(true, 0, 0);
    EXPECT_EQ(quiet.root->levelFinished, 3);
}

TEST(LevelEnd, TestModeSendsOnlyTheFailureReport)
{
    HudLevel won;
    won.gm->test = true;
    won.gm->StageEndNew();
    EXPECT_EQ(won.Reports(true), 0);
    HudLevel lost;
    lost.gm->test = true;
    lost.gm->RequestGameOver(0);
    EXPECT_EQ(lost.Reports(false), 1);
}

TEST(LevelEnd, RandomNextLevelNeverRepeatsAndTerminates)
{
    engine::Random random(7);
    std::set<int> seen;
    for (int i = 0; i < 3000; ++i)
    {
        const int next = game::UIManager::DrawNextRandomLevel(random, 5, 20, 12);
        ASSERT_NE(next, 12);
        ASSERT_GE(next, 5);
        ASSERT_LE(next, 20);
        seen.insert(next);
    }
    EXPECT_EQ(seen.size(), 15u);
    EXPECT_EQ(game::UIManager::DrawNextRandomLevel(random, 3, 3, 3), 3); // a single level is taken
    EXPECT_EQ(game::UIManager::DrawNextRandomLevel(random, 9, 3, 3), 3); // a minimum past the end
    for (int i = 0; i < 50; ++i)                                         // outside the range: any level of it
        EXPECT_LE(game::UIManager::DrawNextRandomLevel(random, 1, 2, 5), 2);

    HudLevel h(
        [](game::GameConfig& config)
        {
            config.levelOrder = {1, 2, 3}; // random play over levels 2 and 3
            config.minRandomLevelStart = 2;
        });
    h.data->randomizeLevel = true;
    h.root->currentLevelInd = 3;
    h.gm->StageEndNew();
    h.Seconds(1.7f);
    Press(h, "LevelCompleted/AfterRewardedContinue/NextButton");
    EXPECT_EQ(h.root->currentLevelInd, 2);
    h.ui->NextLevelExecute(); // a second tap draws nothing new
    EXPECT_EQ(h.root->currentLevelInd, 2);
}

TEST(LevelEnd, NavigationsLeaveThroughTheFade)
{
    struct Case
    {
        bool win;
        const char* button;
        const char* scene;
        bool restart;
        int levelInd; // the level counter the next level's label shows
    };
    const Case cases[] = {
        {true, "LevelCompleted/AfterRewardedContinue/NextButton", "Level", false, 2},
        {false, "GameOver/AfterRewardedContinue/RetryButton", "Level", true, 1},
        {false, "GameOver/AfterRewardedContinue/ContinueButton", "Level", true, 1},
        {false, "GameOver/AfterRewardedContinue/MenuButton", "Menu", false, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.button);
        HudLevel h;
        const engine::Ref<game::GameManager> oldLevel(h.gm);
        h.gm->_levelManager->stageIndex = 1;
        if (c.win)
            h.gm->StageEndNew();
        else
            h.gm->RequestGameOver(1);
        h.Seconds(2.2f);
        h.w.time.timeScale = 0.3f; // still slowed by the ending
        h.log.clear();
        Press(h, c.button);
        EXPECT_EQ(h.w.time.timeScale, 1.0f);
        EXPECT_EQ(h.root->restartLevel, c.restart);
        const bool continues = std::string(c.button).find("ContinueButton") != std::string::npos;
        EXPECT_EQ(h.root->currentStage, continues ? 1 : 0);
        ASSERT_FALSE(h.log.empty());
        EXPECT_EQ(h.log.front(), "haptic 8 (switch on)");
        EXPECT_NE(std::find(h.log.begin(), h.log.end(), "sfx 50"), h.log.end());
        EXPECT_EQ(h.root->black->sceneName(), c.scene);
        const bool toMenu = std::string(c.scene) == "Menu";
        ASSERT_TRUE(h.g.RunUntil(
            [&]
            {
                return h.w.activeScene()->name == c.scene && !oldLevel &&
                       (toMenu || h.w.FindObjectOfType<game::GameManager>());
            },
            300));
        h.g.Frames(2);
        EXPECT_FALSE(h.Shown("LevelCompleted"));
        if (std::string(c.scene) == "Level")
        {
            EXPECT_FALSE(h.Shown("GameOver"));
            EXPECT_EQ(h.TextOf("LevelId"), "LEVEL " + std::to_string(c.levelInd));
            // A retry keeps the failure count; a new level clears it.
            EXPECT_EQ(h.root->levelRestartCount, c.restart ? 1 : 0);
            // A continue starts the level again at the stage it failed in.
            EXPECT_EQ(h.w.FindObjectOfType<game::LevelManagerSimple>()->stageIndex, continues ? 1 : 0);
        }
    }
}

TEST(LevelEnd, EveryLevelEndSavesTheRecordWithItsRewards)
{
    // Stored only on pause and quit, a crash lost every level of the session; each end now saves.
    struct Case
    {
        const char* name;
        bool win;
        const char* claim; // failure panel offer taken afterwards, or null
    };
    const Case cases[] = {
        {"success", true, nullptr},
        {"failure", false, nullptr},
        {"failure then claim twice", false, "GameOver/X2Offer"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        HudLevel h;
        h.data->coinCount = 7;
        if (c.win)
            h.gm->StageEndNew();
        else
            h.gm->RequestGameOver(0);
        ASSERT_EQ(h.g.prefs->FlushedStrings().count("GameDatas"), 1u);
        auto stored = [&] { return nlohmann::json::parse(h.g.prefs->FlushedStrings().at("GameDatas")); };
        EXPECT_EQ(stored()["levelInd"], h.data->levelInd);
        EXPECT_EQ(stored()["gemCount"], h.data->gemCount);
        EXPECT_EQ(stored()["coinCount"], 7);
        if (!c.claim) continue;
        h.Seconds(2.2f);
        Press(h, c.claim);
        EXPECT_GT(h.data->coinCount, 7);
        EXPECT_EQ(stored()["coinCount"], h.data->coinCount);
    }
}

TEST(LevelEnd, CurrencySumsHoldAtTheLimits)
{
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    struct Case
    {
        const char* name;
        int32_t gems, coins, failedCC, x1x2;
        const char* end; // "win", or the failure offer pressed
        int32_t gemsAfter, coinsAfter;
    };
    const Case cases[] = {
        {"a full wallet wins a level", kMax, 0, 25, 1, "win", kMax, 0},
        {"a huge multiplier", 5, 0, 25, kMax, "win", kMax, 0},
        {"a negative multiplier", 5, 0, 25, kMin, "win", 0, 0},
        {"claim twice of a huge failure reward", 0, kMax - 1, kMax, 1, "GameOver/X2Offer", 4, kMax},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        HudLevel h([&](game::GameConfig& config) { config.dynamicConfig.LevelFailedCC = c.failedCC; });
        h.data->gemCount = c.gems;
        h.data->coinCount = c.coins;
        h.gm->_X1X2Value = c.x1x2;
        if (std::string(c.end) == "win")
            h.gm->StageEndNew();
        else
        {
            h.gm->RequestGameOver(0);
            h.Seconds(2.2f);
            Press(h, c.end);
        }
        EXPECT_EQ(h.data->gemCount, c.gemsAfter);
        EXPECT_EQ(h.data->coinCount, c.coinsAfter);
    }
}
