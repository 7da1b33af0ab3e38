// The state hash a replay takes every 60 frames, on a level in play: it must stay a small part of one
// frame's 2 ms budget (target: under 0.2 ms).
#include "StateTrail.h"
#include "engine/Content.h"
#include "engine/DateTime.h"
#include "engine/PreferenceStore.h"
#include "engine/World.h"
#include "engine/audio/AudioBackend.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Haptics.h"
#include "game/GameTypes.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace
{
void BM_StateHashOfALevelInPlay(benchmark::State& state)
{
    game::RegisterGameTypes();
    engine::World world({ZEFA_CONTENT_DIR, 1});
    world.services.prefs = std::make_shared<engine::MemoryPreferenceStore>();
    world.services.clock = std::make_shared<engine::FixedClock>(std::chrono::system_clock::time_point{});
    world.services.audio = std::make_shared<engine::RecordingAudioBackend>();
    world.services.haptics = std::make_shared<engine::RecordingHaptics>();
    world.services.analytics = std::make_shared<engine::RecordingAnalytics>();
    if (!world.LoadSceneNow(world.content().project().firstScene))
    {
        state.SkipWithError("the first scene does not load");
        return;
    }
    // Through the splash into the first level.
    for (int f = 0; f < 300; ++f)
        world.Step(1.0f / 60.0f);
    for (auto _ : state)
        benchmark::DoNotOptimize(app::StateHash(world));
    state.counters["objects"] = static_cast<double>(world.objectCount());
    state.SetLabel("target: under 0.2 ms");
}
} // namespace

BENCHMARK(BM_StateHashOfALevelInPlay)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
