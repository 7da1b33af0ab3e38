// Collision shapes: boxes, spheres and capsules attached to objects, solid or triggers.
#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include <glm/glm.hpp>

namespace engine
{
class Rigidbody;
class PhysicsSystem;

/// An axis-aligned box in world space.
struct Bounds
{
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f}; ///< half the size
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    glm::vec3 size() const { return extents * 2.0f; }
    bool Contains(glm::vec3 p) const;
    bool Intersects(const Bounds& other) const;
};

enum class ColliderShape : uint8_t
{
    Box,
    Sphere,
    Capsule
};

/// Common part of every shape. Registered with the physics system while enabled on an active object;
/// scaled by the transform's world scale.
class Collider : public Component
{
  public:
    /// Triggers report overlaps (OnTrigger*) and never push bodies.
    bool isTrigger = false;
    /// Shape centre in the object's local space (metres before scaling).
    glm::vec3 center{0.0f};

    ColliderShape shape() const { return _shape; }
    /// The enabled Rigidbody on this object or the nearest ancestor, else null (a static collider).
    Rigidbody* attachedRigidbody() const;
    /// World-space axis-aligned bounds of the shape, from the current transform.
    Bounds bounds() const;

    void OnEnable() override;
    void OnDisable() override;

  protected:
    explicit Collider(ColliderShape shape) : _shape(shape) {}

  private:
    friend class PhysicsSystem;
    friend struct PhysicsState;
    /// The attached body as of the system's body epoch `epoch` (cached until it or the parent changes).
    Rigidbody* BodyAt(uint64_t epoch) const;
    ColliderShape _shape;
    int32_t _index = -1;       // slot in the system's collider list while registered
    int32_t _contactCount = 0; // live trigger/collision contacts naming this collider
    mutable Ref<Rigidbody> _body;
    mutable uint64_t _bodyEpoch = 0; // system epoch the cached body was resolved at
    mutable const Transform* _bodyParent = nullptr;
};

class BoxCollider final : public Collider
{
  public:
    BoxCollider() : Collider(ColliderShape::Box) {}
    /// Edge lengths in local metres.
    glm::vec3 size{1.0f};
};

class SphereCollider final : public Collider
{
  public:
    SphereCollider() : Collider(ColliderShape::Sphere) {}
    /// Local metres; scaled by the largest axis of the world scale.
    float radius = 0.5f;
};

class CapsuleCollider final : public Collider
{
  public:
    CapsuleCollider() : Collider(ColliderShape::Capsule) {}
    /// Local metres; scaled by the largest world scale of the two axes across the capsule.
    float radius = 0.5f;
    /// Total length end to end including the caps, in local metres along `direction`.
    float height = 2.0f;
    /// Long axis: 0 = x, 1 = y (default), 2 = z; other values read as y.
    int direction = 1;
};
} // namespace engine
