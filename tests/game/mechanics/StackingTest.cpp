// Stacking props, the capture zone and block boxes on real worlds (real rigid bodies and triggers).
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "game/mechanics/HousePackController.h"
#include "game/mechanics/SetPositionSTetrisScript.h"
#include "game/mechanics/TetrisBoxGridMain.h"
#include "game/mechanics/TypeChanger.h"
#include "support/GameWorld.h"
#include <gtest/gtest.h>

namespace
{
using testing_support::GameWorld;
using namespace game;

// Checks props, a capture circle, a slot and a block box by running them in small worlds and
// looking at what is shown, filled, moved or re-parented. Props keeps its looks in creation order,
// so that the test table can name the expected one by index. Slot places a block at a chosen
// distance and the test calls the trigger handler itself, while the box test lets falling bodies
// enter a trigger zone. Times are counted in frames, sixty to a second.
struct Props : GameWorld
{
    TypeChanger* changer = nullptr;
    std::vector<engine::GameObject*> looks;
    Props()
    {
        changer = world->CreateGameObject("Prop")->AddComponent<TypeChanger>();
        // The order of this list fixes the indices used in the test table: gold 0, red apple 1,
        // green apple 2, orange 3, then the barbells blue 4, green 5, orange 6, purple 7 and red
        // 8. A new look put in the middle would shift every later number.
        for (auto* field : {&changer->gold, &changer->appleRed, &changer->appleGreen, &changer->orange,
                            &changer->barbellBlue, &changer->barbellGreen, &changer->barbellOrange,
                            &changer->barbellPurple, &changer->barbellRed})
        {
            looks.push_back(world->CreateGameObject("Look"));
            *field = looks.back();
        }
        // The weights follow the nine fields and so take indices 9 to 11.
        for (int i = 0; i < 3; ++i)
        {
            looks.push_back(world->CreateGameObject("Weight"));
            changer->weightTypes.emplace_back(looks.back());
        }
    }
    std::vector<engine::GameObject*> Shown() const
    {
        std::vector<engine::GameObject*> out;
        for (auto* l : looks)
            if (l->activeSelf()) out.push_back(l);
        return out;
    }
};

TEST(TypeChanger, ShowsExactlyTheLookItsTypesNameAndNoneForARandomStacking)
{
    struct Case
    {
        StackingType stacking;
        FruitType fruit;
        WeightType weight;
        BarbellType barbell;
        int expected; // index into the looks, -1 any one of `among`, -2 none
        std::vector<int> among;
    };
    // The stacking type decides which of the other types counts. AboveWood shows gold (0) although
    // the fruit says orange, and ByHanging with Type3 gives 9 + 2 = 11. The unused columns are
    // just filled in.
    const Case cases[] = {
        {StackingType::IntoBasket, FruitType::Orange, WeightType::Type1, BarbellType::Blue, 3, {}},
        {StackingType::IntoBasket, FruitType::Mixed, WeightType::Type1, BarbellType::Blue, -1, {1, 2, 3}},
        {StackingType::AboveWood, FruitType::Orange, WeightType::Type1, BarbellType::Blue, 0, {}},
        {StackingType::Barbell, FruitType::Orange, WeightType::Type1, BarbellType::Red, 8, {}},
        {StackingType::Barbell, FruitType::Orange, WeightType::Type1, BarbellType::Purple, 7, {}},
        {StackingType::ByHanging, FruitType::Orange, WeightType::Type3, BarbellType::Blue, 11, {}},
        {StackingType::ByHanging, FruitType::Orange, WeightType::Random, BarbellType::Blue, -1, {9, 10, 11}},
        {StackingType::Random, FruitType::Mixed, WeightType::Random, BarbellType::Mixed, -2, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.stacking) * 100 + static_cast<int>(c.fruit) * 10 +
                     static_cast<int>(c.barbell));
        // Each case gets its own prop, so a look switched on by one case cannot be counted in the
        // next.
        Props p;
        p.changer->Setup(c.stacking, c.fruit, c.weight, c.barbell);
        const auto shown = p.Shown();
        if (c.expected == -2)
        {
            EXPECT_TRUE(shown.empty());
            continue;
        }
        // This has to stop the test on failure, because shown[0] is read right after it.
        ASSERT_EQ(shown.size(), 1u);
        if (c.expected >= 0)
            EXPECT_EQ(shown[0], p.looks[static_cast<std::size_t>(c.expected)]);
        else
        {
            bool inSet = false;
            // For a mixed or random type any look of the group is right, so the test asks only
            // whether the one shown belongs to it.
            for (int i : c.among)
                inSet |= shown[0] == p.looks[static_cast<std::size_t>(i)];
            EXPECT_TRUE(inSet);
        }
    }
}

TEST(HousePackController, TheCircleFillsInNineSecondsAndStartsAgainOnTheSameFrameWhileTheTagAlternates)
{
    GameWorld g;
    engine::GameObject* go = g.world->CreateGameObject("House");
    auto* house = go->AddComponent<HousePackController>();
    auto* circle = g.world->CreateGameObject("Circle")->AddComponent<engine::Image>();
    house->houseCircleInList.emplace_back(circle);
    auto* tag = g.world->CreateGameObject("Tag")->AddComponent<engine::TextMesh3D>();
    house->modular3DText = tag;
    house->priceText = "$100";
    house->weaponText = "SWORD";
    g.Frames(1);
    EXPECT_EQ(tag->text, "$100");
    EXPECT_FLOAT_EQ(circle->fillAmount, 0.0f);
    // Five seconds are long enough for the tag to have changed from the price to the weapon.
    g.Frames(300);
    EXPECT_EQ(tag->text, "SWORD");
    EXPECT_FLOAT_EQ(house->fillRate, 0.0f); // nobody entered yet

    // Set by hand in place of somebody walking into the zone; from here on the circle fills.
    house->captured = true;
    // 40 degrees per second: 360 after 9 s (540 frames). The circle counts as full within 1%, so it
    // restarts a tenth of a second early; the frame that fills it also empties it.
    float highest = 0.0f;
    int refilledAt = -1;
    // fillRate is 0 before the loop as well, but the check comes after a frame has moved it on, so
    // the first 0 seen is the restart. The limit of 560 leaves 20 frames to spare beyond the
    // nominal 540.
    for (int f = 1; f <= 560 && refilledAt < 0; ++f)
    {
        g.Frames(1);
        highest = std::max(highest, circle->fillAmount);
        if (house->fillRate == 0.0f) refilledAt = f;
    }
    // One percent of 360 degrees is 3.6, which takes 0.09 s or about five frames at 40 degrees a
    // second. The restart is thus due near frame 535, inside the tolerance of 6. If it never came,
    // the -1 would fail here.
    EXPECT_NEAR(refilledAt, 540, 6);
    // The image is drawn before the rate is reset, so for this one frame the rate is 0 while the
    // circle still looks full.
    EXPECT_NEAR(circle->fillAmount, 1.0f, 0.01f); // shown full on the frame it restarts
    g.Frames(1);
    // After one more frame the circle stands at 40 / 60 = 0.67 degrees, or about 0.002 of the full
    // turn.
    EXPECT_LT(circle->fillAmount, 0.01f);
}

/// A slot 10 wide and a block at world x `x` that touches it.
struct Slot : GameWorld
{
    SetPositionSTetrisScript* slot = nullptr;
    engine::GameObject* block = nullptr;
    explicit Slot(float x)
    {
        engine::GameObject* s = world->CreateGameObject("Slot");
        auto* box = s->AddComponent<engine::BoxCollider>();
        box->size = {10, 1, 1};
        box->isTrigger = true;
        slot = s->AddComponent<SetPositionSTetrisScript>();
        slot->yuvaCollider = box;
        block = world->CreateGameObject("Block");
        block->transform()->SetPosition({x, 2, 3});
        slot->tetrisBlock = block->transform();
        // Lets the slot finish its set-up before a test calls the trigger handler.
        Frames(1);
    }
};

TEST(SetPositionSTetrisScript, ABlockAtNineStartsNoTweenAndOneAtEightTheLastTwo)
{
    Slot far(9.0f);
    auto& tweens = far.world->GetSystem<engine::TweenSystem>();
    // Tweens are counted against this starting number, so any that already run in the world do not
    // matter.
    const std::size_t before = tweens.activeCount();
    // The handler is called directly with the slot's own collider; the block it works on is the
    // one set in tetrisBlock.
    far.slot->OnTriggerEnter(*far.slot->yuvaCollider);
    EXPECT_EQ(tweens.activeCount(), before);

    Slot near(8.0f);
    auto& nearTweens = near.world->GetSystem<engine::TweenSystem>();
    const std::size_t base = nearTweens.activeCount();
    near.slot->OnTriggerEnter(*near.slot->yuvaCollider);
    EXPECT_EQ(nearTweens.activeCount(), base + 2);
    // One second and a frame, by which time both tweens have arrived.
    near.Frames(61);
    // The later tween (offset 1) runs after the earlier one every frame, so it has the last word.
    EXPECT_NEAR(near.block->transform()->localPosition().x, 10.0f - 1.0f, 1e-3f);
    EXPECT_NEAR(near.block->transform()->localPosition().y, 2.0f, 1e-3f); // the height is the body's
}

TEST(TetrisBoxGridMain, ADroppedUntaggedBlockBecomesPartOfTheBoxAndATaggedOneDoesNot)
{
    GameWorld g;
    engine::World& w = *g.world;
    engine::GameObject* box = w.CreateGameObject("Box");
    box->transform()->SetPosition({0, 0, 0});
    auto* zone = box->AddComponent<engine::BoxCollider>();
    // The zone reaches 1.5 to each side and 1 up from the box's centre. Blocks dropped from height
    // 4 at x -0.6 and 0.6 therefore start outside it and fall in from above.
    zone->size = {3, 2, 3};
    zone->isTrigger = true;
    box->AddComponent<TetrisBoxGridMain>();
    w.CreateGameObject("Slot0", box->transform());
    // The blocks differ only in name, tag and x, so the tag is what decides which one is taken in.
    // At 0.5 wide they span 0.35 to 0.85 on either side of the middle and do not touch while
    // falling straight down.
    auto drop = [&](const char* name, const char* tag, float x)
    {
        engine::GameObject* b = w.CreateGameObject(name);
        b->tag = tag;
        b->transform()->SetPosition({x, 4, 0});
        b->AddComponent<engine::BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
        b->AddComponent<engine::Rigidbody>();
        return b;
    };
    engine::GameObject* block = drop("Block", "Untagged", -0.6f);
    engine::GameObject* player = drop("Runner", "Player", 0.6f);
    // Taken before any frame has run, as the height to compare with after the fall.
    const glm::vec3 fallen = block->transform()->position();
    g.Frames(90); // they fall into the box under gravity
    EXPECT_EQ(block->transform()->parent(), box->transform());
    EXPECT_EQ(player->transform()->parent(), nullptr);
    // The block has a new parent by now, so its height is compared in world space, where the
    // change of parent does not affect the measure.
    EXPECT_LT(block->transform()->position().y, fallen.y); // it kept falling, in world space
}
} // namespace
