// The humanoid table and the builder of its bodies: shapes sized from the skeleton's own proportions
// so one table serves the runner, the zombies and the big woman alike.
#include "HumanoidRagdoll.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include <algorithm>
#include <array>
#include <cmath>

namespace engine::ragdoll
{
namespace
{
enum class BodyShape
{
    Limb,   // capsule from the bone to `lengthBone`
    Pelvis, // box across the hips up to the spine
    Torso,  // box from the spine (with the chest) up to the neck
    Head,   // sphere above the neck
    Hand,   // capsule continuing the forearm
    Foot,   // box from the ankle forward, down to the ground
};

struct JointLimits
{
    JointKind kind = JointKind::ConeTwist;
    float a = 0.0f, b = 0.0f, c = 0.0f; // cone: swing, swing, twist; hinge: low, high
    /// Hinge only: which way the limb folds, +1 toward the character's front (elbows), -1 back (knees).
    float bend = 0.0f;
};

struct BodyRow
{
    const char* bone;
    int parent;
    const char* lengthBone;
    BodyShape shape;
    float radius; // fraction of the limb's length
    float mass;   // fraction of the total
    JointLimits joint;
};

constexpr JointLimits kHip{JointKind::ConeTwist, 60, 60, 25};
constexpr JointLimits kKnee{JointKind::Hinge, -3, 140, 0, -1};
constexpr JointLimits kAnkle{JointKind::Hinge, -30, 30, 0, 1};
constexpr JointLimits kSpine{JointKind::ConeTwist, 30, 30, 20};
constexpr JointLimits kShoulder{JointKind::ConeTwist, 120, 120, 60};
constexpr JointLimits kElbow{JointKind::Hinge, -3, 140, 0, 1};
constexpr JointLimits kWrist{JointKind::ConeTwist, 40, 40, 20};
constexpr JointLimits kNeck{JointKind::ConeTwist, 40, 40, 35};

// Humanoid muscle order; parents come before their children.
constexpr std::array<BodyRow, 15> kHumanoid{{
    {"Pelvis", -1, "Spine", BodyShape::Pelvis, 0.0f, 0.15f, {}},
    {"LeftUpperLeg", 0, "LeftLowerLeg", BodyShape::Limb, 0.2f, 0.10f, kHip},
    {"LeftLowerLeg", 1, "LeftFoot", BodyShape::Limb, 0.14f, 0.05f, kKnee},
    {"LeftFoot", 2, nullptr, BodyShape::Foot, 0.0f, 0.015f, kAnkle},
    {"RightUpperLeg", 0, "RightLowerLeg", BodyShape::Limb, 0.2f, 0.10f, kHip},
    {"RightLowerLeg", 4, "RightFoot", BodyShape::Limb, 0.14f, 0.05f, kKnee},
    {"RightFoot", 5, nullptr, BodyShape::Foot, 0.0f, 0.015f, kAnkle},
    {"Spine", 0, "Head", BodyShape::Torso, 0.0f, 0.30f, kSpine},
    {"LeftUpperArm", 7, "LeftLowerArm", BodyShape::Limb, 0.2f, 0.03f, kShoulder},
    {"LeftLowerArm", 8, "LeftHand", BodyShape::Limb, 0.16f, 0.02f, kElbow},
    {"LeftHand", 9, nullptr, BodyShape::Hand, 0.3f, 0.01f, kWrist},
    {"RightUpperArm", 7, "RightLowerArm", BodyShape::Limb, 0.2f, 0.03f, kShoulder},
    {"RightLowerArm", 11, "RightHand", BodyShape::Limb, 0.16f, 0.02f, kElbow},
    {"RightHand", 12, nullptr, BodyShape::Hand, 0.3f, 0.01f, kWrist},
    {"Head", 7, nullptr, BodyShape::Head, 0.0f, 0.07f, kNeck},
}};

Transform* FindBone(Transform& under, const std::string& name)
{
    for (Transform* child : under.children())
    {
        if (child->gameObject()->name == name) return child;
        if (Transform* found = FindBone(*child, name)) return found;
    }
    return nullptr;
}

glm::vec3 SafeNormal(glm::vec3 v, glm::vec3 fallback)
{
    const float len = glm::length(v);
    return len > 1e-6f ? v / len : fallback;
}

/// The character's frame at build time: right, up, forward in world space.
struct Frame
{
    glm::vec3 origin, right, up, forward;
};

/// A world-space box (centre and size along the character's right, up, forward) as a collider in
/// the body's local space; the body shares its bone's rotation.
void AddBox(GameObject& body, const Frame& f, glm::vec3 worldCenter, glm::vec3 sizeRUF)
{
    auto* box = body.AddComponent<BoxCollider>();
    const glm::quat inv = glm::inverse(body.transform()->rotation());
    box->center = inv * (worldCenter - body.transform()->position());
    const glm::vec3 axes[3] = {f.right, f.up, f.forward};
    for (int i = 0; i < 3; ++i)
    {
        glm::vec3 local(0.0f);
        local[i] = 1.0f;
        const glm::vec3 world = body.transform()->rotation() * local;
        int best = 0;
        for (int k = 1; k < 3; ++k)
            if (std::abs(glm::dot(world, axes[k])) > std::abs(glm::dot(world, axes[best]))) best = k;
        box->size[i] = sizeRUF[best];
    }
}

/// A capsule from the body's origin along `worldSpan` (its length and direction).
void AddCapsule(GameObject& body, glm::vec3 worldSpan, float radius)
{
    auto* capsule = body.AddComponent<CapsuleCollider>();
    const glm::vec3 local = glm::inverse(body.transform()->rotation()) * worldSpan;
    const glm::vec3 mag = glm::abs(local);
    capsule->direction = mag.x >= mag.y && mag.x >= mag.z ? 0 : (mag.y >= mag.z ? 1 : 2);
    capsule->center = local * 0.5f;
    capsule->radius = radius;
    capsule->height = std::max(glm::length(worldSpan), 2.0f * radius);
}

struct Bones
{
    std::array<Transform*, kHumanoid.size()> bone{};
    glm::vec3 P(int i) const { return bone[static_cast<std::size_t>(i)]->position(); }
};

/// Adds the collider of row `i` and returns the world direction its joint twists about.
glm::vec3 ShapeBody(GameObject& body, int i, const Bones& b, const Frame& f)
{
    const BodyRow& row = kHumanoid[static_cast<std::size_t>(i)];
    const glm::vec3 at = b.P(i);
    auto indexOf = [](const char* bone)
    {
        for (std::size_t k = 0; k < kHumanoid.size(); ++k)
            if (std::string_view(kHumanoid[k].bone) == bone) return static_cast<int>(k);
        return -1;
    };
    switch (row.shape)
    {
    case BodyShape::Limb:
    {
        const glm::vec3 span = b.P(indexOf(row.lengthBone)) - at;
        AddCapsule(body, span, row.radius * glm::length(span));
        return SafeNormal(span, -f.up);
    }
    case BodyShape::Hand:
    {
        const glm::vec3 forearm = at - b.P(row.parent);
        const glm::vec3 span = forearm * 0.45f;
        AddCapsule(body, span, row.radius * glm::length(span));
        return SafeNormal(span, -f.up);
    }
    case BodyShape::Foot:
    {
        const float shin = glm::distance(at, b.P(row.parent));
        const float length = std::max(0.55f * shin, 0.05f);
        const float height = std::clamp(glm::dot(at - f.origin, f.up), 0.04f, 0.25f * shin + 0.04f);
        AddBox(body, f, at + f.forward * (0.3f * length) - f.up * (0.5f * height),
               {0.4f * length, height, length});
        return f.forward;
    }
    case BodyShape::Pelvis:
    {
        const glm::vec3 hips = 0.5f * (b.P(1) + b.P(4));
        const float thigh = glm::distance(b.P(1), b.P(2));
        const float width = glm::distance(b.P(1), b.P(4)) + 2.0f * kHumanoid[1].radius * thigh;
        const float height = std::max(glm::distance(hips, b.P(7)), 0.3f * thigh);
        AddBox(body, f, 0.5f * (hips + 0.5f * (at + b.P(7))), {width, height, 0.6f * width});
        return f.up;
    }
    case BodyShape::Torso:
    {
        const glm::vec3 neck = b.P(14);
        const float width = std::max(0.85f * glm::distance(b.P(8), b.P(11)), 0.4f * glm::distance(at, neck));
        AddBox(body, f, 0.5f * (at + neck), {width, glm::distance(at, neck), 0.55f * width});
        return SafeNormal(neck - at, f.up);
    }
    case BodyShape::Head:
    {
        const glm::vec3 up = SafeNormal(at - b.P(7), f.up);
        const float radius = std::max(0.28f * glm::distance(at, b.P(7)), 0.03f);
        auto* sphere = body.AddComponent<SphereCollider>();
        sphere->radius = radius;
        sphere->center = glm::inverse(body.transform()->rotation()) * (up * (0.9f * radius));
        return up;
    }
    }
    return f.up;
}

void JoinBody(GameObject& body, const BodyRow& row, Rigidbody& parent, glm::vec3 twistWorld, const Frame& f)
{
    auto* joint = body.AddComponent<Joint>();
    joint->kind = row.joint.kind;
    joint->connectedBody = &parent;
    joint->enableCollision = false;
    const glm::quat inv = glm::inverse(body.transform()->rotation());
    if (row.joint.kind == JointKind::Hinge)
    {
        // Positive angles fold the limb toward its bend side.
        const glm::vec3 axis = SafeNormal(glm::cross(twistWorld, f.forward * row.joint.bend), f.right);
        joint->axis = inv * axis;
        joint->lowLimit = row.joint.a;
        joint->highLimit = row.joint.b;
    }
    else
    {
        joint->axis = inv * twistWorld;
        joint->swingLimit1 = row.joint.a;
        joint->swingLimit2 = row.joint.b;
        joint->twistLimit = row.joint.c;
    }
    // Limits count from the bind pose, even when the ragdoll first wakes mid-stride.
    joint->CaptureReferencePose();
}
} // namespace

int HumanoidMuscleCount()
{
    return static_cast<int>(kHumanoid.size());
}

int HumanoidParent(int muscle)
{
    return kHumanoid[static_cast<std::size_t>(muscle)].parent;
}

std::string MissingHumanoidBone(Transform& character)
{
    for (const BodyRow& row : kHumanoid)
        if (!FindBone(character, row.bone)) return row.bone;
    return "";
}

BuiltRagdoll BuildHumanoid(Transform& character, GameObject& bodiesRoot, int layer, float totalMass)
{
    BuiltRagdoll out;
    Bones b;
    for (std::size_t i = 0; i < kHumanoid.size(); ++i)
    {
        b.bone[i] = FindBone(character, kHumanoid[i].bone);
        if (!b.bone[i])
        {
            out.missingBone = kHumanoid[i].bone;
            return out;
        }
    }
    const Frame f{character.position(), character.right(), character.up(), character.forward()};
    World& world = character.world();
    std::vector<Rigidbody*> bodies;
    for (std::size_t i = 0; i < kHumanoid.size(); ++i)
    {
        const BodyRow& row = kHumanoid[i];
        Transform* bone = b.bone[i];
        GameObject* body = world.CreateGameObject(row.bone, bodiesRoot.transform());
        body->layer = layer;
        body->transform()->SetPosition(bone->position());
        body->transform()->SetRotation(bone->rotation());
        auto* rb = body->AddComponent<Rigidbody>();
        rb->mass = std::max(0.01f, row.mass * totalMass);
        rb->drag = 0.05f;
        rb->angularDrag = 1.0f;
        rb->isKinematic = true;
        const glm::vec3 twist = ShapeBody(*body, static_cast<int>(i), b, f);
        for (Collider* c : body->GetComponents<Collider>())
            c->friction = 0.8f;
        if (row.parent >= 0) JoinBody(*body, row, *bodies[static_cast<std::size_t>(row.parent)], twist, f);
        bodies.push_back(rb);

        Muscle m;
        m.name = row.bone;
        m.target = bone;
        m.joint = body->transform();
        m.rigidbody = rb;
        out.muscles.push_back(std::move(m));
        out.parents.push_back(row.parent);
    }
    return out;
}
} // namespace engine::ragdoll
