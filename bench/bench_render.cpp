// Render cost per frame of level 1 in play with SDL's software renderer at 540 x 960 (aim: under 8 ms),
// and the splash with its text.
#include "engine/DateTime.h"
#include "engine/PreferenceStore.h"
#include "engine/World.h"
#include "game/GameTypes.h"
#include "sdl/Offscreen.h"
#include <benchmark/benchmark.h>
#include <memory>

namespace
{
std::unique_ptr<engine::World> WorldAt(const char* scene, int frames)
{
    game::RegisterGameTypes();
    auto world = std::make_unique<engine::World>(engine::WorldConfig{ZEFA_CONTENT_DIR, 1});
    world->services.prefs = std::make_shared<engine::MemoryPreferenceStore>();
    world->services.clock = std::make_shared<engine::SystemClock>();
    world->LoadSceneNow(scene);
    for (int i = 0; i < frames; ++i) world->Step(1.0f / 60.0f);
    return world;
}

void Render(benchmark::State& state, const char* scene, int frames)
{
    auto world = WorldAt(scene, frames);
    sdlfront::OffscreenTarget target(540, 960);
    if (!target.ok())
    {
        state.SkipWithError(target.error().c_str());
        return;
    }
    target.Draw(*world); // fonts and texts are made once
    for (auto _ : state) target.Draw(*world);
    state.counters["triangles"] = static_cast<double>(target.scene().stats().triangles);
}

void BM_RenderLevel1(benchmark::State& state) { Render(state, "Level", 180); }
void BM_RenderSplash(benchmark::State& state) { Render(state, "Splash", 30); }
BENCHMARK(BM_RenderLevel1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderSplash)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
