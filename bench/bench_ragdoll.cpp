// One frame of one fixed step with one humanoid ragdoll on a ground: pinned while its character
// runs, tumbling unpinned, or kinematic. The muscles, the physics step and the mapping together.
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/Physics.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include <benchmark/benchmark.h>

using namespace engine;

namespace
{
struct BoneSpec
{
    const char* name;
    const char* parent;
    glm::vec3 local;
};

constexpr BoneSpec kSkeleton[] = {
    {"Pelvis", nullptr, {0, 1.0f, 0}},
    {"Spine", "Pelvis", {0, 0.1f, 0}},
    {"Chest", "Spine", {0, 0.2f, 0}},
    {"Head", "Chest", {0, 0.25f, 0}},
    {"LeftUpperArm", "Chest", {-0.18f, 0.15f, 0}},
    {"LeftLowerArm", "LeftUpperArm", {0, -0.28f, 0}},
    {"LeftHand", "LeftLowerArm", {0, -0.26f, 0}},
    {"RightUpperArm", "Chest", {0.18f, 0.15f, 0}},
    {"RightLowerArm", "RightUpperArm", {0, -0.28f, 0}},
    {"RightHand", "RightLowerArm", {0, -0.26f, 0}},
    {"LeftUpperLeg", "Pelvis", {-0.1f, -0.05f, 0}},
    {"LeftLowerLeg", "LeftUpperLeg", {0, -0.43f, 0}},
    {"LeftFoot", "LeftLowerLeg", {0, -0.44f, 0}},
    {"RightUpperLeg", "Pelvis", {0.1f, -0.05f, 0}},
    {"RightLowerLeg", "RightUpperLeg", {0, -0.43f, 0}},
    {"RightFoot", "RightLowerLeg", {0, -0.44f, 0}},
};

ActiveRagdoll* BuildRunner(World& world, RagdollMode mode)
{
    world.MakeCurrent();
    world.time.fixedDeltaTime = 0.02f;
    GameObject* ground = world.CreateGameObject("Ground");
    ground->transform()->SetPosition({0, -0.5f, 50});
    ground->AddComponent<BoxCollider>()->size = {12, 1, 200};
    GameObject* character = world.CreateGameObject("Runner");
    for (const BoneSpec& b : kSkeleton)
    {
        Transform* parent = character->transform();
        if (b.parent)
            for (Transform* t : character->GetComponentsInChildren<Transform>(true))
                if (t->gameObject()->name == b.parent) parent = t;
        world.CreateGameObject(b.name, parent)->transform()->SetLocalPosition(b.local);
    }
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
        if (root->position().z > 90.0f) root->SetPosition({0, 0, 0});
        world.Step(0.02f);
    }
}
BENCHMARK(BM_RagdollStepPinnedRunning);

void BM_RagdollStepTumbling(benchmark::State& state)
{
    World world({ZEFA_CONTENT_DIR, 1});
    ActiveRagdoll* ragdoll = BuildRunner(world, RagdollMode::Active);
    ragdoll->Kill();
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
