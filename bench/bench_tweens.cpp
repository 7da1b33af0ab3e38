// Cost of the tweens' phase by the number of running move tweens, per frame and per tween.
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/tween/Tween.h"

#include <benchmark/benchmark.h>

namespace
{
// Yoyo forever, so every tween keeps running for as long as the benchmark does.
void MakeTweens(engine::World& world, int64_t count)
{
    for (int64_t i = 0; i < count; ++i)
    {
        engine::Transform* t = world.CreateGameObject("Mover")->transform();
        engine::Tweens(world)
            .Move(t, glm::vec3(static_cast<float>(i % 100), 1.0f, 5.0f),
                  0.5f + 0.001f * static_cast<float>(i % 500))
            .SetEase(engine::Ease::OutQuad)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
}

// Seconds per tween and frame, printed with its unit (ns).
void SetPerTween(benchmark::State& state)
{
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The whole frame: World::Step with nothing but the tweens to do.
void BM_WorldStepWithMoveTweens(benchmark::State& state)
{
    engine::World world({{}, 1});
    MakeTweens(world, state.range(0));
    for (auto _ : state)
        world.Step(1.0f / 60.0f);
    SetPerTween(state);
}
BENCHMARK(BM_WorldStepWithMoveTweens)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMicrosecond);

// The tween system's tick alone.
void BM_TweenSystemAdvance(benchmark::State& state)
{
    engine::World world({{}, 1});
    MakeTweens(world, state.range(0));
    engine::TweenSystem& tweens = engine::Tweens(world);
    for (auto _ : state)
        tweens.Advance(1.0f / 60.0f, 1.0f / 60.0f);
    SetPerTween(state);
}
BENCHMARK(BM_TweenSystemAdvance)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
