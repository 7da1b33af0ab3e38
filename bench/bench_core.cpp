// Engine core costs: per-frame component updates, timed sequences, template instantiation.
#include "core/CoroutineScheduler.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace engine;

namespace
{
// The hook does next to nothing, so the time measured is mostly the world's walk to it.
struct Spinner : Component
{
    float angle = 0.0f;
    void Update() override { angle += 0.5f; }
};

struct Marker : Component
{
    int32_t value = 0;
};

// The world's per-frame walk of Update hooks, measured per component call.
void BM_UpdateHooks(benchmark::State& state)
{
    World world({});
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) world.CreateGameObject("S")->AddComponent<Spinner>();
    world.Step(0.016f);
    for (auto _ : state) world.Step(0.016f);
    state.SetItemsProcessed(state.iterations() * n);
    // The library multiplies n by the passes, divides by the time and inverts the result: 10,000
    // updates in 50 us read as 5 ns each.
    state.counters["ns_per_update"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateHooks)->Arg(10000);

struct Sequencer : Component
{
    int ticks = 0;
    // Never finishes by itself, so a started sequence lasts until its owner goes. All sequences of
    // one component add to the same count.
    Routine Tick()
    {
        for (;;)
        {
            ++ticks;
            co_await NextFrame();
        }
    }
};

// Starting sequences up to their first wait; the object that owns them, and their end when it goes,
// are made and destroyed outside the timing.
void BM_StartSequences(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    World world({});
    for (auto _ : state)
    {
        state.PauseTiming();
        auto* s = world.CreateGameObject("S")->AddComponent<Sequencer>();
        state.ResumeTiming();
        for (int i = 0; i < n; ++i) s->StartCoroutine(s->Tick());
        benchmark::DoNotOptimize(s->ticks);
        state.PauseTiming();
        // Ends the n sequences with their owner; otherwise each pass would leave 10,000 more in
        // the world.
        world.DestroyImmediate(s->gameObject());
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_StartSequences)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ResumeSequences(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    World world({});
    auto* s = world.CreateGameObject("S")->AddComponent<Sequencer>();
    // Started once, outside the timing. None of them finishes, so each step has the same n to
    // resume.
    for (int i = 0; i < n; ++i) s->StartCoroutine(s->Tick());
    for (auto _ : state) world.Step(0.016f);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ResumeSequences)->Arg(10000)->Unit(benchmark::kMicrosecond);

std::filesystem::path ThousandObjectContent()
{
    // The process id keeps two runs at once from writing to, or deleting, each other's directory.
    const auto root = std::filesystem::temp_directory_path() / ("zefa-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "templates");
    std::ofstream out(root / "templates" / "Thousand.json");
    out << "{\"root\": {\"name\": \"Root\", \"children\": [";
    // 999 children and the root make the 1000 objects the caller counts per pass; a comma goes
    // before each child but the first.
    for (int i = 0; i < 999; ++i)
        out << (i ? "," : "") << "{\"name\": \"O" << i << "\", \"position\": [" << i << ", 0, 1],"
            << "\"components\": [{\"type\": \"BenchMarker\", \"fields\": {\"value\": " << i << "}}]}";
    out << "]}}";
    // The stream closes as the function returns, so the file is complete when the caller loads it.
    return root;
}

void BM_InstantiateTemplate(benchmark::State& state)
{
    // The library may call this function several times while it settles the number of passes, and
    // the registry outlives each call; the flag keeps the type from being registered again.
    static bool registered = false;
    if (!registered) Registry().Component<Marker>("BenchMarker").Field("value", &Marker::value);
    registered = true;
    const auto root = ThousandObjectContent();
    World world({root, 1});
    world.Instantiate("Thousand"); // the first call reads and checks the file
    for (auto _ : state)
    {
        GameObject* go = world.Instantiate("Thousand");
        state.PauseTiming();
        world.DestroyImmediate(go);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_InstantiateTemplate)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
