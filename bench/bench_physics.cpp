// Physics step cost against the number of colliders, on a runner-like level: a floor, props and
// pickups on it (10% triggers) and a few percent of falling/sliding dynamic bodies.
#include "engine/World.h"
#include "engine/physics/Physics.h"
#include <benchmark/benchmark.h>
#include <random>

using namespace engine;

namespace
{
/// Fills `world` with n colliders over a level `width` x `length` metres; returns the system.
PhysicsSystem& BuildLevel(World& world, int n, float width, float length)
{
    std::mt19937 rng(42);
    std::uniform_real_distribution<float> x(-width / 2, width / 2), z(0.0f, length), size(0.3f, 1.0f),
        unit(0, 1);
    GameObject* floor = world.CreateGameObject("Floor");
    floor->transform()->SetPosition({0, -0.5f, length / 2});
    floor->AddComponent<BoxCollider>()->size = {width, 1, length};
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
    for (int i = 0; i < 30; ++i)
        physics.FixedStep(); // let the bodies land
    return physics;
}

void Report(benchmark::State& state, PhysicsSystem& physics, int n)
{
    state.counters["colliders"] = static_cast<double>(physics.colliderCount());
    state.counters["trigger_pairs"] = static_cast<double>(physics.triggerContactCount());
    state.counters["ns_per_collider"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The level the game's stages look like: about 60 m square, crowding as the count grows.
void BM_PhysicsStepSquareLevel(benchmark::State& state)
{
    World world({});
    const int n = static_cast<int>(state.range(0));
    PhysicsSystem& physics = BuildLevel(world, n, 60.0f, 60.0f);
    for (auto _ : state)
        physics.FixedStep();
    Report(state, physics, n);
}
BENCHMARK(BM_PhysicsStepSquareLevel)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

// A runner track 60 m wide whose length grows with the count (constant crowding).
void BM_PhysicsStepLongTrack(benchmark::State& state)
{
    World world({});
    const int n = static_cast<int>(state.range(0));
    PhysicsSystem& physics = BuildLevel(world, n, 60.0f, 60.0f * static_cast<float>(n) / 1000.0f);
    for (auto _ : state)
        physics.FixedStep();
    Report(state, physics, n);
}
BENCHMARK(BM_PhysicsStepLongTrack)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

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
