// A whole headless autoplay of the level order, from the splash to the random level after the last:
// how much faster than real time it runs (target: at least 500 times) and the peak memory of the
// process (target: under 64 MB, read from VmHWM).
#include "Autoplay.h"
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
#include <fstream>
#include <memory>
#include <string>

namespace
{
// Reads the status file word by word until the VmHWM key; its value is in kB, so 51200 gives 50.
// Returns 0 where the file can't be opened or lacks the key, so a 0 means "not measured".
double PeakResidentMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key)
    {
        if (key == "VmHWM:")
        {
            double kb = 0.0;
            status >> kb;
            return kb / 1024.0;
        }
        // Drops the rest of the line, up to 1024 characters, so the next word read is again a key.
        status.ignore(1 << 10, '\n');
    }
    return 0.0;
}

void BM_AutoplayLevelOrder(benchmark::State& state)
{
    game::RegisterGameTypes();
    double simulated = 0.0, wall = 0.0;
    int64_t frames = 0;
    for (auto _ : state)
    {
        // A new world with in-memory preferences for each iteration, so nothing saved by one run
        // reaches the next.
        engine::World world({ZEFA_CONTENT_DIR, 1});
        world.services.prefs = std::make_shared<engine::MemoryPreferenceStore>();
        world.services.clock = std::make_shared<engine::FixedClock>(std::chrono::system_clock::time_point{});
        world.services.audio = std::make_shared<engine::RecordingAudioBackend>();
        world.services.haptics = std::make_shared<engine::RecordingHaptics>();
        world.services.analytics = std::make_shared<engine::RecordingAnalytics>();
        app::Autoplay autoplay(std::string(ZEFA_CONTENT_DIR) + "/replays", 1.0f / 60.0f);
        // Starts after the setup above, so `wall` covers the scene load and the frames but not
        // building the world.
        const auto start = std::chrono::steady_clock::now();
        if (!world.LoadSceneNow(world.content().project().firstScene))
        {
            state.SkipWithError("the first scene does not load");
            return;
        }
        int64_t f = 0;
        // The cap is 36000 / 60 = 600 simulated seconds; an autoplay still not done by then ends
        // in the error below instead of looping for ever.
        for (; f < 36000 && !autoplay.done(); ++f)
        {
            autoplay.BeforeStep(world);
            world.Step(1.0f / 60.0f);
            autoplay.AfterStep(world);
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += world.time.unscaledTime;
        frames += f;
        if (autoplay.failed() || !autoplay.done())
        {
            state.SkipWithError(autoplay.failed() ? autoplay.error().c_str() : "the autoplay did not finish");
            return;
        }
    }
    // A ratio of sums over all iterations: 1200 s simulated in 2 s gives 600.
    state.counters["times_real_time"] = wall > 0.0 ? simulated / wall : 0.0;
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    // The high-water mark belongs to the whole process and covers every iteration so far, not just
    // the last world.
    state.counters["peak_MB"] = PeakResidentMegabytes();
    state.SetLabel("targets: times_real_time >= 500, peak_MB < 64");
}
BENCHMARK(BM_AutoplayLevelOrder)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
