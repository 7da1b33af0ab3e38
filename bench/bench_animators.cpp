// Per-frame cost of the animators: many of them on 3-state controllers (idle, walk, attack)
// switching by a parameter and exit time, with events that reach a receiver.
#include "engine/Animator.h"
#include "engine/Content.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "game/GameTypes.h"

#include <benchmark/benchmark.h>

namespace
{
using namespace engine;

class StepCounter : public Component
{
  public:
    int steps = 0;
    void Footstep() { ++steps; }
};

std::shared_ptr<AnimatorController> ThreeStates()
{
    auto c = std::make_shared<AnimatorController>();
    c->parameters.push_back({"speed", AnimParamType::Float});
    c->parameters.push_back({"attack", AnimParamType::Trigger});
    AnimLayer layer;
    layer.defaultState = "Idle";
    AnimState idle, walk, attack;
    idle.name = "Idle";
    idle.loop = true;
    idle.length = 2.0f;
    idle.transitions.push_back({"Walk", {{"speed", ConditionMode::Greater, 0.1f}}, false, 1.0f, 0.0f});
    walk.name = "Walk";
    walk.loop = true;
    walk.length = 0.8f;
    walk.events = {{0.0f, "Footstep"}, {0.4f, "Footstep"}};
    walk.transitions.push_back({"Idle", {{"speed", ConditionMode::Less, 0.1f}}, false, 1.0f, 0.0f});
    attack.name = "Attack";
    attack.length = 0.6f;
    attack.transitions.push_back({"Walk", {}, true, 1.0f, 0.1f});
    layer.states = {idle, walk, attack};
    layer.anyState.push_back({"Attack", {{"attack", ConditionMode::If, 0.0f}}, false, 1.0f, 0.0f});
    c->layers.push_back(layer);
    return c;
}

void BM_AnimatorsFrame(benchmark::State& state)
{
    RegisterEngineTypes();
    if (!Registry().Find("BenchStepCounter"))
        Registry().Component<StepCounter>("BenchStepCounter").Op("Footstep", &StepCounter::Footstep);
    World world({"", 1});
    auto controller = ThreeStates();
    std::vector<Animator*> animators;
    for (int i = 0; i < state.range(0); ++i)
    {
        GameObject* go = world.CreateGameObject("Zombie");
        go->AddComponent<StepCounter>();
        auto* a = go->AddComponent<Animator>();
        a->controller = controller;
        a->Rebind();
        a->SetFloat("speed", i % 3 == 0 ? 0.0f : 1.0f);
        animators.push_back(a);
    }
    int64_t frame = 0;
    for (auto _ : state)
    {
        // A few animators change their mind each frame, as a crowd of zombies would.
        Animator* a = animators[static_cast<std::size_t>(frame % state.range(0))];
        if (frame % 7 == 0)
            a->SetTrigger("attack");
        else
            a->SetFloat("speed", frame % 2 ? 1.0f : 0.0f);
        world.Step(1.0f / 60.0f);
        ++frame;
    }
    state.counters["animators"] = static_cast<double>(state.range(0));
    state.counters["ns_per_animator"] =
        benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AnimatorsFrame)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMicrosecond);

// A crowd of characters from content, runners and zombies, each animator sampling its clips and writing its
// sixteen bones every frame. Target: 50 under 0.5 ms.
void BM_CharacterCrowdFrame(benchmark::State& state)
{
    RegisterEngineTypes();
    game::RegisterGameTypes();
    World world({ZEFA_CONTENT_DIR, 1});
    auto run = world.content().LoadAsset<AnimatorController>("Animations/Showcase/RunnerRun");
    for (int i = 0; i < state.range(0); ++i)
    {
        GameObject* go = world.Instantiate(i % 2 ? "Characters/Zombie" : "Characters/Runner");
        go->transform()->SetPosition({static_cast<float>(i % 10), 0.0f, static_cast<float>(i / 10)});
        // Zombies run the runner's cycle here: their own clips call operations of the zombie's controller.
        auto* a = go->GetComponent<Animator>();
        if (!a) a = go->AddComponent<Animator>();
        a->controller = run;
        a->Rebind();
        a->Advance(0.037f * static_cast<float>(i)); // out of step, as a crowd is
    }
    for (auto _ : state)
        world.Step(1.0f / 60.0f);
    state.counters["characters"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_CharacterCrowdFrame)->Arg(50)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
