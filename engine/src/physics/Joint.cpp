// Joint: joining the physics system, breaking on request, and its registration.
#include "engine/physics/Joint.h"
#include "PhysicsState.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/physics/Rigidbody.h"

namespace engine
{
void Joint::OnEnable()
{
    world().GetSystem<PhysicsSystem>().AddJoint(*this);
}

void Joint::OnDisable()
{
    // Looks the system up and checks the result, so a joint can be disabled when there is no
    // physics system.
    if (auto* system = world().FindSystem<PhysicsSystem>()) system->RemoveJoint(*this);
}

void Joint::Break()
{
    // Only raises a flag; the joint is not taken out of the system here.
    _broken = true;
}

// Stores this object's pivot and rotation in the connected body's frame. Without a connected body
// nothing changes, _hasReference included.
void Joint::CaptureReferencePose()
{
    const Transform* other = connectedBody ? connectedBody->transform() : nullptr;
    if (!other) return;
    const glm::quat inverse = glm::inverse(other->rotation());
    // Position and rotation are undone but not scale, so the pivot keeps world lengths: a body at
    // (2, 0, 0) without rotation and a world anchor at (5, 1, 0) give (3, 1, 0).
    _referencePivot = inverse * (transform()->TransformPoint(anchor) - other->position());
    _referenceRotation = glm::normalize(inverse * transform()->rotation());
    _hasReference = true;
}

void Joint::Register(TypeRegistry& r)
{
    r.Enum<JointKind>("JointKind", {{"Fixed", 0}, {"Hinge", 1}, {"ConeTwist", 2}});
    r.Component<Joint>("Joint")
        .Field("kind", &Joint::kind)
        .Field("connectedBody", &Joint::connectedBody)
        .Field("anchor", &Joint::anchor)
        .Field("axis", &Joint::axis)
        .Field("lowLimit", &Joint::lowLimit)
        .Field("highLimit", &Joint::highLimit)
        .Field("swingLimit1", &Joint::swingLimit1)
        .Field("swingLimit2", &Joint::swingLimit2)
        .Field("twistLimit", &Joint::twistLimit)
        .Field("breakForce", &Joint::breakForce)
        .Field("enableCollision", &Joint::enableCollision);
}
} // namespace engine
