// Collider: joining the world's physics system, its attached body and its bounds.
#include "engine/physics/Collider.h"
#include "Geometry.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/Physics.h"

namespace engine
{
bool Bounds::Contains(glm::vec3 p) const
{
    return glm::all(glm::lessThanEqual(glm::abs(p - center), extents));
}

bool Bounds::Intersects(const Bounds& o) const
{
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
} // namespace engine
