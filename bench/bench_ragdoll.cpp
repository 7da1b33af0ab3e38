// One frame of one fixed step with one humanoid ragdoll on a ground: pinned while its character
// runs, tumbling unpinned, or kinematic. The muscles, the physics step and the mapping together.
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/Physics.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include "support/TestSkeleton.h"
#include <benchmark/benchmark.h>

using namespace engine;

namespace
{
// Builds the scene shared by the three benchmarks. The returned ragdoll lives in the world, so the
// pointer must not be used after the world is gone.
ActiveRagdoll* BuildRunner(World& world, RagdollMode mode)
{
    world.MakeCurrent();
    world.time.fixedDeltaTime = 0.02f;
    GameObject* ground = world.CreateGameObject("Ground");
    // A box 1 high centred at y = -0.5 has its top at y = 0. Centred at z = 50 and 200 long, it
    // reaches from -50 to 150, which covers the run from 0 to 90.
    ground->transform()->SetPosition({0, -0.5f, 50});
    ground->AddComponent<BoxCollider>()->size = {12, 1, 200};
    GameObject* character = world.CreateGameObject("Runner");
    testing_support::AddTestSkeleton(world, *character);
    // The character stays inactive while the ragdoll is added, so the mode and the state settings
    // are in place before it is activated.
    character->SetActive(false);
    auto* ragdoll = character->AddComponent<ActiveRagdoll>();
    ragdoll->mode = mode;
    ragdoll->stateSettings.enableFreezing = false;
    character->SetActive(true);
    return ragdoll;
}

void BM_RagdollStepPinnedRunning(benchmark::State& state)
{
    World world({ZEFA_CONTENT_DIR, 1});
    ActiveRagdoll* ragdoll = BuildRunner(world, RagdollMode::Active);
    Transform* root = ragdoll->transform();
    for (auto _ : state)
    {
        root->Translate({0, 0, 0.18f}); // 9 m/s
        // At 0.18 m a step the runner covers the 90 m in about 500 steps, then jumps back to the
        // start and stays over the ground however many iterations are run.
        if (root->position().z > 90.0f) root->SetPosition({0, 0, 0});
        // The frame time equals the fixedDeltaTime set in BuildRunner. Change both together, or a
        // frame no longer matches one fixed step.
        world.Step(0.02f);
    }
}
BENCHMARK(BM_RagdollStepPinnedRunning);

void BM_RagdollStepTumbling(benchmark::State& state)
{
    World world({ZEFA_CONTENT_DIR, 1});
    ActiveRagdoll* ragdoll = BuildRunner(world, RagdollMode::Active);
    ragdoll->Kill();
    // Raised before it is tested, so the first throw comes on the 100th step.
    int step = 0;
    for (auto _ : state)
    {
        // Thrown up again every two seconds so it never settles.
        if (++step % 100 == 0)
            for (Muscle& m : ragdoll->muscles)
                m.rigidbody->velocity = {0, 6, 2};
        world.Step(0.02f);
    }
}
BENCHMARK(BM_RagdollStepTumbling);

// Moves the root exactly as the pinned run does, so the two results differ by the ragdoll's mode
// alone.
void BM_RagdollStepKinematic(benchmark::State& state)
{
    World world({ZEFA_CONTENT_DIR, 1});
    ActiveRagdoll* ragdoll = BuildRunner(world, RagdollMode::Kinematic);
    Transform* root = ragdoll->transform();
    for (auto _ : state)
    {
        root->Translate({0, 0, 0.18f});
        if (root->position().z > 90.0f) root->SetPosition({0, 0, 0});
        world.Step(0.02f);
    }
}
BENCHMARK(BM_RagdollStepKinematic);
} // namespace

BENCHMARK_MAIN();
