// Physics step cost against the number of colliders, on a runner-like level: a floor, props and
// pickups on it (10% triggers) and 2% dynamic bodies. "Falling" times the two seconds after the
// bodies are dropped (every body awake); the other runs time the level once they have settled.
#include "engine/World.h"
#include "engine/physics/Physics.h"
#include <benchmark/benchmark.h>
#include <chrono>
#include <random>

using namespace engine;

namespace
{
/// Floor beyond the props on every side: more than a body thrown at 3 m/s slides before it rests.
constexpr float kFloorMargin = 30.0f;

/// Fills `world` with n colliders over a level `width` x `length` metres and steps it `warmUp` times;
/// returns the system.
PhysicsSystem& BuildLevel(World& world, int n, float width, float length, int warmUp = 30)
{
    std::mt19937 rng(42);
    std::uniform_real_distribution<float> x(-width / 2, width / 2), z(0.0f, length), size(0.3f, 1.0f),
        unit(0, 1);
    // The floor reaches well past the props, so no body slides off an edge and falls for ever.
    GameObject* floor = world.CreateGameObject("Floor");
    floor->transform()->SetPosition({0, -0.5f, length / 2});
    floor->AddComponent<BoxCollider>()->size = {width + 2 * kFloorMargin, 1, length + 2 * kFloorMargin};
    for (int i = 1; i < n; ++i)
    {
        const bool dynamic = i % 50 == 0; // 2% dynamic bodies
        const bool trigger = !dynamic && i % 10 == 1;
        GameObject* go = world.CreateGameObject("Prop");
        const float s = size(rng);
        go->transform()->SetPosition({x(rng), dynamic ? 1.0f + 2.0f * unit(rng) : s / 2, z(rng)});
        Collider* c = nullptr;
        const float kind = unit(rng);
        if (kind < 0.5f)
        {
            auto* box = go->AddComponent<BoxCollider>();
            box->size = glm::vec3(s);
            c = box;
        }
        else if (kind < 0.8f)
        {
            auto* sphere = go->AddComponent<SphereCollider>();
            sphere->radius = s / 2;
            c = sphere;
        }
        else
        {
            auto* capsule = go->AddComponent<CapsuleCollider>();
            capsule->radius = s / 4;
            capsule->height = s;
            c = capsule;
        }
        c->isTrigger = trigger;
        if (dynamic)
        {
            auto* rb = go->AddComponent<Rigidbody>();
            rb->velocity = {0, 0, 3.0f * unit(rng)};
            rb->constraints = RigidbodyConstraints::FreezeRotation;
        }
    }
    PhysicsSystem& physics = world.GetSystem<PhysicsSystem>();
    for (int i = 0; i < warmUp; ++i)
        physics.FixedStep(); // let the bodies land
    return physics;
}

void Report(benchmark::State& state, PhysicsSystem& physics, int n)
{
    state.counters["colliders"] = static_cast<double>(physics.colliderCount());
    state.counters["trigger_pairs"] = static_cast<double>(physics.triggerContactCount());
    state.counters["touching"] = static_cast<double>(physics.collisionContactCount());
    state.counters["ns_per_collider"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The level the game's stages look like: about 60 m square, crowding as the count grows.
float SquareLength(int)
{
    return 60.0f;
}
// A runner track 60 m wide whose length grows with the count (constant crowding).
float TrackLength(int n)
{
    return 60.0f * static_cast<float>(n) / 1000.0f;
}

// Settled: 5 s after the drop the bodies rest (most asleep), as most of a level does in play.
template <float (*Length)(int)> void BM_Step(benchmark::State& state)
{
    World world({});
    const int n = static_cast<int>(state.range(0));
    PhysicsSystem& physics = BuildLevel(world, n, 60.0f, Length(n), 300);
    for (auto _ : state)
        physics.FixedStep();
    Report(state, physics, n);
}

// Falling: the same two seconds after the drop at every size, each run timing the same steps.
template <float (*Length)(int)> void BM_StepFalling(benchmark::State& state)
{
    World world({});
    const int n = static_cast<int>(state.range(0));
    PhysicsSystem& physics = BuildLevel(world, n, 60.0f, Length(n));
    for (auto _ : state)
        physics.FixedStep();
    Report(state, physics, n);
}

void BM_PhysicsStepSquareLevel(benchmark::State& state)
{
    BM_Step<SquareLength>(state);
}
void BM_PhysicsStepLongTrack(benchmark::State& state)
{
    BM_Step<TrackLength>(state);
}
void BM_PhysicsStepFallingSquareLevel(benchmark::State& state)
{
    BM_StepFalling<SquareLength>(state);
}
void BM_PhysicsStepFallingLongTrack(benchmark::State& state)
{
    BM_StepFalling<TrackLength>(state);
}
// Every row runs at the three sizes; a falling row times the same 120 steps at each.
void Sizes(benchmark::internal::Benchmark* b)
{
    b->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);
}
void FallingSizes(benchmark::internal::Benchmark* b)
{
    Sizes(b);
    b->Iterations(120);
}
BENCHMARK(BM_PhysicsStepSquareLevel)->Apply(Sizes);
BENCHMARK(BM_PhysicsStepLongTrack)->Apply(Sizes);
BENCHMARK(BM_PhysicsStepFallingSquareLevel)->Apply(FallingSizes);
BENCHMARK(BM_PhysicsStepFallingLongTrack)->Apply(FallingSizes);

// The broadphase's own share of the same steps as the rows above: each iteration is one whole step
// of the same level, and its time is the seconds that step spent in the broadphase (the moving
// objects' boxes, the tree's updates and the pair search with our pair filter, in both collision
// passes). step_us is the mean whole step of the same run, bp_share the broadphase's part of it.
void TimeBroadphase(benchmark::State& state, PhysicsSystem& physics)
{
    using Clock = std::chrono::steady_clock;
    physics.timeBroadphase = true;
    double stepSeconds = 0, broadphaseSeconds = 0, pairs = 0;
    for (auto _ : state)
    {
        const Clock::time_point t0 = Clock::now();
        physics.FixedStep();
        stepSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
        const PhysicsStepStats stats = physics.stepStats();
        state.SetIterationTime(stats.broadphaseSeconds);
        broadphaseSeconds += stats.broadphaseSeconds;
        pairs += static_cast<double>(stats.broadphasePairs);
    }
    const PhysicsStepStats stats = physics.stepStats();
    const double steps = static_cast<double>(state.iterations());
    state.counters["colliders"] = static_cast<double>(physics.colliderCount());
    state.counters["bp_pairs"] = pairs / steps; // mean over the timed steps
    state.counters["touching"] = static_cast<double>(stats.touchingPairs);
    state.counters["trigger_pairs"] = static_cast<double>(stats.triggerPairs);
    state.counters["awake"] = static_cast<double>(stats.awakeBodies);
    state.counters["bodies"] = static_cast<double>(stats.bodies);
    state.counters["step_us"] = stepSeconds / steps * 1e6;
    state.counters["bp_share"] = stepSeconds > 0 ? broadphaseSeconds / stepSeconds : 0;
}

template <float (*Length)(int), int WarmUp> void BM_Broadphase(benchmark::State& state)
{
    World world({});
    const int n = static_cast<int>(state.range(0));
    PhysicsSystem& physics = BuildLevel(world, n, 60.0f, Length(n), WarmUp);
    TimeBroadphase(state, physics);
}

void BM_BroadphaseSquareLevel(benchmark::State& state)
{
    BM_Broadphase<SquareLength, 300>(state);
}
void BM_BroadphaseLongTrack(benchmark::State& state)
{
    BM_Broadphase<TrackLength, 300>(state);
}
void BM_BroadphaseFallingSquareLevel(benchmark::State& state)
{
    BM_Broadphase<SquareLength, 30>(state);
}
void BM_BroadphaseFallingLongTrack(benchmark::State& state)
{
    BM_Broadphase<TrackLength, 30>(state);
}
BENCHMARK(BM_BroadphaseSquareLevel)->Apply(Sizes)->UseManualTime();
BENCHMARK(BM_BroadphaseLongTrack)->Apply(Sizes)->UseManualTime();
BENCHMARK(BM_BroadphaseFallingSquareLevel)->Apply(FallingSizes)->UseManualTime();
BENCHMARK(BM_BroadphaseFallingLongTrack)->Apply(FallingSizes)->UseManualTime();

// A frame's worth of queries on the crowded level: ground probes and forward rays.
void BM_PhysicsRaycast(benchmark::State& state)
{
    World world({});
    PhysicsSystem& physics = BuildLevel(world, 10000, 60.0f, 60.0f);
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> x(-30.0f, 30.0f), z(0.0f, 60.0f);
    for (auto _ : state)
    {
        const glm::vec3 o(x(rng), 2.0f, z(rng));
        benchmark::DoNotOptimize(physics.Raycast(o, {0, -1, 0}, 5.0f));
        benchmark::DoNotOptimize(physics.Raycast(o, {0, 0, 1}, 20.0f));
    }
}
BENCHMARK(BM_PhysicsRaycast)->Unit(benchmark::kNanosecond);
} // namespace

BENCHMARK_MAIN();
