// Zombie costs on the shipped zombie level: a frame with 50 zombies chasing the runner (the bar: under
// 1 ms), and a frame of 1,000 zombies chasing on the crowd over an open square (under 4 ms).
#include "engine/Animator.h"
#include "engine/PreferenceStore.h"
#include "engine/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "game/GameTypes.h"
#include "game/enemies/ZombieController.h"
#include "game/enemies/ZombieTrap.h"
#include "game/level/GameManager.h"
#include "game/player/ZefaPlayerController.h"
#include <benchmark/benchmark.h>

namespace
{
constexpr float kDt = 1.0f / 60.0f;

/// "Level" on the zombie level (index 10 of the order), started and with player input on.
std::unique_ptr<engine::World> ZombieLevel()
{
    game::RegisterGameTypes();
    auto w = std::make_unique<engine::World>(engine::WorldConfig{ZEFA_CONTENT_DIR, 1});
    auto prefs = std::make_shared<engine::MemoryPreferenceStore>();
    prefs->SetString("GameDatas", R"({"levelInd": 10})");
    w->services.prefs = prefs;
    w->LoadSceneNow("Level");
    w->Step(kDt);
    w->FindObjectOfType<game::GameManager>()->_playerInput = true;
    // The chase is measured, not the traps: they are taken away.
    for (auto* trap : w->FindObjectsOfType<game::ZombieTrap>())
        trap->gameObject()->SetActive(false);
    return w;
}

/// Adds zombies on a grid until there are `count`; every one sees the runner from anywhere and never
/// reaches it, so all keep chasing.
void Chasers(engine::World& w, int count, float width, float depth, glm::vec3 origin)
{
    auto zombies = w.FindObjectsOfType<game::ZombieController>();
    const int columns = std::max(1, static_cast<int>(width / 1.6f));
    for (int i = static_cast<int>(zombies.size()); i < count; ++i)
    {
        engine::GameObject* z = w.Instantiate("Enemies/Zombie");
        z->transform()->SetPosition(origin +
                                    glm::vec3((i % columns) * 1.6f - width / 2, 0, (i / columns) * 1.6f));
        zombies.push_back(z->GetComponentInChildren<game::ZombieController>());
    }
    for (game::ZombieController* z : zombies)
    {
        z->_targetSeeRange = 1000.0f;
        z->_attackRange = -1.0f;
        z->_zombieMechanismBehaviour = game::ZombieMechanismBehaviour::Follow;
    }
}

/// Pairs of zombies the crowd leaves pressed into each other by more than a quarter of their two radii.
int Overlaps(engine::World& w)
{
    const auto agents = w.FindObjectsOfType<engine::NavMeshAgent>();
    int overlaps = 0;
    for (std::size_t i = 0; i < agents.size(); ++i)
        for (std::size_t j = i + 1; j < agents.size(); ++j)
        {
            const glm::vec3 d = agents[i]->transform()->position() - agents[j]->transform()->position();
            const float reach = (agents[i]->radius + agents[j]->radius) * 0.75f;
            overlaps += d.x * d.x + d.z * d.z < reach * reach ? 1 : 0;
        }
    return overlaps;
}

void RunFrames(benchmark::State& state, engine::World& w, int count)
{
    auto* player = w.FindObjectOfType<game::GameManager>()->_zefaPlayerController.Get();
    if (player->pathFollower) player->pathFollower->follow = false;
    for (int i = 0; i < 30; ++i)
        w.Step(kDt); // everyone has seen the runner and planned a way
    int64_t frames = 0;
    // Zombies out of the camera's view play on without posing their bones: how many were posed.
    const auto& animators = w.GetSystem<engine::AnimatorSystem>();
    double posed = 0.0;
    double overlaps = 0.0;
    int overlapSamples = 0;
    for (auto _ : state)
    {
        // The runner moves between the ends of the road, so the chase never settles.
        if (frames % 240 == 0)
        {
            state.PauseTiming();
            // The crowd's quality, as the chase packs in round the runner before it moves on.
            if (frames > 0)
            {
                overlaps += Overlaps(w);
                ++overlapSamples;
            }
            player->transform()->SetPosition({0, 0, (frames / 240) % 2 == 0 ? 95.0f : 5.0f});
            state.ResumeTiming();
        }
        w.Step(kDt);
        posed += animators.posedCount();
        ++frames;
    }
    int chasing = 0;
    for (auto* z : w.FindObjectsOfType<game::ZombieController>())
        chasing += z->_zombieState == game::ZombieState::Following ? 1 : 0;
    if (chasing < count) state.SkipWithError("not every zombie chased");
    state.counters["zombies"] = count;
    state.counters["posed"] = frames > 0 ? posed / static_cast<double>(frames) : 0.0;
    overlaps += Overlaps(w);
    state.counters["overlaps"] = overlaps / (overlapSamples + 1);
}

void BM_StageWith50ChasingZombies(benchmark::State& state)
{
    auto w = ZombieLevel();
    Chasers(*w, 50, 10.0f, 0.0f, {0, 0, 20});
    RunFrames(state, *w, 50);
}
BENCHMARK(BM_StageWith50ChasingZombies)->Unit(benchmark::kMicrosecond);

void BM_CrowdOf1000Zombies(benchmark::State& state)
{
    auto w = ZombieLevel();
    // An open square beside the road for the crowd to chase across.
    auto* square = w->CreateGameObject("Square")->AddComponent<engine::NavMeshSurface>();
    square->transform()->SetPosition({0, 0, 50});
    square->size = {120.0f, 120.0f};
    Chasers(*w, 1000, 90.0f, 0.0f, {0, 0, -5});
    RunFrames(state, *w, 1000);
}
BENCHMARK(BM_CrowdOf1000Zombies)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
