// The beauty and dressing scenes' components on real worlds: the costume pieces and their index
// clamps, the jewel colours, the big woman's reset and lipstick, and the player's hand signs.
#include "engine/Animator.h"
#include "engine/World.h"
#include "game/level/LevelFixture.h"
#include "game/level/LevelManagerSimple.h"
#include "game/mechanics/CostumeKeeper.h"
#include "game/mechanics/HandPositionChanger.h"
#include "game/mechanics/WomanBigController.h"
#include <algorithm>
#include <gtest/gtest.h>

namespace
{
using testing_support::GameWorld;
using testing_support::LevelWorld;

// The number in each name is the piece's index in the list, as in "Normal0" and "Normal1".
game::ObjectList Pieces(engine::World& w, const char* name, int n)
{
    game::ObjectList out;
    for (int i = 0; i < n; ++i)
        out.emplace_back(w.CreateGameObject(std::string(name) + std::to_string(i)));
    return out;
}

// One digit per piece in list order, so "01" means the first is hidden and the second shown.
std::string Shown(const game::ObjectList& list)
{
    std::string s;
    for (const auto& o : list)
        s += o->activeSelf() ? '1' : '0';
    return s;
}

/// A costume of two pieces per list, dressed by its first frame.
struct Costume : GameWorld
{
    game::CostumeKeeper* keeper = nullptr;
    Costume()
    {
        keeper = world->CreateGameObject("Costume")->AddComponent<game::CostumeKeeper>();
        keeper->normalDresses = Pieces(*world, "Normal", 2);
        keeper->goldenDresses = Pieces(*world, "Golden", 2);
        keeper->goldWires = Pieces(*world, "Wire", 2);
        keeper->jewelDresses = Pieces(*world, "Jewel", 2);
        // Leaves a jewel showing on purpose, so that the first frame has something to take off.
        // The lists must be filled before that frame, which does the dressing.
        keeper->jewelDresses[0]->SetActive(true);
        Frames(1);
    }
    // The groups are normal, golden, wires and jewels. "01 10 10 00" reads as the first normal
    // piece replaced by the first golden piece and its wire, with no jewels on.
    std::string Look() const
    {
        return Shown(keeper->normalDresses) + " " + Shown(keeper->goldenDresses) + " " +
               Shown(keeper->goldWires) + " " + Shown(keeper->jewelDresses);
    }
};

TEST(CostumeKeeper, TheFirstFrameDressesTheNormalCostume)
{
    Costume c;
    EXPECT_EQ(c.Look(), "11 00 00 00");
}

TEST(CostumeKeeper, ThreeOpensOnTwoPiecesSwapBothAndTheThirdClampsToTheLast)
{
    Costume c;
    c.keeper->Open();
    EXPECT_EQ(c.Look(), "01 10 10 00");
    c.keeper->Open();
    EXPECT_EQ(c.Look(), "00 11 11 00");
    c.keeper->Open();
    EXPECT_EQ(c.Look(), "00 11 11 00");
    // The counters stand one past the last index. The third open clamps 2 to 1, handles the last
    // piece again and steps back to 2, so a counter may not be used as an index without clamping.
    EXPECT_EQ(c.keeper->normalDressId, 2);
    EXPECT_EQ(c.keeper->goldenDressId, 2);
}

TEST(CostumeKeeper, CloseRightAfterTheFirstFrameLeavesMinusOneAndTheNextClampsBack)
{
    Costume c;
    // Shown by hand, because right after dressing there is nothing golden or jewelled for Close to
    // take off.
    c.keeper->goldenDresses[0]->SetActive(true);
    c.keeper->jewelDresses[0]->SetActive(true);
    c.keeper->Close();
    EXPECT_EQ(c.Look(), "11 00 00 00");
    EXPECT_EQ(c.keeper->goldenDressId, -1);
    EXPECT_EQ(c.keeper->goldWiresId, -1);
    EXPECT_EQ(c.keeper->jewelDressId, -1);
    // The normal counter stops at 0 while the other three step below it.
    EXPECT_EQ(c.keeper->normalDressId, 0);
    c.keeper->Close();
    EXPECT_EQ(c.keeper->goldenDressId, -1); // clamped to 0, then stepped down again
}

TEST(CostumeKeeper, JewelsGoOnPieceByPieceAndDokTakesEverythingOffButTheNormalDress)
{
    Costume c;
    // Jewels have a counter of their own: this shows jewel 0 and moves the counter to 1, without
    // touching the dress that Open changes next.
    c.keeper->OpenJewel(game::JewelleryColor::Green);
    c.keeper->Open();
    EXPECT_EQ(c.Look(), "01 10 10 10");
    c.keeper->Dok();
    // The first normal piece stays hidden: Dok only takes things off and does not put the normal
    // costume back.
    EXPECT_EQ(c.Look(), "01 00 00 00");
    // Dok hides the jewels but leaves their counter where it was.
    EXPECT_EQ(c.keeper->jewelDressId, 1);
}

TEST(CostumeKeeper, ChangeColorNumbersRedGreenBlueAndIgnoresOtherValues)
{
    Costume c;
    c.keeper->material = std::make_shared<engine::Material>();
    c.keeper->redColor = {1, 0, 0, 1};
    c.keeper->greenColor = {0, 1, 0, 1};
    c.keeper->blueColor = {0, 0, 1, 1};
    struct Case
    {
        int id;
        engine::Color expected;
    };
    // The order matters, since all cases share one keeper. Blue is set last among the valid
    // numbers, so 3 and -1 pass only if they leave that blue in place.
    for (const Case k : {Case{0, {1, 0, 0, 1}}, Case{1, {0, 1, 0, 1}}, Case{2, {0, 0, 1, 1}},
                         Case{3, {0, 0, 1, 1}}, Case{-1, {0, 0, 1, 1}}})
    {
        SCOPED_TRACE(k.id);
        c.keeper->ChangeColor(k.id);
        EXPECT_EQ(c.keeper->material->color, k.expected);
    }
}

TEST(WomanBigController, SetupHidesEveryRingNailAndTheLipstickAndTheLipstickShowsForASecond)
{
    GameWorld g;
    engine::World& w = *g.world;
    engine::GameObject* woman = w.CreateGameObject("Woman");
    woman->AddComponent<engine::Animator>();
    auto* holder = woman->AddComponent<game::JewelleryHolder>();
    auto* big = woman->AddComponent<game::WomanBigController>();
    game::Finger finger;
    finger.bogums.push_back({Pieces(w, "Good", 2), Pieces(w, "Bad", 1)});
    finger.nailTypes.push_back({w.CreateGameObject("Long"), w.CreateGameObject("Short")});
    finger.nailPurple = w.CreateGameObject("Purple");
    // Both fingers refer to the same objects, so looking at the local finger is enough to check
    // them.
    holder->hand.fingers = {finger, finger};
    big->jewelleryHolder = holder;
    big->lipsstickAnimation = w.CreateGameObject("Lipstick");
    big->lipsPiriltis = Pieces(w, "Sparkle", 3);
    // Hidden first, so that the single one counted later must have been shown by the animation
    // call.
    for (const auto& s : big->lipsPiriltis)
        s->SetActive(false);
    big->Setup();
    EXPECT_TRUE(big->running());
    // Two good rings and one bad one, joined into three digits.
    EXPECT_EQ(Shown(finger.bogums[0].ringsGood) + Shown(finger.bogums[0].ringsBad), "000");
    EXPECT_FALSE(finger.nailPurple->activeSelf() || finger.nailTypes[0].nailLong->activeSelf() ||
                 finger.nailTypes[0].nailShort->activeSelf());
    EXPECT_FALSE(big->lipsstickAnimation->activeSelf());
    const float idle = woman->GetComponent<engine::Animator>()->GetFloat("IdleTypeId");
    // Either idle type is accepted, so the test does not depend on which one Setup picks.
    EXPECT_TRUE(idle == 0.0f || idle == 1.0f);

    big->PlayLipstickAnimation();
    EXPECT_TRUE(big->lipsstickAnimation->activeSelf());
    const std::string sparkles = Shown(big->lipsPiriltis);
    EXPECT_EQ(std::count(sparkles.begin(), sparkles.end(), '1'), 1);
    // 55 frames are about 0.92 s, just before the second is up; ten more make 1.08 s, just after
    // it.
    g.Frames(55);
    EXPECT_TRUE(big->lipsstickAnimation->activeSelf());
    g.Frames(10);
    EXPECT_FALSE(big->lipsstickAnimation->activeSelf());
    EXPECT_EQ(Shown(big->lipsPiriltis), sparkles); // the sparkle stays
}

// Searches depth first: a child is checked before its own subtree, and that subtree before the
// next sibling, so the first match in this order wins when names repeat. The root itself is not
// compared and must not be null. Returns null when nothing matches.
engine::Transform* FindBelow(engine::Transform* root, const std::string& name)
{
    for (engine::Transform* c : root->children())
    {
        if (c->gameObject()->name == name) return c;
        if (engine::Transform* f = FindBelow(c, name)) return f;
    }
    return nullptr;
}

// An empty reference becomes readable text, so a missing piece fails its comparison instead of
// crashing the test.
std::string NameOf(const engine::Ref<engine::GameObject>& o)
{
    return o ? o->name : "(none)";
}

TEST(WomanBig, HerTemplateBringsHerControllerAndEveryRingNailAndBraceletOfBothHands)
{
    GameWorld g;
    engine::GameObject* woman = g.world->Instantiate("Characters/WomanBig");
    ASSERT_NE(woman, nullptr);
    auto* big = woman->GetComponent<game::WomanBigController>();
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->jewelleryHolder->gameObject()->name, "RightHand");
    EXPECT_EQ(NameOf(big->lipsstickAnimation), "LipstickShine");
    ASSERT_EQ(big->lipsPiriltis.size(), 3u);
    EXPECT_EQ(NameOf(big->lipsPiriltis[2]), "LipSparkle2");
    // The number of ring segments per finger; the thumb has one fewer than the others.
    const std::pair<const char*, int> fingers[] = {
        {"Thumb", 2}, {"Index", 3}, {"Middle", 3}, {"Ring", 3}, {"Little", 3}};
    for (const std::string side : {"Left", "Right"})
    {
        SCOPED_TRACE(side);
        engine::Transform* bone = FindBelow(woman->transform(), side + "Hand");
        auto* holder = bone ? bone->gameObject()->GetComponent<game::JewelleryHolder>() : nullptr;
        ASSERT_NE(holder, nullptr);
        // The loop below indexes a fixed table of five fingers, so a wrong count has to stop the
        // test here.
        ASSERT_EQ(holder->hand.fingers.size(), 5u);
        for (std::size_t f = 0; f < 5; ++f)
        {
            const game::Finger& finger = holder->hand.fingers[f];
            const std::string name = side + fingers[f].first;
            ASSERT_EQ(finger.bogums.size(), static_cast<std::size_t>(fingers[f].second)) << name;
            for (std::size_t s = 0; s < finger.bogums.size(); ++s)
            {
                // Segment names count from 1 while the list counts from 0: the left thumb's first
                // good ring is "LeftThumb1RingGood".
                const std::string seg = name + std::to_string(s + 1);
                EXPECT_EQ(NameOf(finger.bogums[s].ringsGood.at(0)), seg + "RingGood");
                EXPECT_EQ(NameOf(finger.bogums[s].ringsBad.at(0)), seg + "RingBad");
            }
            ASSERT_EQ(finger.nailTypes.size(), 2u);
            // Nail names, unlike segments, use the list index itself, so entry 1 ends in 1.
            EXPECT_EQ(NameOf(finger.nailTypes[1].nailShort), name + "NailShort1");
            EXPECT_EQ(NameOf(finger.nailPurple), name + "NailPurple");
            EXPECT_EQ(NameOf(finger.morluk), name + "Morluk");
        }
        ASSERT_EQ(holder->hand.breceletPositions.size(), 3u);
        EXPECT_EQ(NameOf(holder->hand.breceletPositions[1].bracelets.at(0)), side + "Bracelet1");
    }
    // "HandsOnTable" lays her forearms in front of her, level, below her shoulders.
    big->Setup();
    big->_ANIMATOR->SetBool("HandsOnTable", true);
    // One second for the arms to reach the pose before the bones are measured.
    g.Frames(60);
    const glm::vec3 shoulder = FindBelow(woman->transform(), "RightUpperArm")->position();
    const glm::vec3 elbow = FindBelow(woman->transform(), "RightLowerArm")->position();
    const glm::vec3 wrist = FindBelow(woman->transform(), "RightHand")->position();
    // Forward is world z here: the wrist is at least 0.35 ahead of the shoulder and 0.2 below it,
    // and a height close to the elbow's makes the forearm level.
    EXPECT_GT(wrist.z - shoulder.z, 0.35f);
    EXPECT_LT(wrist.y, shoulder.y - 0.2f);
    EXPECT_NEAR(wrist.y, elbow.y, 0.08f);
}

TEST(WomanBig, TheSalonsHandsAreHerOwnHandsInsideHerInstance)
{
    GameWorld g;
    engine::GameObject* level = g.world->Instantiate("Levels/Lv14");
    ASSERT_NE(level, nullptr);
    const auto& hands = level->GetComponent<game::LevelManagerSimple>()->hands;
    ASSERT_EQ(hands.size(), 2u);
    // Searching from her own transform rules out hands of the same name elsewhere in the level.
    engine::Transform* woman = FindBelow(level->transform(), "Woman");
    ASSERT_NE(woman, nullptr);
    // The list order is fixed: right hand first, then left.
    EXPECT_EQ(hands[0].Get(), FindBelow(woman, "RightHand")->gameObject());
    EXPECT_EQ(hands[1].Get(), FindBelow(woman, "LeftHand")->gameObject());
}

TEST(HandPositionChanger, WithInputOffTheSignHoldsAndTheFirstChangeAfterInputClosesTheHand)
{
    LevelWorld lw;
    game::GameManager& gm = lw.Start(2);
    ASSERT_NE(gm._zefaPlayerController.Get(), nullptr);
    engine::Animator* animator = gm._zefaPlayerController->_ANIMATOR.Get();
    ASSERT_NE(animator, nullptr);
    // A value outside the signs 0 to 2 that the changer picks, so any change made too early would
    // show.
    animator->SetFloat("HandSignTypeId", 7.0f);
    auto* changer = lw.world->CreateGameObject("Hands")->AddComponent<game::HandPositionChanger>();
    // Twelve seconds, twice the six within which a change must come once input is on, so the quiet
    // is not just a long wait.
    lw.Frames(60 * 12);
    EXPECT_FALSE(changer->closed());
    EXPECT_FLOAT_EQ(animator->GetFloat("HandSignTypeId"), 7.0f);
    gm._playerInput = true;
    ASSERT_TRUE(lw.RunUntil([&] { return changer->closed(); }, 60 * 6));
    // Closing has to replace the 7 with one of the three signs; which one is left open.
    const float sign = animator->GetFloat("HandSignTypeId");
    EXPECT_TRUE(sign == 0.0f || sign == 1.0f || sign == 2.0f);
    EXPECT_TRUE(lw.RunUntil([&] { return !changer->closed(); }, 60 * 6)); // and opens again
}
} // namespace
