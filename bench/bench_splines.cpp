// Cost of spline followers per frame on a 200 m winding Catmull-Rom path, by the number of followers.
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/spline/SplineComputer.h"
#include "engine/spline/SplineFollower.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
// 21 points about 10 m apart along z, weaving side to side and up and down: about 200 m.
engine::SplineComputer* MakePath(engine::World& world)
{
    auto* s = world.CreateGameObject("Path")->AddComponent<engine::SplineComputer>();
    for (int i = 0; i <= 20; ++i)
        s->points.emplace_back(3.0f * std::sin(0.7f * static_cast<float>(i)),
                               std::sin(0.3f * static_cast<float>(i)), 9.8f * static_cast<float>(i));
    engine::SplineTrigger gate;
    gate.percent = 0.5;
    s->triggers.push_back(gate);
    return s;
}

void BM_SplineFollowersFrame(benchmark::State& state)
{
    engine::World world({{}, 1});
    engine::SplineComputer* path = MakePath(world);
    const int followers = static_cast<int>(state.range(0));
    const bool chained = state.range(1) != 0;
    engine::SplineFollower* previous = nullptr;
    for (int i = 0; i < followers; ++i)
    {
        auto* f = world.CreateGameObject("Runner")->AddComponent<engine::SplineFollower>();
        f->spline = path;
        f->followSpeed = 4.0f + 0.002f * static_cast<float>(i);
        f->wrapMode = engine::SplineWrapMode::PingPong;
        f->startPercent = static_cast<double>(i) / followers;
        f->motion.offset = {0.5f, 0.0f};
        // Chained: every tenth runner leads the nine behind it, 0.8 m apart.
        if (chained && i % 10 != 0)
        {
            f->chainLeader = previous;
            f->chainOffset = 0.8f;
        }
        previous = f;
    }
    world.Step(1.0f / 60.0f); // starts and the path table
    state.counters["length_m"] = path->CalculateLength();
    for (auto _ : state)
        world.Step(1.0f / 60.0f);
    // Seconds per follower and frame, printed with its unit (ns).
    state.counters["ns_per_follower"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * followers,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SplineFollowersFrame)
    ->ArgsProduct({{100, 1000, 10000}, {0, 1}})
    ->ArgNames({"followers", "chained"})
    ->Unit(benchmark::kMicrosecond);

void BM_SplineEvaluate(benchmark::State& state)
{
    engine::World world({{}, 1});
    engine::SplineComputer* path = MakePath(world);
    double p = 0.0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(path->Evaluate(p));
        p += 0.000731;
        if (p > 1.0) p -= 1.0;
    }
}
BENCHMARK(BM_SplineEvaluate);

void BM_SplineProject(benchmark::State& state)
{
    engine::World world({{}, 1});
    engine::SplineComputer* path = MakePath(world);
    float z = 0.0f;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(path->Project({1.0f, 0.5f, z}));
        z = z > 190.0f ? 0.0f : z + 0.37f;
    }
}
BENCHMARK(BM_SplineProject);
} // namespace

BENCHMARK_MAIN();
