// The physics service's registered types, one line per type; each registers itself beside its source.
#include "engine/Registry.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"

namespace engine
{
void RegisterPhysicsTypes(TypeRegistry& r)
{
    BoxCollider::Register(r);
    SphereCollider::Register(r);
    CapsuleCollider::Register(r);
    MeshCollider::Register(r);
    Rigidbody::Register(r);
    Joint::Register(r);
}
} // namespace engine
