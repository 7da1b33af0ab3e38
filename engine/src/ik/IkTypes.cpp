// The inverse kinematics types, one line per type; each registers itself beside its source.
#include "engine/Registry.h"
#include "engine/ik/IK.h"

namespace engine
{
void RegisterIkTypes(TypeRegistry& r)
{
    AimIK::Register(r);
    LookAtIK::Register(r);
    FullBodyIK::Register(r);
}
} // namespace engine
