// Per-frame cost of the animators: many of them on 3-state controllers (idle, walk, attack)
// switching by a parameter and exit time, with events that reach a receiver.
#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/Content.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "game/GameTypes.h"

#include <algorithm>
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

// The zombie clips' events that take no argument; a bench receiver takes them and does nothing.
constexpr const char* kZombieEventOps[] = {
    "CheckCloserEnemy", "CalculatePathToPlayerFollow",
    "EatPlayer",        "Hit",
    "HitEnd",           "AttackState",
    "EatCollider",      "Eat",
    "StandingState",
};

// Stands in for the zombie's controller: the operations its clips' events call, doing nothing, so the
// crowd pays for the event dispatch as in a level.

class ZombieEventSink : public Component
{
  public:
    void Slot(std::string) {}
    void Op() {}
};

// A crowd from content: runners on the player's controller (the run paced by its speed, the hands
// layer over it) and zombies on theirs (running, with their events), each animator sampling its clips
// and writing its bones every frame. Target: 50 characters under 0.5 ms a frame.
void BM_CharacterCrowdFrame(benchmark::State& state)
{
    RegisterEngineTypes();
    game::RegisterGameTypes();
    if (!Registry().Find("BenchZombieEventSink"))
    {
        auto b = Registry().Component<ZombieEventSink>("BenchZombieEventSink");
        for (const char* op : {"SetIdleAnimations", "SetWalkAnimations", "SetRunAnimations"})
            b.Op(op, &ZombieEventSink::Slot);
        for (const char* op : kZombieEventOps)
            b.Op(op, &ZombieEventSink::Op);
    }
    World world({ZEFA_CONTENT_DIR, 1});
    auto player = world.content().LoadAsset<AnimatorController>("Animations/Player");
    for (int i = 0; i < state.range(0); ++i)
    {
        const bool zombie = i % 2 == 1;
        GameObject* go = world.Instantiate(zombie ? "Characters/Zombie" : "Characters/Runner");
        go->transform()->SetPosition({static_cast<float>(i % 10), 0.0f, static_cast<float>(i / 10)});
        Animator* a = go->GetComponent<Animator>();
        if (zombie)
            go->AddComponent<ZombieEventSink>();
        else
        {
            a = go->AddComponent<Animator>();
            a->controller = player;
            a->Rebind();
        }
        a->SetFloat("MoveSpeed", 1.0f);
        a->SetTrigger("Run");
        a->Advance(0.037f * static_cast<float>(i)); // out of step, as a crowd is
    }
    for (auto _ : state)
        world.Step(1.0f / 60.0f);
    state.counters["characters"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_CharacterCrowdFrame)->Arg(50)->Unit(benchmark::kMicrosecond);

// Plays a running zombie's clips the way its controller does: each cycle of the run picks one of two
// variants for the next.
class ZombieRunVariants : public Component
{
  public:
    std::vector<std::shared_ptr<AnimationClip>> runs;
    int picks = 0;
    void SetRunAnimations(std::string state)
    {
        GetComponent<Animator>()->OverrideClip(state, runs[static_cast<std::size_t>(picks++ % 2)]);
    }
    void Op() {}
};

// The animation share of a crowd frame: a thousand zombies running, out of step, each sampling its
// clip and writing its bones; nothing else of the world runs. Between frames every bone's world pose is
// read, as the renderer does, so each frame's writes find their bones clean. Target: under 0.8 ms.
void BM_ZombieAnimators(benchmark::State& state)
{
    RegisterEngineTypes();
    game::RegisterGameTypes();
    if (!Registry().Find("BenchZombieRunVariants"))
    {
        auto b = Registry().Component<ZombieRunVariants>("BenchZombieRunVariants");
        b.Op("SetRunAnimations", &ZombieRunVariants::SetRunAnimations);
        for (const char* op : {"SetIdleAnimations", "SetWalkAnimations"})
            b.Op(op, &ZombieRunVariants::SetRunAnimations);
        for (const char* op : kZombieEventOps)
            b.Op(op, &ZombieRunVariants::Op);
    }
    World world({ZEFA_CONTENT_DIR, 1});
    const std::vector<std::shared_ptr<AnimationClip>> runs = {
        world.content().LoadAsset<AnimationClip>("Animations/Clips/Zombie/Run0"),
        world.content().LoadAsset<AnimationClip>("Animations/Clips/Zombie/Run1")};
    std::vector<Transform*> bones;
    for (int i = 0; i < state.range(0); ++i)
    {
        GameObject* go = world.Instantiate("Characters/Zombie");
        go->transform()->SetPosition({static_cast<float>(i % 30), 0.0f, static_cast<float>(i / 30)});
        go->AddComponent<ZombieRunVariants>()->runs = runs;
        Animator* a = go->GetComponent<Animator>();
        a->SetFloat("MoveSpeed", 1.0f);
        a->SetTrigger("Run");
        a->Advance(0.037f * static_cast<float>(i));
        std::vector<Transform*> own; // the bones the run keys, once each
        for (const ClipCurve& c : runs[0]->curves)
            if (Transform* bone = a->BoundBone(c.bone);
                bone && std::find(own.begin(), own.end(), bone) == own.end())
                own.push_back(bone);
        bones.insert(bones.end(), own.begin(), own.end());
    }
    world.Step(1.0f / 60.0f); // sets the frame time the animators read
    AnimatorSystem& animators = world.GetSystem<AnimatorSystem>();
    for (auto _ : state)
    {
        animators.AfterUpdate();
        state.PauseTiming();
        for (Transform* bone : bones)
            benchmark::DoNotOptimize(bone->localToWorldMatrix());
        state.ResumeTiming();
    }
    state.counters["bones"] = static_cast<double>(bones.size());
    state.counters["ns_per_bone"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(bones.size()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ZombieAnimators)->Arg(1000)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
