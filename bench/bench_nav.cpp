// Navigation costs: baking level 1's drawn ground and each shipped level's navigation surfaces, and
// one crowd update of 100 and 1,000
// agents crossing an open square with pillars (the bar: 1,000 agents within 2 ms a frame).
#include "engine/GameObject.h"
#include "engine/PreferenceStore.h"
#include "engine/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/ShapeRenderer.h"
#include "game/GameTypes.h"
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unordered_map>

namespace
{
constexpr float kDt = 1.0f / 60.0f;

// Level 1 as it ships, baked from every shape it draws (ground, obstacles, signs, finish line and
// the scenery round the road); with "Ground", from its road (the shape on the ground layer) and the
// shapes standing on it.
void BM_NavMeshBuildLevel(benchmark::State& state, const char* groundLayer)
{
    game::RegisterGameTypes();
    engine::World w({ZEFA_CONTENT_DIR, 1});
    w.services.prefs = std::make_shared<engine::MemoryPreferenceStore>();
    engine::GameObject* level = w.Instantiate("Levels/Lv1");
    auto* surface = level->AddComponent<engine::NavMeshSurface>();
    surface->collectShapes = true;
    surface->groundLayer = groundLayer;
    auto& nav = w.GetSystem<engine::NavMeshSystem>();
    for (auto _ : state)
    {
        state.PauseTiming();
        surface->SetEnabled(false);
        surface->SetEnabled(true);
        state.ResumeTiming();
        benchmark::DoNotOptimize(nav.Build());
    }
    if (!nav.Build()) state.SkipWithError("level 1 did not bake");
    state.counters["shapes"] =
        static_cast<double>(level->GetComponentsInChildren<engine::ShapeRenderer>().size());
}
BENCHMARK_CAPTURE(BM_NavMeshBuildLevel, everyShape, "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NavMeshBuildLevel, groundLayer, "Ground")->Unit(benchmark::kMillisecond);

// A shipped level as it is played: baked from the navigation surfaces its content carries.
void BM_NavMeshBuildShipped(benchmark::State& state, const std::string& level)
{
    game::RegisterGameTypes();
    engine::World w({ZEFA_CONTENT_DIR, 1});
    w.services.prefs = std::make_shared<engine::MemoryPreferenceStore>();
    engine::GameObject* root = w.Instantiate(level);
    const std::vector<engine::NavMeshSurface*> surfaces =
        root->GetComponentsInChildren<engine::NavMeshSurface>();
    auto& nav = w.GetSystem<engine::NavMeshSystem>();
    for (auto _ : state)
    {
        state.PauseTiming();
        for (engine::NavMeshSurface* s : surfaces)
        {
            s->SetEnabled(false);
            s->SetEnabled(true);
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(nav.Build());
    }
    if (!nav.Build()) state.SkipWithError("the level did not bake");
    state.counters["surfaces"] = static_cast<double>(surfaces.size());
}

// One row per level template that carries a NavMeshSurface.
const bool kShippedRows = []
{
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(ZEFA_CONTENT_DIR) + "/templates/Levels"))
    {
        std::ifstream file(entry.path());
        const std::string text{std::istreambuf_iterator<char>(file), {}};
        if (text.find("\"NavMeshSurface\"") == std::string::npos) continue;
        const std::string level = "Levels/" + entry.path().stem().string();
        benchmark::RegisterBenchmark(("BM_NavMeshBuildShipped/" + level).c_str(), BM_NavMeshBuildShipped,
                                     level)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

// A 120 m square with a grid of pillars and `count` agents on a grid in one half, each heading for
// the point opposite, so they all meet in the middle: the densest crowd the game can make.
struct Square
{
    engine::World world{{"", 7}};
    std::vector<engine::NavMeshAgent*> agents;
    std::vector<glm::vec3> goals;

    explicit Square(int count)
    {
        engine::GameObject* square = world.CreateGameObject("Square");
        auto box = [&](glm::vec3 at, glm::vec3 size)
        {
            engine::GameObject* b = world.CreateGameObject("Box");
            b->transform()->SetParent(square->transform());
            b->transform()->SetPosition(at);
            b->AddComponent<engine::ShapeRenderer>()->size = size;
        };
        box({0, -0.25f, 0}, {120, 0.5f, 120});
        for (int x = -2; x <= 2; ++x)
            for (int z = -2; z <= 2; ++z)
                box({x * 20.0f, 1, z * 20.0f}, {3, 2, 3});
        square->AddComponent<engine::NavMeshSurface>()->collectShapes = true;
        for (int i = 0; i < count; ++i)
        {
            auto* a = world.CreateGameObject("Agent")->AddComponent<engine::NavMeshAgent>();
            const float x = -55.0f + static_cast<float>(i % 40) * 2.8f;
            const float z = -55.0f + static_cast<float>(i / 40) * 1.6f;
            a->transform()->SetPosition({x, 0, z});
            a->radius = 0.4f;
            a->SetDestination({-x, 0, -z});
            agents.push_back(a);
            goals.push_back({-x, 0, -z});
        }
        world.Step(kDt); // bake and place everyone
    }
};

// One update, from the start of the crossing on; the agents walk back and forth between the sides.
void BM_CrowdUpdate(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    Square square(count);
    auto& nav = square.world.GetSystem<engine::NavMeshSystem>();
    int64_t updates = 0;
    for (auto _ : state)
    {
        nav.AfterUpdate();
        if (++updates % 600 == 0)
        {
            state.PauseTiming();
            for (engine::NavMeshAgent* a : square.agents)
                if (glm::length(a->velocity()) < 0.1f)
                {
                    const glm::vec3 p = a->transform()->position();
                    a->SetDestination({-p.x, 0, -p.z});
                }
            state.ResumeTiming();
        }
    }
    state.counters["agents"] = count;
}
BENCHMARK(BM_CrowdUpdate)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Agent pairs closer than two radii, in a grid of 1 m cells.
int64_t Overlaps(const std::vector<engine::NavMeshAgent*>& agents, float touch)
{
    std::unordered_map<int64_t, std::vector<glm::vec2>> cells;
    auto key = [](int x, int z) { return (static_cast<int64_t>(x) << 32) ^ static_cast<uint32_t>(z); };
    for (const engine::NavMeshAgent* a : agents)
    {
        const glm::vec3 p = a->transform()->position();
        cells[key(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.z)))].push_back(
            {p.x, p.z});
    }
    int64_t pairs = 0;
    for (const engine::NavMeshAgent* a : agents)
    {
        const glm::vec3 p = a->transform()->position();
        const int cx = static_cast<int>(std::floor(p.x)), cz = static_cast<int>(std::floor(p.z));
        for (int dx = -1; dx <= 1; ++dx)
            for (int dz = -1; dz <= 1; ++dz)
                if (auto it = cells.find(key(cx + dx, cz + dz)); it != cells.end())
                    for (glm::vec2 q : it->second)
                        pairs += glm::distance(q, glm::vec2(p.x, p.z)) < touch ? 1 : 0;
    }
    return (pairs - static_cast<int64_t>(agents.size())) / 2; // each pair twice, and everyone with itself
}

// The whole crossing of 1,000 agents (40 s): the mean update per ten seconds (the jam in the middle
// comes after the first ten), the slowest update, and how the crowd looks: pairs pressed closer than
// two radii (summed over every fourth frame) and the agents that got through within a metre.
void BM_CrowdCrossing(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        Square square(1000);
        auto& nav = square.world.GetSystem<engine::NavMeshSystem>();
        double quarter[4] = {}, slowest = 0.0;
        int64_t overlaps = 0;
        constexpr int kFrames = 2400;
        for (int f = 0; f < kFrames; ++f)
        {
            const auto began = std::chrono::steady_clock::now();
            nav.AfterUpdate();
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
            quarter[f * 4 / kFrames] += ms / (kFrames / 4);
            slowest = std::max(slowest, ms);
            if (f % 4 == 0) overlaps += Overlaps(square.agents, 0.79f);
        }
        int through = 0;
        for (std::size_t i = 0; i < square.agents.size(); ++i)
            through +=
                glm::distance(square.agents[i]->transform()->position(), square.goals[i]) < 1.0f ? 1 : 0;
        for (int q = 0; q < 4; ++q)
            state.counters["ms" + std::to_string(q * 10) + "s"] = quarter[q];
        state.counters["slowest_ms"] = slowest;
        state.counters["overlaps"] = static_cast<double>(overlaps);
        state.counters["through"] = through;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CrowdCrossing)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
