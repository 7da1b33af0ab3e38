// The common part of the collision shapes (box, sphere, capsule, mesh), solid or triggers; includes
// the shapes.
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
    Capsule,
    Mesh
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
    /// Coulomb friction; a contact uses the smaller of its two sides'. A body takes its first solid
    /// collider's.
    float friction = 0.6f;
    /// Restitution 0..1; a contact bounces by the bouncier side.
    float bounciness = 0.0f;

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
} // namespace engine

// The shapes, for code that names any of them.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
