// Scene dressing on real worlds: placement of the opponent and audience, drifting, lights, the dissolve
// sweep, the material and gradient pickers, and the line worker's persistent root.
#include "engine/World.h"
#include "engine/render/Light.h"
#include "engine/render/ShapeRenderer.h"
#include "game/boot/ZefaPrefab.h"
#include "game/mechanics/DissolveObject.h"
#include "game/mechanics/LightScript.h"
#include "game/mechanics/LineWorker.h"
#include "game/mechanics/Liner.h"
#include "game/mechanics/MaterialChanger.h"
#include "game/mechanics/PlacementManager.h"
#include "game/mechanics/PresetChanger.h"
#include "support/GameWorld.h"
#include <gtest/gtest.h>
#include <set>

namespace
{
using testing_support::GameWorld;
using namespace game;

// Sets up each dressing component in a small world, runs frames and reads back positions, lights
// and materials. Stands fills in all places and fans before its single frame, because that frame
// already does the first placement. Where a component draws at random, the tests check what must
// hold for any draw, such as a range, a set of spots or a longest dark spell, and not one exact
// result. Cases that depend on first-frame set-up get a new world each, so that set-up runs again.
struct Stands : GameWorld
{
    PlacementManager* placement = nullptr;
    explicit Stands(int audienceCount)
    {
        placement = world->CreateGameObject("Placement")->AddComponent<PlacementManager>();
        placement->audienceCount = audienceCount;
        for (int i = 0; i < 4; ++i)
        {
            engine::GameObject* spot = world->CreateGameObject("Spot" + std::to_string(i));
            // The spots stand at x 10, 20, 30 and 40. None is at 0, where the fans are created, so
            // a fan still at 0 was never placed.
            spot->transform()->SetPosition({static_cast<float>(i + 1) * 10.0f, 0, 0});
            placement->places.emplace_back(spot);
            placement->audiences.emplace_back(world->CreateGameObject("Fan" + std::to_string(i)));
        }
        placement->opponent = world->CreateGameObject("Opponent");
        placement->opponentPlace = world->CreateGameObject("OpponentSpot");
        placement->opponentPlace->transform()->SetPosition({0, 0, 7});
        placement->opponentPlace->transform()->SetRotation(glm::quat(glm::radians(glm::vec3(0, 180, 0))));
        // Placement happens on this frame without a call to SetPreset; the test with no audience
        // relies on that to find the opponent in position.
        Frames(1);
    }
    float XOf(int fan) const
    {
        return placement->audiences[static_cast<std::size_t>(fan)]->transform()->position().x;
    }
};

TEST(PlacementManager, ThreeFansTakeTheFirstThreeSpotsOnceEachAndNoneLeavesOnlyTheOpponentPlaced)
{
    std::set<std::vector<float>> orders;
    for (uint64_t seed = 1; seed <= 6; ++seed)
    {
        Stands s(3);
        // The constructor's frame has already placed the fans once, so the seed is set now and
        // SetPreset is called to draw again from it.
        s.world->random.Seed(seed);
        s.placement->SetPreset();
        const std::vector<float> xs = {s.XOf(0), s.XOf(1), s.XOf(2)};
        // Comparing as sets ignores the order but still catches a shared spot: 10, 10, 30 would
        // shrink to {10, 30} and fail.
        EXPECT_EQ(std::set<float>(xs.begin(), xs.end()), (std::set<float>{10, 20, 30}));
        // With a count of three the fourth fan is left at its starting point, although a fourth
        // spot is free.
        EXPECT_FLOAT_EQ(s.XOf(3), 0.0f);
        orders.insert(xs);
    }
    EXPECT_GT(orders.size(), 1u); // the order is drawn, not fixed

    Stands none(0);
    EXPECT_EQ(none.placement->opponent->transform()->position(), glm::vec3(0, 0, 7));
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(none.XOf(i), 0.0f);
}

TEST(Liner, DriftsToTheWorldsLeftAtItsSpeed)
{
    GameWorld g;
    auto* liner = g.world->CreateGameObject("Cloud")->AddComponent<Liner>();
    g.Frames(61);
    // One second of drift gives -0.7. The tolerance of 0.02 leaves room for the extra frame, which
    // is worth about 0.012.
    EXPECT_NEAR(liner->transform()->position().x, -0.7f, 0.02f);
}

TEST(LightScript, ADarkBlinkingLightComesBackWithinAFewTenthsAndAFlameStaysAroundItsIntensity)
{
    GameWorld g;
    engine::GameObject* lamp = g.world->CreateGameObject("Lamp");
    auto* light = lamp->AddComponent<engine::Light>();
    light->intensity = 2.0f;
    auto* script = lamp->AddComponent<LightScript>();
    script->blink = true;
    g.Frames(40);
    int darkFrames = 0, longestDark = 0, run = 0;
    for (int f = 0; f < 60 * 20; ++f)
    {
        g.Frames(1);
        // Counts dark frames in a row and drops to 0 as soon as the light is on: dark, dark, lit,
        // dark gives 1, 2, 0, 1, so the longest spell is 2.
        run = light->enabled() ? 0 : run + 1;
        darkFrames += !light->enabled();
        longestDark = std::max(longestDark, run);
    }
    EXPECT_GT(darkFrames, 0);
    EXPECT_LT(longestDark, 60 * 2); // back on average after 0.2 s; two seconds dark would be 2^-20

    script->blink = false;
    script->flame = true;
    for (int i = 0; i < 50; ++i)
    {
        // Called directly, with no frames in between. Fifty calls staying within 1 of the starting
        // intensity of 2 show that each flicker is taken around that base; steps added to the last
        // value could wander out of the range.
        script->FlameLight();
        EXPECT_GE(light->intensity, 1.0f);
        EXPECT_LE(light->intensity, 3.0f);
    }
}

TEST(DissolveObject, SweepsTheCutOffAroundTheObjectOverEightSeconds)
{
    GameWorld g;
    engine::GameObject* statue = g.world->CreateGameObject("Statue");
    statue->transform()->SetPosition({0, 3, 0});
    auto* renderer = statue->AddComponent<engine::ShapeRenderer>();
    auto* dissolve = statue->AddComponent<DissolveObject>();
    dissolve->objectHeight = 2.0f;
    // The bounds start the wrong way round so that the first sample replaces both.
    float lo = 1e9f, hi = -1e9f;
    // 480 frames are the full eight seconds, enough for the sweep to reach both of its ends.
    for (int f = 0; f < 8 * 60; ++f)
    {
        g.Frames(1);
        // A missing property would read as 0 and pull the low bound under 2, so the checks below
        // also prove that the component writes it.
        const float h = renderer->InstanceMaterial().GetFloat("_CutoffHeight", 0.0f);
        lo = std::min(lo, h);
        hi = std::max(hi, h);
    }
    // The sweep is centred on the object's world height of 3 and reaches half of objectHeight to
    // each side: 3 - 1 = 2 at the bottom, 3 + 1 = 4 at the top.
    EXPECT_NEAR(lo, 2.0f, 0.01f);
    EXPECT_NEAR(hi, 4.0f, 0.01f);
    EXPECT_FLOAT_EQ(renderer->InstanceMaterial().GetFloat("_NoiseStrength", 0.0f), 0.25f);
}

TEST(MaterialChanger, WithoutARendererItGivesTheMaterialToTheSecondChild)
{
    GameWorld g;
    engine::GameObject* holder = g.world->CreateGameObject("Holder");
    auto* first =
        g.world->CreateGameObject("First", holder->transform())->AddComponent<engine::ShapeRenderer>();
    auto* second =
        g.world->CreateGameObject("Second", holder->transform())->AddComponent<engine::ShapeRenderer>();
    // The holder has no renderer of its own, which is what sends the changer to its children.
    auto* changer = holder->AddComponent<MaterialChanger>();
    changer->materials = {std::make_shared<engine::Material>(), std::make_shared<engine::Material>()};
    changer->materialId = 1;
    g.Frames(1);
    EXPECT_EQ(second->material, changer->materials[1]);
    EXPECT_EQ(first->material, nullptr);
}

TEST(PresetChanger, KeepsAValidChoiceAndDrawsForARandomOrInvalidOne)
{
    struct Case
    {
        bool active, random;
        int chosen;
        bool keeps;
    };
    // Three gradients make 0 to 2 valid. So 1 is kept, 5 and -1 are replaced, and 1 with the
    // random flag is drawn anew. The last case keeps even 9, because an inactive changer leaves
    // the choice alone.
    for (const Case c :
         {Case{true, false, 1, true}, Case{true, false, 5, false}, Case{true, false, -1, false},
          Case{true, true, 1, false}, Case{false, true, 9, true}})
    {
        SCOPED_TRACE(c.chosen);
        GameWorld g;
        auto* p = g.world->CreateGameObject("Sky")->AddComponent<PresetChanger>();
        p->isGradientActive = c.active;
        p->isGradientRandom = c.random;
        p->choosenGradientId = c.chosen;
        p->gradients.resize(3);
        g.Frames(1);
        if (c.keeps)
            EXPECT_EQ(p->choosenGradientId, c.chosen);
        else
        {
            // A draw can land on the old number again, so only the range is checked and not that
            // the choice changed.
            EXPECT_GE(p->choosenGradientId, 0);
            EXPECT_LT(p->choosenGradientId, 3);
        }
    }
}

TEST(LineWorker, MakesNoSecondPersistentRootWhenOneIsThere)
{
    GameWorld g;
    // The root has to be in the world before the worker's first frame, when the worker looks for
    // one.
    ASSERT_NE(g.world->Instantiate("ZefaPrefab"), nullptr);
    g.Frames(1);
    ZefaPrefab* root = g.world->FindObjectOfType<ZefaPrefab>(true);
    auto* worker = g.world->CreateGameObject("Worker")->AddComponent<LineWorker>();
    g.Frames(1);
    const auto roots = g.world->FindObjectsOfType<ZefaPrefab>(true).size();
    EXPECT_EQ(roots, 1u);
    // The worker must hold the root that was already there, not merely some root.
    EXPECT_EQ(worker->_zefaPrefab.Get(), root);

    GameWorld empty;
    auto* alone = empty.world->CreateGameObject("Worker")->AddComponent<LineWorker>();
    empty.Frames(1);
    EXPECT_NE(alone->_zefaPrefab.Get(), nullptr); // without one it brings the root in
}
} // namespace
