// A standing humanoid (the shared bone names, 1.8 m, facing +z) with an active ragdoll and a puppet
// behaviour, on a solid ground, in a world with the game's layers.
#pragma once
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/ActiveRagdoll.h"

#include "support/TestSkeleton.h"
#include <gtest/gtest.h>

namespace ragdoll_test
{
using namespace engine;

class Humanoid
{
  public:
    World world{{ZEFA_CONTENT_DIR, 1}};
    GameObject* character = nullptr;
    ActiveRagdoll* ragdoll = nullptr;
    PuppetBehaviour* puppet = nullptr;
    int lostBalance = 0;
    int gotUp = 0;

    explicit Humanoid(RagdollMode mode = RagdollMode::Active, glm::vec3 at = {0, 0, 0})
    {
        world.MakeCurrent();
        world.time.fixedDeltaTime = 0.02f;
        GameObject* ground = world.CreateGameObject("Ground");
        ground->layer = LayerMask::NameToLayer("Ground");
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->size = {30, 1, 30};

        character = world.CreateGameObject("Runner");
        character->layer = LayerMask::NameToLayer("Player");
        character->transform()->SetPosition(at);
        testing_support::AddTestSkeleton(world, *character);
        // The ragdoll reads its settings before it builds, as content sets fields before Awake.
        character->SetActive(false);
        ragdoll = character->AddComponent<ActiveRagdoll>();
        ragdoll->mode = mode;
        puppet = character->AddComponent<PuppetBehaviour>();
        puppet->onLoseBalance.AddListener([this] { ++lostBalance; });
        puppet->onGetUp.AddListener([this] { ++gotUp; });
        character->SetActive(true);
    }

    Transform* Bone(const std::string& name) const
    {
        std::vector<Transform*> open{character->transform()};
        while (!open.empty())
        {
            Transform* t = open.back();
            open.pop_back();
            if (t->gameObject()->name == name) return t;
            open.insert(open.end(), t->children().begin(), t->children().end());
        }
        return nullptr;
    }
    Muscle& M(const std::string& name) { return *ragdoll->GetMuscle(name); }
    Transform& Body(const std::string& name) { return *M(name).bone(); }

    void Run(float seconds)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.02f)
            world.Step(0.02f);
    }
    /// Lowest point of any body's collider.
    float LowestBody() const
    {
        float low = 1e9f;
        for (const Muscle& m : ragdoll->muscles)
            for (Collider* c : m.bone()->gameObject()->GetComponents<Collider>())
                low = std::min(low, c->bounds().min().y);
        return low;
    }
};
} // namespace ragdoll_test
