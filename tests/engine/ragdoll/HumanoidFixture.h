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

#include <gtest/gtest.h>

namespace ragdoll_test
{
using namespace engine;

struct BoneSpec
{
    const char* name;
    const char* parent;
    glm::vec3 local;
};

// Parents before children; the character's left is -x.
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
        for (const BoneSpec& b : kSkeleton)
        {
            Transform* parent = b.parent ? Bone(b.parent) : character->transform();
            GameObject* bone = world.CreateGameObject(b.name, parent);
            bone->transform()->SetLocalPosition(b.local);
        }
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
