// UI hit testing cost: raycasts and full pointer frames over a screen of 500 elements.
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
using namespace engine;

/// 10 panels in rows, each holding 49 buttons in a 7 x 7 grid: 500 graphics, three levels deep.
std::unique_ptr<World> MakeScreen()
{
    auto world = std::make_unique<World>(WorldConfig{{}, 1});
    GameObject* root = world->CreateGameObject("Canvas");
    root->AddComponent<Canvas>();
    for (int p = 0; p < 10; ++p)
    {
        GameObject* panel = world->CreateGameObject("Panel", root->transform());
        UIRect* pr = panel->AddComponent<UIRect>();
        // Panel p takes a tenth of the height across the full width: p = 3 spans 0.3 to 0.4. The
        // zero sizeDelta adds nothing to the anchored area, so the panels meet without
        // overlapping.
        pr->anchorMin = {0.0f, p / 10.0f};
        pr->anchorMax = {1.0f, (p + 1) / 10.0f};
        pr->sizeDelta = {0, 0};
        panel->AddComponent<Image>();
        for (int i = 0; i < 49; ++i)
        {
            GameObject* b = world->CreateGameObject("Button", panel->transform());
            UIRect* r = b->AddComponent<UIRect>();
            // Both anchors sit on the centre of the grid cell, so sizeDelta alone sets the
            // button's size. The integer division i / 7 is the row: button 10 is column 3 of row
            // 1, at (0.5, 0.214).
            r->anchorMin = r->anchorMax = {(i % 7 + 0.5f) / 7.0f, (i / 7 + 0.5f) / 7.0f};
            r->sizeDelta = {140, 25};
            b->AddComponent<Image>();
            b->AddComponent<Button>();
        }
    }
    return world;
}

// A fixed scatter of 64 points within 1080 x 1920, the same in every run so that results compare.
// Point 10 is (1370 % 1080, 3110 % 1920) = (290, 1190).
std::vector<glm::vec2> Points()
{
    std::vector<glm::vec2> pts;
    for (int i = 0; i < 64; ++i) pts.push_back({(i * 137) % 1080, (i * 311) % 1920});
    return pts;
}

void BM_Raycast500(benchmark::State& state)
{
    auto world = MakeScreen();
    UISystem& ui = world->GetSystem<UISystem>();
    const auto pts = Points();
    std::size_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(ui.Raycast(pts[i++ % pts.size()]));
    }
}
BENCHMARK(BM_Raycast500);

// One iteration is a whole tap, a frame with the press and a frame with the release, so the
// reported time covers two steps of the world.
void BM_TapFrame500(benchmark::State& state)
{
    auto world = MakeScreen();
    world->GetSystem<UISystem>();
    const auto pts = Points();
    std::size_t i = 0;
    for (auto _ : state)
    {
        const glm::vec2 p = pts[i++ % pts.size()];
        world->input.BeginFrame();
        world->input.TouchDown(0, p);
        world->Step(1.0f / 60.0f);
        world->input.BeginFrame();
        // The same finger and the same point as the press, so the release ends that touch and the
        // next iteration can press again.
        world->input.TouchUp(0, p);
        world->Step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_TapFrame500);
} // namespace

BENCHMARK_MAIN();
