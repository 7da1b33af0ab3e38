// The ragdoll types, one line per type; each registers itself beside its source.
#include "engine/Registry.h"
#include "engine/ragdoll/ActiveRagdoll.h"

namespace engine
{
void RegisterRagdollTypes(TypeRegistry& r)
{
    ActiveRagdoll::Register(r);
    PuppetBehaviour::Register(r);
}
} // namespace engine
