// The simple runner's collision receivers: the star meter and its bands, the stored star total, the
// contact roles through real trigger contacts, and the runner's own level played from its replays.
#include "game/player/PlayerCollider.h"
#include "engine/PreferenceStore.h"
#include "engine/Replay.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/boot/GameManagerHelper.h"
#include "game/level/FinishCollider.h"
#include "game/level/GameManager.h"
#include "game/player/BreakApart.h"
#include "game/player/ObstacleCollider.h"
#include "game/player/PlayerActiveState.h"
#include "game/player/PlayerSetup.h"
#include "game/player/ZefaPlayerController.h"
#include "game/ui/CoinUI.h"
#include "game/ui/CollectibleCollider.h"
#include "support/GameWorld.h"
#include <cmath>
#include <gtest/gtest.h>

namespace
{
/// A bare receiver with its meter image and texts; no level around it.
struct Meter
{
    testing_support::GameWorld g;
    game::PlayerCollider* p = nullptr;
    engine::Image* image = nullptr;
    engine::Text* percent = nullptr;
    engine::Text* total = nullptr;
    game::GameManagerHelper* holder = nullptr;

    // With the default of 50 seconds, one frame adds 1/60/50, about 0.00033, to the meter. The
    // tolerance of 0.002 used by the tests is therefore about six frames.
    explicit Meter(float duration = 50.0f)
    {
        holder = g.world->CreateGameObject("GameState")->AddComponent<game::GameManagerHelper>();
        engine::GameObject* ui = g.world->CreateGameObject("Meter");
        image = ui->AddComponent<engine::Image>();
        percent = g.world->CreateGameObject("Percent")->AddComponent<engine::Text>();
        total = g.world->CreateGameObject("Total")->AddComponent<engine::Text>();
        p = g.world->CreateGameObject("Hitbox")->AddComponent<game::PlayerCollider>();
        p->duration = duration;
        p->starValueImage = image;
        p->statusValueText = percent;
        p->starCountText = total;
        // The first frame comes after the image and texts are wired, so the star total is already
        // written when a test begins.
        g.Frames(1);
    }
    // Rounds to the nearest whole frame, since a plain cast would drop a frame whenever the
    // product fell just under an integer. 15 seconds become 900 frames.
    void Seconds(float s) { g.Frames(static_cast<int>(std::lround(s * 60.0f))); }
};

/// Records what the contact roles were told, in order.
struct SpyReceiver : engine::Component, game::IObstacle, game::ICollectible, game::IFinish
{
    // One list shared by the three roles keeps their calls in relative order, which separate
    // counters would lose.
    std::vector<std::string> calls;
    void CrashedObstacle() override { calls.push_back("crash"); }
    void CrashedCollectible() override { calls.push_back("enter zone"); }
    void ExitCollectible() override { calls.push_back("leave zone"); }
    void GameWinFunction() override { calls.push_back("finish"); }
};
} // namespace

TEST(StarMeter, BandsAndPercentText)
{
    struct Case
    {
        float meter;
        int stars;
        const char* text;
    };
    // Each band includes its lower bound: 0.3 already gives two stars and 0.6 gives three. The
    // text is rounded but the band is not, so 0.599 reads "60%" and still earns two stars.
    const Case cases[] = {{0.0f, 1, "0%"},    {0.29f, 1, "29%"}, {0.3f, 2, "30%"},
                          {0.599f, 2, "60%"}, {0.6f, 3, "60%"},  {1.0f, 3, "100%"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.meter);
        EXPECT_EQ(game::PlayerCollider::StarsFor(c.meter), c.stars);
        EXPECT_EQ(game::PlayerCollider::PercentText(c.meter), c.text);
    }
}

TEST(StarMeter, FillsWhileInAZonePausesOutsideAndStopsWhenFull)
{
    Meter m;
    EXPECT_EQ(m.total->text, "1") << "a first run shows one star before any finish";
    // The zone calls are made directly, with no colliders, so only the meter's own timing is
    // tested here.
    m.p->CrashedCollectible();
    // 15 of 50 seconds fill 0.3 of the meter.
    m.Seconds(15.0f);
    EXPECT_NEAR(m.p->normalizedTime, 0.3f, 0.002f);
    EXPECT_EQ(m.percent->text, "30%");
    EXPECT_LT(m.image->fillAmount, m.p->normalizedTime) << "the image shows the value before the step";

    m.p->ExitCollectible();
    // Had the meter kept running, these 5 seconds would have brought it to 0.4, well outside the
    // tolerance.
    m.Seconds(5.0f);
    EXPECT_NEAR(m.p->normalizedTime, 0.3f, 0.002f) << "leaving the zone pauses the meter";
    m.p->CrashedCollectible();
    m.Seconds(5.0f);
    EXPECT_NEAR(m.p->normalizedTime, 0.4f, 0.002f) << "a new zone resumes it";

    // From 0.4, 40 more seconds would reach 1.2 without a stop. The upper bound below leaves room
    // for two frame steps past 0.997, and a value that close to full rounds to "100%".
    m.Seconds(40.0f);
    EXPECT_GT(m.p->normalizedTime, 0.997f);
    EXPECT_LT(m.p->normalizedTime, 0.997f + 2.0f / 60.0f / 50.0f) << "it stops once past 0.997";
    EXPECT_EQ(m.percent->text, "100%");
}

TEST(StarMeter, ZeroDurationFillsAtOnce)
{
    Meter m(0.0f);
    m.p->CrashedCollectible();
    // Read before any frame has run, so the call itself has to fill the meter when the duration is
    // zero.
    EXPECT_EQ(m.p->normalizedTime, 1.0f);
    EXPECT_EQ(m.percent->text, "100%");
    // Frames spent in the zone with a zero duration must not turn the value into infinity or NaN
    // through a division.
    m.Seconds(1.0f);
    EXPECT_TRUE(std::isfinite(m.p->normalizedTime));
    EXPECT_EQ(m.p->normalizedTime, 1.0f);
    m.p->GameWinFunction();
    EXPECT_EQ(m.p->liveStarCount, 3);
}

TEST(StarMeter, TheFinishAddsItsStarsToTheStoredTotal)
{
    Meter m;
    // Setting the meter directly skips the filling; 0.45 lies in the two-star band from 0.3 up to
    // 0.6.
    m.p->normalizedTime = 0.45f;
    m.p->GameWinFunction();
    EXPECT_EQ(m.p->liveStarCount, 2);
    // The fallback of -1 cannot be mistaken for a real total, so a finish that stored nothing
    // would fail here.
    EXPECT_EQ(m.g.prefs->GetInt(game::kStarInfoKey, -1), 3) << "1 when absent, plus the 2 won";
    EXPECT_EQ(m.total->text, "3");
    EXPECT_TRUE(m.holder->IsGameFinish) << "the holder heard of the win";

    // The next run reads the stored total.
    Meter next;
    next.g.prefs->SetInt(game::kStarInfoKey, 3);
    // The receiver made by `Meter` has already had its first frame, so a new one is needed to read
    // the total written above.
    auto* again = next.g.world->CreateGameObject("Hitbox2")->AddComponent<game::PlayerCollider>();
    next.g.Frames(1);
    EXPECT_EQ(again->starCount, 3);
}

TEST(ContactRoles, TriggersTellTheReceiverTheyMeet)
{
    testing_support::GameWorld g;
    engine::World& w = *g.world;
    // Each volume is 2 deep along z and centred on `z`, so the three cover 3 to 5, 9 to 11 and 15
    // to 17. The gaps let the hitbox, 0.8 across, leave one before it meets the next, which fixes
    // the order of the calls.
    auto volume = [&](const char* name, float z)
    {
        engine::GameObject* go = w.CreateGameObject(name);
        go->transform()->SetPosition({0.0f, 1.0f, z});
        auto* box = go->AddComponent<engine::BoxCollider>();
        // As a trigger the volume reports the contact without blocking the runner's path.
        box->isTrigger = true;
        box->size = {4.0f, 2.0f, 2.0f};
        return go;
    };
    volume("Zone", 4.0f)->AddComponent<game::CollectibleCollider>();
    volume("Finish", 10.0f)->AddComponent<game::FinishCollider>();
    volume("Block", 16.0f)->AddComponent<game::ObstacleCollider>();

    engine::GameObject* runner = w.CreateGameObject("Runner");
    auto* body = runner->AddComponent<engine::Rigidbody>();
    // The loop places the runner itself, so neither gravity nor contacts may move it.
    body->isKinematic = true;
    body->useGravity = false;
    engine::GameObject* hitbox = w.CreateGameObject("Hitbox");
    hitbox->transform()->SetParent(runner->transform(), false);
    hitbox->transform()->SetLocalPosition({0.0f, 1.0f, 0.0f});
    hitbox->AddComponent<engine::SphereCollider>()->radius = 0.4f;
    // The receiver sits beside the collider on the child object, while the rigidbody is on the
    // parent.
    auto* spy = hitbox->AddComponent<SpyReceiver>();
    for (int i = 0; i < 200; ++i)
    {
        // Steps of 0.1 are far smaller than the depth of a volume, so none is jumped over. The
        // last position, 19.9, is clear of the block.
        runner->transform()->SetPosition({0.0f, 0.0f, 0.1f * static_cast<float>(i)});
        g.Frames(1);
    }
    // Leaving the finish and the block adds no entry; only the zone reports an exit.
    EXPECT_EQ(spy->calls, (std::vector<std::string>{"enter zone", "leave zone", "finish", "crash"}));
}

TEST(RunnerMarkers, StartPointAndAnimationStateHook)
{
    testing_support::GameWorld g;
    auto* start = g.world->CreateGameObject("Start")->AddComponent<game::PlayerSetup>();
    EXPECT_EQ(start->playerPosition.Get(), start->transform());
    EXPECT_FLOAT_EQ(start->characterSpeed, 10.0f);

    engine::GameObject* character = g.world->CreateGameObject("Character");
    auto* controller = character->AddComponent<game::ZefaPlayerController>();
    auto* hook = character->AddComponent<game::PlayerActiveState>();
    // The controller is already on the same object, yet the link stays empty until the state is
    // entered.
    EXPECT_FALSE(hook->_playerController);
    hook->OnStateEnter();
    EXPECT_EQ(hook->_playerController.Get(), controller);
}

namespace
{
/// The star runner's level started as a player whose counter points at it, fed one of its replays.
struct StarRun
{
    testing_support::GameWorld g;
    // Bound from `g`, so `g` must stay declared above it: members are initialised in the order of
    // their declaration.
    engine::World& w = *g.world;
    game::GameManager* gm = nullptr;

    explicit StarRun(const char* replayName)
    {
        // The save has to be in place before the scene loads, as it selects the level. Its
        // `levelInd` must lead to the level the replay was recorded on, which is checked below.
        g.prefs->SetString("GameDatas", R"({"coinCount":100,"gemCount":10,"levelInd":4})");
        engine::Replay replay;
        std::string error;
        const std::string file = (testing_support::ContentRoot() / "replays" / replayName).string();
        // Fatal assertions cannot be used in a constructor, so a failure here is recorded and the
        // run goes on. Tests therefore check `gm` for null before using it.
        EXPECT_TRUE(engine::LoadReplayFile(file, replay, error)) << error;
        EXPECT_EQ(replay.level, "Levels/Lv4");
        EXPECT_TRUE(w.LoadSceneNow("Level"));
        engine::ReplayPlayer player(replay);
        // Frames count from 1 up to and including the last. Input is fed before the step that
        // consumes it, and the step uses the replay's own frame time, so each press meets the same
        // simulated moment as in the recording.
        for (int64_t f = 1; f <= player.lastFrame(); ++f)
        {
            player.Feed(w, f);
            w.Step(replay.frameTime);
        }
        gm = w.FindObjectOfType<game::GameManager>();
    }
    // Dereferences `gm`, so call it only after the null check.
    game::GameDatas& data() { return *gm->gameData(); }
    std::string Counter(game::CollectibleType currency)
    {
        for (game::CoinUI* ui : w.FindObjectsOfType<game::CoinUI>())
            if (ui->currency == currency) return ui->coinCountText->text;
        // A missing counter gives text that matches no number, so the comparison fails with a
        // readable message.
        return "<none>";
    }
};
} // namespace

TEST(StarRunner, TheWinReplayCollectsTheStarsAndCoinsAndStoresTheTotal)
{
    StarRun run("Lv4-win.replay");
    ASSERT_NE(run.gm, nullptr);
    EXPECT_EQ(run.gm->LevelResourceOf(run.gm->_zefaPrefab->currentLevelInd), "Levels/Lv4");
    EXPECT_EQ(run.gm->outcome(), game::LevelOutcome::Succeeded);
    auto* receiver = run.w.FindObjectOfType<game::PlayerCollider>();
    ASSERT_NE(receiver, nullptr);
    EXPECT_EQ(receiver->liveStarCount, 3) << "every star strip was run over";
    // The stored total starts at 1 when absent, and the three stars won make it 4.
    EXPECT_EQ(run.g.prefs->GetInt(game::kStarInfoKey, -1), 4);
    EXPECT_TRUE(game::GameManagerHelper::Instance()->IsGameFinish);
    EXPECT_GT(run.gm->_collectedCoinCount, 0);
    // 100 is the coin count written into the save by `StarRun`.
    EXPECT_EQ(run.data().coinCount, 100 + run.gm->_collectedCoinCount);
    EXPECT_EQ(run.Counter(game::CollectibleType::Coin), std::to_string(run.data().coinCount));
    EXPECT_EQ(run.Counter(game::CollectibleType::Gem), std::to_string(run.data().gemCount));

    // A block met after the finish line leaves the win alone: nothing breaks apart.
    receiver->CrashedObstacle();
    // Half a second gives a late break-up time to show before the outcome is checked again.
    run.g.Frames(30);
    EXPECT_EQ(run.gm->outcome(), game::LevelOutcome::Succeeded);
    EXPECT_FALSE(run.w.FindObjectOfType<game::BreakApart>()->exploded());
}

TEST(StarRunner, TheLoseReplayBreaksTheRunnerApartOnTheFirstBlock)
{
    StarRun run("Lv4-lose.replay");
    ASSERT_NE(run.gm, nullptr);
    EXPECT_EQ(run.gm->outcome(), game::LevelOutcome::Failed);
    auto* wreck = run.w.FindObjectOfType<game::BreakApart>();
    ASSERT_NE(wreck, nullptr);
    EXPECT_TRUE(wreck->exploded());
    EXPECT_FALSE(run.w.Find("Lv4/Runner/Character/Body")) << "the intact model is gone";
    EXPECT_FALSE(run.g.prefs->HasKey(game::kStarInfoKey)) << "no finish, no stars stored";
    // The flag is set after a loss as well as after a win, so it only tells that the run has
    // ended; `outcome()` tells which way.
    EXPECT_TRUE(game::GameManagerHelper::Instance()->IsGameFinish);
    EXPECT_EQ(run.Counter(game::CollectibleType::Coin), std::to_string(run.data().coinCount));
}
