// Collider and Rigidbody: registration with the world's physics system and their small accessors.
#include "Geometry.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/Physics.h"
#include <cmath>

namespace engine
{
// Links colliders and rigidbodies to the world's physics system and adds bounds tests and per-body
// requests. Both kinds join the system when enabled and leave it when disabled; a collider finds
// its body by walking up the transform chain and caches the answer against the system's body
// epoch. Rigidbody's force and move calls leave the transform alone: they gather forces, velocity
// changes and target poses in the body's fields.
bool Bounds::Contains(glm::vec3 p) const
{
    return glm::all(glm::lessThanEqual(glm::abs(p - center), extents));
}

bool Bounds::Intersects(const Bounds& o) const
{
    // Touching counts: half extents 1 and 1 with centres 2 apart still pass on that axis, as 2 <=
    // 2.
    return glm::all(glm::lessThanEqual(glm::abs(center - o.center), extents + o.extents));
}

void Collider::OnEnable()
{
    world().GetSystem<PhysicsSystem>().AddCollider(*this);
}

void Collider::OnDisable()
{
    if (auto* system = world().FindSystem<PhysicsSystem>()) system->RemoveCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const
{
    const PhysicsSystem* system = world().FindSystem<PhysicsSystem>();
    return system ? BodyAt(system->bodyEpoch()) : nullptr; // no system: no body has registered
}

Rigidbody* Collider::BodyAt(uint64_t epoch) const
{
    const Transform* parent = transform()->parent();
    // A null answer is cached too, so a collider without a body does not walk the hierarchy on
    // each call.
    if (_bodyEpoch != epoch || _bodyParent != parent)
    {
        // Bodies register while enabled; resolve again whenever one comes or goes or we move.
        Rigidbody* found = nullptr;
        for (Transform* t = transform(); t && !found; t = t->parent())
            if (auto* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && rb->_index >= 0) found = rb;
        _body = found;
        _bodyEpoch = epoch;
        _bodyParent = parent;
    }
    return _body.Get();
}

Bounds Collider::bounds() const
{
    const physics::Aabb box = physics::MakeShape(*this, transform()->localToWorldMatrix()).Bounds();
    return {(box.min + box.max) * 0.5f, (box.max - box.min) * 0.5f};
}

namespace
{
bool IsFinite(glm::vec3 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
float SafeMass(float mass)
{
    // A NaN mass fails the comparison as well and becomes 1e-6, so AddForce does not divide by
    // zero.
    return mass > 1e-6f ? mass : 1e-6f;
}
} // namespace

void Rigidbody::OnEnable()
{
    world().GetSystem<PhysicsSystem>().AddBody(*this);
}

void Rigidbody::OnDisable()
{
    if (auto* system = world().FindSystem<PhysicsSystem>()) system->RemoveBody(*this);
}

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode)
{
    if (!IsFinite(force))
    {
        world().log.LogWarning("Rigidbody.AddForce on '" + name() + "' ignored: the force is not finite");
        return;
    }
    switch (mode)
    {
    // _force gathers accelerations and _deltaV velocity steps, both with mass already divided out:
    // an impulse of 10 on mass 2 adds 5.
    case ForceMode::Force:
        _force += force / SafeMass(mass);
        break;
    case ForceMode::Acceleration:
        _force += force;
        break;
    case ForceMode::Impulse:
        _deltaV += force / SafeMass(mass);
        break;
    case ForceMode::VelocityChange:
        _deltaV += force;
        break;
    }
}

void Rigidbody::MovePosition(glm::vec3 p)
{
    if (!IsFinite(p)) return;
    _movePosition = p;
    _hasMovePosition = true;
}

void Rigidbody::MoveRotation(glm::quat q)
{
    // A near-zero quaternion has no direction to normalize, so it is dropped and an earlier target
    // stays.
    if (!std::isfinite(q.w) || !IsFinite(glm::vec3(q.x, q.y, q.z)) || glm::length(q) < 1e-6f) return;
    _moveRotation = glm::normalize(q);
    _hasMoveRotation = true;
}

glm::vec3 Rigidbody::position() const
{
    return transform()->position();
}
glm::quat Rigidbody::rotation() const
{
    return transform()->rotation();
}
} // namespace engine
