// Building the render list of a level-sized scene: 2,000 shapes (a share off screen), lights and particles.
#include "engine/World.h"
#include "engine/camera/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderList.h"
#include "engine/render/ShapeRenderer.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace
{
// A world made ready in the constructor, shared by the three benchmarks. The camera pointer refers
// to a component inside the world, so it is good for as long as this object lives.
struct Scene
{
    engine::World world{{"", 42}};
    engine::Camera* camera = nullptr;

    explicit Scene(int shapes, int effects)
    {
        auto* cam = world.CreateGameObject("Camera");
        cam->transform()->SetPosition({0, 6, -10});
        cam->transform()->SetEulerAngles({20, 0, 0});
        camera = cam->AddComponent<engine::Camera>();
        auto material = std::make_shared<engine::Material>();
        auto* level = world.CreateGameObject("Level");
        for (int i = 0; i < shapes; ++i)
        {
            // A path of objects ahead of the camera and to both sides; many fall outside the view.
            auto* go = world.CreateGameObject("Shape", level->transform());
            // Rows of 40, 1.5 apart, from x = -30 to 28.5, with 2 between rows. Shape 85 is column
            // 5 of row 2: x = -22.5, z = 4. With 2,000 shapes there are 50 rows, the last at z =
            // 98.
            const float x = static_cast<float>((i % 40) - 20) * 1.5f;
            const float z = static_cast<float>(i / 40) * 2.0f;
            go->transform()->SetPosition({x, 0, z});
            auto* r = go->AddComponent<engine::ShapeRenderer>();
            // Casts 0 to 4 straight to the enum, so the mix of shapes depends on the order of
            // ShapeType.
            r->shape = static_cast<engine::ShapeType>(i % 5);
            // Two shapes in three share one material and the rest are given none, so the list is
            // built from both kinds.
            if (i % 3 != 0) r->material = material;
        }
        for (int i = 0; i < 4; ++i)
            world.CreateGameObject("Light")->AddComponent<engine::Light>();
        for (int i = 0; i < effects; ++i)
        {
            auto* fx = world.CreateGameObject("Fx");
            fx->transform()->SetPosition({0, 0, static_cast<float>(i) * 5.0f});
            auto* e = fx->AddComponent<engine::ParticleEffect>();
            e->loop = true;
            e->emissionRate = 100.0f;
        }
        // One second of play before any timing, in which an effect emitting 100 a second has time
        // to build up its particles.
        for (int i = 0; i < 60; ++i)
            world.Step(1.0f / 60.0f);
    }
};

void BM_BuildRenderList(benchmark::State& state)
{
    Scene scene(static_cast<int>(state.range(0)), 0);
    // Kept outside the loop and passed in again each time, as a caller drawing frame after frame
    // would, so its storage can be reused.
    engine::RenderList list;
    for (auto _ : state)
    {
        engine::BuildRenderList(scene.world, *scene.camera, list);
        benchmark::DoNotOptimize(list.shapes.data());
    }
    state.counters["drawn"] = static_cast<double>(list.shapes.size());
    // Counts the shapes in the scene, not those in the list, so the rate includes the work of
    // rejecting shapes out of view.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildRenderList)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The same 2,000 shapes plus ten effects. Nothing is stepped while timing, so the particles stand
// still and the extra time over BM_BuildRenderList is theirs.
void BM_BuildRenderListWithParticles(benchmark::State& state)
{
    Scene scene(2000, 10);
    engine::RenderList list;
    for (auto _ : state)
    {
        engine::BuildRenderList(scene.world, *scene.camera, list);
        benchmark::DoNotOptimize(list.particles.data());
    }
    state.counters["particles"] = static_cast<double>(list.particles.size());
}
BENCHMARK(BM_BuildRenderListWithParticles)->Unit(benchmark::kMicrosecond);

// Here the step itself is timed, with no shapes in the scene. The effects loop, so they go on
// emitting however long the run lasts.
void BM_SimulateParticles(benchmark::State& state)
{
    Scene scene(0, 10);
    for (auto _ : state)
        scene.world.Step(1.0f / 60.0f);
}
BENCHMARK(BM_SimulateParticles)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
