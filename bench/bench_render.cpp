// Render cost per frame with the OpenGL ES 3 renderer headless (EGL surfaceless; llvmpipe on servers) at
// 540 x 960, GPU work included: level 1 in play (aim: under 8 ms), the splash with its text and sprites,
// and a crowd of 2,000 shapes with 500 particles.
#include "engine/DateTime.h"
#include "engine/PreferenceStore.h"
#include "engine/World.h"
#include "engine/camera/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/ShapeRenderer.h"
#include "game/GameTypes.h"
#include "sdl/Offscreen.h"
#include <benchmark/benchmark.h>
#include <memory>

namespace
{
// Common base of the worlds drawn here. Preferences are kept in memory, so a run neither reads nor
// changes a save on disk.
std::unique_ptr<engine::World> NewWorld()
{
    game::RegisterGameTypes();
    auto world = std::make_unique<engine::World>(engine::WorldConfig{ZEFA_CONTENT_DIR, 1});
    world->services.prefs = std::make_shared<engine::MemoryPreferenceStore>();
    world->services.clock = std::make_shared<engine::SystemClock>();
    // Twice the 540 x 960 of the target in Render on both sides, so the layout and the picture
    // share the same 9:16 shape.
    world->input.screenWidth = 1080.0f;
    world->input.screenHeight = 1920.0f;
    return world;
}

// Loads a scene and plays it for the given number of frames at 60 per second before anything is
// drawn: 180 frames are three seconds of play, 30 are half a second.
std::unique_ptr<engine::World> WorldAt(const char* scene, int frames)
{
    auto world = NewWorld();
    world->LoadSceneNow(scene);
    for (int i = 0; i < frames; ++i)
        world->Step(1.0f / 60.0f);
    return world;
}

/// 2,000 shapes of every kind on a 50 x 40 grid in front of a camera, a sun, and 500 live particles.
std::unique_ptr<engine::World> CrowdWorld()
{
    auto world = NewWorld();
    engine::World& w = *world;
    engine::GameObject* cam = w.CreateGameObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0.0f, 14.0f, -12.0f});
    cam->transform()->SetEulerAngles({30.0f, 0.0f, 0.0f});
    cam->AddComponent<engine::Camera>();
    engine::GameObject* sun = w.CreateGameObject("Sun");
    sun->transform()->SetEulerAngles({50.0f, -30.0f, 0.0f});
    sun->AddComponent<engine::Light>()->intensity = 1.3f;
    // The loop below picks from this list with i % 7, so the 7 must change along with the number
    // of entries.
    const engine::ShapeType kinds[] = {engine::ShapeType::Box,        engine::ShapeType::Sphere,
                                       engine::ShapeType::Capsule,    engine::ShapeType::Cylinder,
                                       engine::ShapeType::RoundedBox, engine::ShapeType::Cone,
                                       engine::ShapeType::Torus};
    for (int i = 0; i < 2000; ++i)
    {
        engine::GameObject* go = w.CreateGameObject("Shape" + std::to_string(i));
        // The remainder gives the column and the integer division the row. Shape 1234 is in column
        // 34 and row 24, so it stands at x = 9, z = 36.
        go->transform()->SetPosition(
            {static_cast<float>(i % 50) - 25.0f, 0.5f, static_cast<float>(i / 50) * 1.5f});
        auto* s = go->AddComponent<engine::ShapeRenderer>();
        s->shape = kinds[i % 7];
        s->size = glm::vec3(0.6f);
        // Red takes three values (0.3, 0.65, 1.0) and blue four (0.9, 0.8, 0.7, 0.6), so the
        // colours repeat every 12 shapes. Shape 5 gets red 1.0 and blue 0.8.
        s->color = {0.3f + 0.7f * static_cast<float>(i % 3) / 2.0f, 0.5f,
                    0.9f - 0.3f * static_cast<float>(i % 4) / 3.0f, 1.0f};
    }
    engine::GameObject* fx = w.CreateGameObject("Confetti");
    fx->transform()->SetPosition({0.0f, 2.0f, 12.0f});
    auto* p = fx->AddComponent<engine::ParticleEffect>();
    // One burst fills the effect to its limit, and with no further emission and a lifetime of 100
    // seconds the count holds at 500 through the half second of steps below. A short lifetime
    // would let particles die before the drawing starts.
    p->burstCount = 500;
    p->maxParticles = 500;
    p->startLifetime = 100.0f;
    p->startSpeed = 4.0f;
    p->startSize = 0.25f;
    p->coneAngle = 120.0f;
    p->emissionRate = 0.0f;
    p->startColor = {1.0f, 0.8f, 0.2f, 1.0f};
    p->Play();
    for (int i = 0; i < 30; ++i)
        w.Step(1.0f / 60.0f);
    return world;
}

// Times drawing alone: the world is not stepped in the loop, so every iteration draws the same
// moment of the scene. The world must therefore be played to the wanted state before it is passed
// in.
void Render(benchmark::State& state, engine::World& world)
{
    sdlfront::OffscreenTarget target(540, 960);
    if (!target.ok())
    {
        // Without a working target there is nothing to measure, so the benchmark is reported as
        // failed with the target's own message instead of a time.
        state.SkipWithError(target.error().c_str());
        return;
    }
    target.Draw(world); // programs, fonts, sprites and texts are made once
    for (auto _ : state)
        target.Draw(world);
    const sdlfront::DrawStats& s = target.scene().stats();
    // Plain counters, reported as they stand and not divided by time or iterations. They tell
    // whether two runs drew the same amount of work.
    state.counters["shapes"] = static_cast<double>(s.shapes);
    state.counters["triangles"] = static_cast<double>(s.triangles);
    state.counters["particles"] = static_cast<double>(s.particles);
}

void BM_RenderLevel1(benchmark::State& state)
{
    auto world = WorldAt("Level", 180);
    Render(state, *world);
}
void BM_RenderSplash(benchmark::State& state)
{
    auto world = WorldAt("Splash", 30);
    Render(state, *world);
}
void BM_Render2000ShapesAnd500Particles(benchmark::State& state)
{
    auto world = CrowdWorld();
    Render(state, *world);
}
BENCHMARK(BM_RenderLevel1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderSplash)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Render2000ShapesAnd500Particles)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
