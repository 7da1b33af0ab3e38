// Joints on Bullet: one constraint per joint between the current Bullet bodies, remade when a body is
// rebuilt, dropped when the joint breaks.
#include "PhysicsState.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include <algorithm>
#include <cmath>

namespace engine
{
using namespace physics;

namespace
{
btVector3 ToBt(glm::vec3 v)
{
    return {v.x, v.y, v.z};
}

/// A frame at `pivot` whose x axis is `axis`, both in the body's space.
btTransform FrameAlong(btVector3 pivot, btVector3 axis)
{
    // An axis shorter than about 1e-6 cannot be normalized reliably, so the frame falls back to x.
    btVector3 x = axis.length2() > 1e-12f ? axis.normalized() : btVector3(1, 0, 0);
    btVector3 y, z;
    btPlaneSpace1(x, y, z);
    // The constructor takes rows, so x, y and z end up as the columns: the basis maps (1, 0, 0)
    // onto the joint axis.
    btMatrix3x3 basis(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
    return btTransform(basis, pivot);
}

float Radians(float degrees)
{
    return degrees * SIMD_PI / 180.0f;
}

std::unique_ptr<btTypedConstraint> MakeConstraint(const Joint& j, btRigidBody& a, btRigidBody& b)
{
    // The anchor and axis in world space, then in each body's own frame.
    const Transform* t = j.transform();
    const btVector3 pivot = ToBt(t->TransformPoint(j.anchor));
    const btVector3 axis = ToBt(t->TransformDirection(j.axis));
    const btTransform world = FrameAlong(pivot, axis);
    const btTransform inA = a.getWorldTransform().inverse() * world;
    // Both frames come from one world frame, so without a reference pose the bodies' current
    // placement becomes the joint's rest pose.
    btTransform inB = b.getWorldTransform().inverse() * world;
    if (j.hasReferencePose() && j.connectedBody)
    {
        // The same frame as seen from the connected body when the two lay in their rest pose.
        const glm::quat q = j.referenceRotation();
        const glm::vec3 p = j.referencePivot();
        // A constraint remade after the bodies have moved thus still measures its angles from the
        // rest pose, not from where they are now.
        inB = btTransform(btMatrix3x3(btQuaternion(q.x, q.y, q.z, q.w)) * inA.getBasis(),
                          btVector3(p.x, p.y, p.z));
    }
    switch (j.kind)
    {
    case JointKind::Hinge:
    {
        // Bullet's hinge turns about its frames' z axis.
        const btMatrix3x3 toZ(0, 0, 1, 1, 0, 0, 0, 1, 0); // frame z onto the joint axis (frame x)
        auto hinge =
            std::make_unique<btHingeConstraint>(a, b, btTransform(inA.getBasis() * toZ, inA.getOrigin()),
                                                btTransform(inB.getBasis() * toZ, inB.getOrigin()));
        // With low above high the call is skipped and the hinge turns freely. Limits of -90 and 90
        // degrees become about -1.571 and 1.571.
        if (j.lowLimit <= j.highLimit) hinge->setLimit(Radians(j.lowLimit), Radians(j.highLimit));
        return hinge;
    }
    case JointKind::ConeTwist:
    {
        // The twist axis of Bullet's cone is its frames' x axis, which already lies along the
        // joint axis, so no turn is needed here.
        auto cone = std::make_unique<btConeTwistConstraint>(a, b, inA, inB);
        cone->setLimit(Radians(j.swingLimit1), Radians(j.swingLimit2), Radians(j.twistLimit));
        return cone;
    }
    case JointKind::Fixed:
        break;
    }
    return std::make_unique<btFixedConstraint>(a, b, inA, inB);
}

} // namespace

void PhysicsState::AddJointProxy(Joint& j)
{
    j._index = static_cast<int32_t>(joints.size());
    auto p = std::make_unique<JointProxy>();
    p->joint = &j;
    joints.push_back(std::move(p));
}

// Swap-and-pop: the last proxy takes the freed slot and its joint learns the new index. When `j`
// is itself last, that write hits `j`, so -1 must be stored afterwards.
void PhysicsState::RemoveJointProxy(Joint& j)
{
    const auto slot = static_cast<std::size_t>(j._index);
    DropConstraint(*joints[slot]);
    joints[slot] = std::move(joints.back());
    joints[slot]->joint->_index = static_cast<int32_t>(slot);
    joints.pop_back();
    j._index = -1;
}

namespace
{
/// The proxy of a Bullet body of ours; null for Bullet's fixed body.
BodyProxy* ProxyOf(const btRigidBody* b)
{
    // The user pointer may name a collider's proxy instead, so the index is checked before the
    // cast.
    return b && b->getUserIndex() == static_cast<int>(Owner::Body)
               ? static_cast<BodyProxy*>(b->getUserPointer())
               : nullptr;
}

void Unlist(const btRigidBody* b, JointProxy& j)
{
    if (BodyProxy* p = ProxyOf(b))
        if (auto it = std::find(p->joints.begin(), p->joints.end(), &j); it != p->joints.end())
        {
            *it = p->joints.back();
            p->joints.pop_back();
        }
}
} // namespace

// Works on a proxy without a constraint too. Both bodies must still exist, since Unlist reads
// them, and the world must let go of the constraint before it is destroyed.
void PhysicsState::DropConstraint(JointProxy& j)
{
    if (j.constraint)
    {
        dynamics->removeConstraint(j.constraint.get());
        Unlist(j.a, j);
        Unlist(j.b, j);
    }
    j.constraint.reset();
    j.a = j.b = nullptr;
}

void PhysicsState::SyncJoints()
{
    auto BulletBodyOf = [](PhysicsState& s, const Rigidbody* rb) -> btRigidBody*
    {
        if (!rb || rb->_index < 0) return nullptr;
        BodyProxy& b = *s.bodyProxies[static_cast<std::size_t>(rb->_index)];
        return b.inWorld ? b.bt.get() : nullptr;
    };
    for (auto& jp : joints)
    {
        JointProxy& j = *jp;
        Joint& joint = *j.joint;
        // `ownEpoch` starts at 0 and `bodyEpoch` at 1, so a new proxy looks its body up on the
        // first pass.
        if (j.ownEpoch != bodyEpoch)
        {
            j.own = joint.GetComponent<Rigidbody>();
            j.ownEpoch = bodyEpoch;
        }
        btRigidBody* a = BulletBodyOf(*this, j.own);
        btRigidBody* b = joint.connectedBody ? BulletBodyOf(*this, joint.connectedBody.Get()) : nullptr;
        // Tells a joint tied to the world from one whose connected body is not in Bullet at
        // present; the latter must wait, not be pinned to the fixed body.
        const bool wantsB = static_cast<bool>(joint.connectedBody);
        if (joint.broken() || !a || (wantsB && !b))
        {
            DropConstraint(j);
            continue;
        }
        btRigidBody* other = b ? b : &btTypedConstraint::getFixedBody();
        // Only the body pointers are compared, so changed limits or a changed break force take
        // effect when the constraint is next made.
        if (j.constraint && j.a == a && j.b == other) continue;
        DropConstraint(j);
        j.constraint = MakeConstraint(joint, *a, *other);
        // Bullet compares impulses, so force is multiplied by the step time: 500 at a 0.02 s step
        // gives 10. An infinite force keeps Bullet's default threshold, and a negative one counts
        // as 0.
        if (std::isfinite(joint.breakForce))
            j.constraint->setBreakingImpulseThreshold(std::max(0.0f, joint.breakForce) *
                                                      world.time.fixedDeltaTime);
        // Bullet's flag disables collisions between the linked bodies, hence the negation.
        dynamics->addConstraint(j.constraint.get(), !joint.enableCollision);
        j.a = a;
        j.b = other;
        for (const btRigidBody* body : {a, other})
            if (BodyProxy* p = ProxyOf(body)) p->joints.push_back(&j);
        // A sleeping body would not respond to the new constraint until something else woke it.
        a->activate(true);
        if (b) b->activate(true);
    }
}

// Bullet's solver disables a constraint whose impulse passes its threshold, so a disabled one
// means a break. The proxy stays registered, without a constraint.
void PhysicsState::CheckBrokenJoints()
{
    for (auto& jp : joints)
        if (jp->constraint && !jp->constraint->isEnabled())
        {
            jp->joint->_broken = true;
            DropConstraint(*jp);
        }
}

void PhysicsSystem::AddJoint(Joint& j)
{
    if (j._index < 0) _state->AddJointProxy(j);
}

void PhysicsSystem::RemoveJoint(Joint& j)
{
    // RemoveJointProxy uses the index unchecked, so an unregistered joint, marked by a negative
    // index, must stop here.
    if (j._index >= 0) _state->RemoveJointProxy(j);
}
} // namespace engine
