// The navigation types, one line per type; each registers itself beside its source.
#include "engine/Registry.h"
#include "engine/nav/NavMesh.h"

namespace engine
{
void RegisterNavTypes(TypeRegistry& r)
{
    NavMeshPath::Register(r);
    NavMeshSurface::Register(r);
    NavMeshObstacle::Register(r);
    NavMeshAgent::Register(r);
}
} // namespace engine
