// A bare humanoid skeleton on the shared bone names (1.8 m, facing +z, the character's left at -x), for
// ragdoll tests and benchmarks that need bones without a character's body parts.
#pragma once
#include "engine/GameObject.h"
#include "engine/World.h"
#include <glm/glm.hpp>

namespace testing_support
{
struct BoneSpec
{
    const char* name;
    const char* parent;
    glm::vec3 local;
};

// Parents before children.
inline constexpr BoneSpec kTestSkeleton[] = {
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

/// Hangs the skeleton's bones under `character`.
inline void AddTestSkeleton(engine::World& world, engine::GameObject& character)
{
    for (const BoneSpec& b : kTestSkeleton)
    {
        engine::Transform* parent = character.transform();
        if (b.parent)
            for (engine::Transform* t : character.GetComponentsInChildren<engine::Transform>(true))
                if (t->gameObject()->name == b.parent) parent = t;
        world.CreateGameObject(b.name, parent)->transform()->SetLocalPosition(b.local);
    }
}
} // namespace testing_support
