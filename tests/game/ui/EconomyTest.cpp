// The coin and gem counters of the HUD, the earned-coins popup, and the collectibles on the road:
// what the player sees move and what reaches the stored record.
#include "HudFixture.h"
#include "engine/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/ui/CoinUI.h"
#include "game/ui/Collector.h"
#include "game/ui/DollarCollect.h"
#include "game/ui/FeedbackMenu.h"
#include "game/ui/FloatingText.h"
#include "game/ui/MoveCollectibles.h"
#include <algorithm>
#include <gtest/gtest.h>

using hud_test::HudLevel;

namespace
{
int Count(const std::vector<std::string>& log, const std::string& entry)
{
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

/// A character stand-in: a kinematic body whose trigger-facing collider carries `tag`.
engine::GameObject* Toucher(engine::World& w, const std::string& tag, glm::vec3 at)
{
    engine::GameObject* go = w.CreateGameObject("Toucher");
    go->tag = tag;
    go->transform()->SetPosition(at);
    auto* body = go->AddComponent<engine::Rigidbody>();
    // A kinematic body without gravity stays where the test puts it, so the overlap does not
    // depend on falling or on being pushed.
    body->isKinematic = true;
    body->useGravity = false;
    go->AddComponent<engine::SphereCollider>()->radius = 0.5f;
    return go;
}

/// A collectible made from the shipped coin or gem template, placed at `at`.
engine::GameObject* Collectible(engine::World& w, const char* templ, glm::vec3 at)
{
    engine::GameObject* go = w.Instantiate(templ);
    go->transform()->SetPosition(at);
    return go;
}
} // namespace

TEST(Economy, CountersShowTheRecordAndPopOnEveryGain)
{
    HudLevel h;
    ASSERT_NE(h.ui, nullptr);
    EXPECT_EQ(h.TextOf("Coins/Count"), std::to_string(h.data->coinCount));
    EXPECT_EQ(h.TextOf("Gems/Count"), std::to_string(h.data->gemCount));

    auto* coins = h.Find("Coins")->GetComponent<game::CoinUI>();
    auto* gems = h.Find("Gems")->GetComponent<game::CoinUI>();
    const int32_t before = h.data->coinCount;
    coins->CoinPlus(7);
    h.g.Frames(1);
    EXPECT_EQ(h.data->coinCount, before + 7);
    EXPECT_EQ(h.TextOf("Coins/Count"), std::to_string(before + 7));
    EXPECT_TRUE(h.Find("Coins")->GetComponent<engine::Animator>()->IsInState("Scale"));
    EXPECT_GT(h.Find("Coins")->transform()->localScale().x, 1.0f) << "the counter swells while it pops";
    // Forty frames, about 0.67 s, must be enough for the pop to end and the scale to return to
    // exactly 1.
    h.g.Frames(40);
    EXPECT_FALSE(h.Find("Coins")->GetComponent<engine::Animator>()->IsInState("Scale"));
    EXPECT_FLOAT_EQ(h.Find("Coins")->transform()->localScale().x, 1.0f) << "and settles back";

    // A level-end award changes the record directly; the gem counter follows it and pops.
    h.data->gemCount += 30;
    // The counter was not told about this gain, so it gets one frame to notice that the record
    // differs from what it shows.
    h.g.Frames(1);
    EXPECT_EQ(h.TextOf("Gems/Count"), std::to_string(h.data->gemCount));
    EXPECT_TRUE(gems->coinAnimator->IsInState("Scale"));
    // A spend is shown without a pop.
    h.g.Frames(40);
    h.data->gemCount -= 5;
    h.g.Frames(1);
    EXPECT_EQ(h.TextOf("Gems/Count"), std::to_string(h.data->gemCount));
    EXPECT_FALSE(gems->coinAnimator->IsInState("Scale"));
}

TEST(Economy, CoinEarnedAddsTheCoinsAndOpensThePopupUntilItIsClosed)
{
    HudLevel h;
    ASSERT_NE(h.ui, nullptr);
    EXPECT_FALSE(h.Shown("Feedback/Popup")) << "the popup starts hidden";
    const int32_t before = h.data->coinCount;
    h.Find("Coins")->GetComponent<game::CoinUI>()->CoinEarned(50);
    // No frame runs between the call and these checks, so the record, the counter text and the
    // popup must all be updated within CoinEarned itself.
    EXPECT_EQ(h.data->coinCount, before + 50);
    EXPECT_EQ(h.TextOf("Coins/Count"), std::to_string(before + 50));
    ASSERT_TRUE(h.Shown("Feedback/Popup"));
    EXPECT_EQ(h.TextOf("Feedback/Popup/Card/Title"), "You have");
    EXPECT_TRUE(h.Shown("Feedback/Popup/Card/CoinEarned"));
    EXPECT_EQ(h.TextOf("Feedback/Popup/Card/CoinEarned/Count"), "50");

    h.Find("Feedback")->GetComponent<game::FeedbackMenu>()->CloseBtn();
    EXPECT_FALSE(h.Shown("Feedback/Popup"));
    EXPECT_EQ(Count(h.log, "sfx 45"), 1) << "the close click of the general effect player";
    EXPECT_EQ(h.data->coinCount, before + 50) << "closing takes nothing back";
}

TEST(Economy, ATouchedCoinPlaysOnceFliesToTheCounterAndIsPaidThere)
{
    HudLevel h;
    ASSERT_NE(h.ui, nullptr);
    const int32_t coinsBefore = h.data->coinCount;
    const int32_t levelBefore = h.gm->_collectedCoinCount;
    engine::GameObject* coin = Collectible(h.w, "Collectibles/Coin", {0.0f, 1.0f, 3.0f});
    // The coin needs a frame to look up its collector point before it can be asked for it.
    h.g.Frames(1);
    auto* collect = coin->GetComponent<game::DollarCollect>();
    ASSERT_TRUE(collect->dollarCollectorGO) << "it finds the HUD's collector point";

    engine::GameObject* other = Toucher(h.w, "Untagged", {0.0f, 1.0f, 3.0f});
    h.g.Frames(2);
    EXPECT_FALSE(collect->isTriggeredWithPlayer) << "only the character picks it up";
    // The first body is removed at once, so that the next touch at the same place can come from
    // the player alone. The two differ just in their tag.
    h.w.DestroyImmediate(other);

    engine::GameObject* player = Toucher(h.w, "Player", {0.0f, 1.0f, 3.0f});
    h.g.Frames(2);
    EXPECT_TRUE(collect->isTriggeredWithPlayer);
    EXPECT_TRUE(coin->GetComponent<engine::Rigidbody>()->isKinematic);
    // Touched again on its way: no second sound.
    player->transform()->SetPosition(coin->transform()->position());
    h.g.Frames(2);
    EXPECT_EQ(Count(h.log, "sfx 67"), 1);
    EXPECT_EQ(h.data->coinCount, coinsBefore) << "nothing is paid before it arrives";

    // The coin switches itself off on arrival, which serves as the signal here. The limit of 240
    // frames gives the flight four seconds.
    ASSERT_TRUE(h.g.RunUntil([&] { return !coin->activeSelf(); }, 240)) << "it reaches the counter";
    EXPECT_EQ(h.data->coinCount, coinsBefore + 1);
    EXPECT_EQ(h.TextOf("Coins/Count"), std::to_string(coinsBefore + 1));
    EXPECT_EQ(h.gm->_collectedCoinCount, levelBefore + 1) << "and counts in the level's coin total";
    // A further second shows that the coin, once switched off, does not pay again.
    h.g.Frames(60);
    EXPECT_EQ(h.data->coinCount, coinsBefore + 1) << "paid once";
}

TEST(Economy, AGemIsPaidToTheRecordButNotTwiceThroughTheLevelsGemTotal)
{
    HudLevel h;
    ASSERT_NE(h.ui, nullptr);
    const int32_t gemsBefore = h.data->gemCount;
    engine::GameObject* gem = Collectible(h.w, "Collectibles/Gem", {0.0f, 1.0f, 3.0f});
    Toucher(h.w, "Player", {0.0f, 1.0f, 3.0f});
    ASSERT_TRUE(h.g.RunUntil([&] { return !gem->activeSelf(); }, 240));
    EXPECT_EQ(h.data->gemCount, gemsBefore + 1);
    EXPECT_EQ(h.TextOf("Gems/Count"), std::to_string(gemsBefore + 1));
    // If the gem also went into the level's total, a successful end would add it to the record a
    // second time, and one gem would count as two.
    EXPECT_EQ(h.gm->_collectedGemCount, 0) << "the success award pays the level's gem total into the record";
}

TEST(Economy, AnAutomaticDollarTakesOffThreeSecondsAfterItsFirstFrame)
{
    HudLevel h;
    ASSERT_NE(h.ui, nullptr);
    engine::GameObject* dollar = Collectible(h.w, "Collectibles/Coin", {2.0f, 1.0f, 6.0f});
    auto* collect = dollar->GetComponent<game::DollarCollect>();
    // The type is set before the first frame, since that frame decides whether the wait begins.
    collect->_collectType = game::CollectType::Automatic;
    h.g.Frames(1); // its first frame starts the wait
    // The wait starts in the first frame. After 178 more it has lasted 178 / 60 = 2.97 s and the
    // dollar still rests; two more bring it to 180 / 60 = 3 s and it flies.
    h.g.Frames(178);
    EXPECT_FALSE(collect->fly);
    EXPECT_FALSE(dollar->GetComponent<engine::Rigidbody>()->isKinematic);
    h.g.Frames(2);
    EXPECT_TRUE(collect->fly);
    EXPECT_TRUE(dollar->GetComponent<engine::Rigidbody>()->isKinematic);
}

TEST(Economy, AttachingCollectiblesGoToTheirKeeperWithTheirSound)
{
    struct Case
    {
        game::CollectibleType type;
        const char* toucherTag;
        const char* keeper; // null: stays where it is
        const char* sound;  // null: silent
    };
    // A gem is accepted from either hand's collider and goes to the same keeper. The coin row
    // shows that an item can be taken, and its body made kinematic, without gaining a parent or
    // making a sound.
    const Case cases[] = {
        {game::CollectibleType::Gem, "PlayerCollectorColliderLeft", "GemKeeper", "sfx 3"},
        {game::CollectibleType::Key, "Player", "KeyKeeper", "sfx 4"},
        {game::CollectibleType::Gem, "PlayerCollectorColliderRight", "GemKeeper", "sfx 3"},
        {game::CollectibleType::Coin, "Player", nullptr, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.toucherTag) + " " + std::to_string(static_cast<int>(c.type)));
        HudLevel h;
        ASSERT_NE(h.ui, nullptr);
        // Both keepers stand at z 0 and the item at z 5, so an item that snapped to its keeper
        // would be caught by the position check below.
        h.w.CreateGameObject("GemKeeper")->transform()->SetPosition({0.0f, 3.0f, 0.0f});
        h.w.CreateGameObject("KeyKeeper")->transform()->SetPosition({0.0f, 4.0f, 0.0f});
        engine::GameObject* item = h.w.CreateGameObject("Item");
        item->transform()->SetPosition({1.0f, 1.0f, 5.0f});
        auto* collector = item->AddComponent<game::Collector>();
        collector->_collectibleType = c.type;
        // Without gravity the item keeps its height while frames run, so the toucher still meets
        // it.
        item->AddComponent<engine::Rigidbody>()->useGravity = false;
        item->AddComponent<engine::SphereCollider>()->isTrigger = true;
        h.g.Frames(1);
        const int32_t gems = h.data->gemCount;
        Toucher(h.w, c.toucherTag, {1.0f, 1.0f, 5.0f});
        h.g.Frames(2);
        EXPECT_TRUE(collector->isTriggeredWithPlayer);
        EXPECT_TRUE(item->GetComponent<engine::Rigidbody>()->isKinematic);
        const engine::Transform* parent = item->transform()->parent();
        if (c.keeper)
        {
            ASSERT_NE(parent, nullptr);
            EXPECT_EQ(parent->gameObject()->name, c.keeper);
            EXPECT_NEAR(item->transform()->position().z, 5.0f, 1e-4f) << "keeping its world placement";
        }
        else
            EXPECT_EQ(parent, nullptr);
        // Every entry that starts with "sfx" is counted, whatever its number, so an extra wrong
        // sound fails as well as a missing one. Searching backwards from position 0 can match
        // nowhere but at the start.
        const int sounds = static_cast<int>(std::count_if(
            h.log.begin(), h.log.end(), [](const std::string& e) { return e.rfind("sfx", 0) == 0; }));
        EXPECT_EQ(sounds, c.sound ? 1 : 0);
        if (c.sound)
        {
            EXPECT_EQ(Count(h.log, c.sound), 1);
        }
        // A gem adds one to the record; a key or a coin taken this way leaves the gem count alone.
        EXPECT_EQ(h.data->gemCount, gems + (c.type == game::CollectibleType::Gem ? 1 : 0));
    }
}

TEST(Economy, MovingRowsTravelAlongTheirOwnBackwardAxis)
{
    testing_support::GameWorld g;
    engine::GameObject* row = g.world->CreateGameObject("Row");
    row->transform()->SetRotation(glm::quat(glm::radians(glm::vec3(0.0f, 90.0f, 0.0f)))); // forward is +x
    auto* move = row->AddComponent<game::MoveCollectibles>();
    move->speed = 3.0f;
    g.Frames(60);
    EXPECT_NEAR(glm::length(row->transform()->position()), 0.0f, 1e-5f) << "still until told to move";
    move->move = true;
    g.Frames(60);
    // Backward is -x after the quarter turn, and 3 units per second for 60 frames gives -3. A row
    // moving along the world's own axis would change z instead.
    EXPECT_NEAR(row->transform()->position().x, -3.0f, 1e-3f);
    EXPECT_NEAR(row->transform()->position().z, 0.0f, 1e-3f);
}

TEST(Economy, AFloatingTextGoesWhenItsClipHasPlayed)
{
    testing_support::GameWorld g;
    engine::GameObject* go = g.world->CreateGameObject("Float");
    // The object stays inactive while it is put together, so its components do not start before
    // the animator and the label are assigned.
    go->SetActive(false);
    auto* anim = go->AddComponent<engine::Animator>();
    anim->controller = g.world->content().LoadAsset<engine::AnimatorController>("Animations/FloatingText");
    auto* label = go->AddComponent<engine::Text>();
    auto* text = go->AddComponent<game::FloatingText>();
    text->animator = anim;
    text->damageText = label;
    text->SetText("+5");
    EXPECT_EQ(label->text, "+5");
    go->SetActive(true);
    // The reference turns false once the object is destroyed, whereas the raw pointer would dangle
    // and could not be tested.
    engine::Ref<engine::GameObject> ref(go);
    // The checks lie on both sides of the clip's end: 145 frames are 2.42 s, and ten more make
    // 2.58 s.
    g.Frames(145); // the clip lasts 2.5 s
    EXPECT_TRUE(ref);
    g.Frames(10);
    EXPECT_FALSE(ref);
}
