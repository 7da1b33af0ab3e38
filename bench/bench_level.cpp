// Level flow costs: the start sequence of level 1 and the mean frame while it plays its winning replay.
#include "engine/PreferenceStore.h"
#include "engine/Replay.h"
#include "engine/World.h"
#include "game/GameTypes.h"
#include "game/level/GameManager.h"
#include <benchmark/benchmark.h>
#include <filesystem>

namespace
{
std::unique_ptr<engine::World> NewWorld()
{
    game::RegisterGameTypes();
    auto w = std::make_unique<engine::World>(engine::WorldConfig{ZEFA_CONTENT_DIR, 1});
    w->services.prefs = std::make_shared<engine::MemoryPreferenceStore>();
    return w;
}

// From the orchestrator's "01-" to "59-": the scene's first frame, in which the start sequence runs.
void BM_LevelStartSequence(benchmark::State& state)
{
    auto w = NewWorld();
    w->LoadSceneNow("Level");
    w->Step(1.0f / 60.0f); // templates read and checked once, as on a device after the first level
    for (auto _ : state)
    {
        state.PauseTiming();
        w->LoadSceneNow("Level");
        state.ResumeTiming();
        w->Step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_LevelStartSequence)->Unit(benchmark::kMicrosecond);

void BM_LevelFrameWhilePlaying(benchmark::State& state)
{
    engine::Replay replay;
    std::string error;
    engine::LoadReplayFile((std::filesystem::path(ZEFA_CONTENT_DIR) / "replays" / "Lv1-win.replay").string(), replay, error);
    int64_t frames = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto w = NewWorld();
        w->LoadSceneNow("Level");
        engine::ReplayPlayer player(replay);
        state.ResumeTiming();
        for (int64_t f = 1; f <= player.lastFrame(); ++f)
        {
            player.Feed(*w, f);
            w->Step(replay.frameTime);
        }
        frames += player.lastFrame();
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
    state.counters["us_per_frame"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_LevelFrameWhilePlaying)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
