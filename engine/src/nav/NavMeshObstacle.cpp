// NavMeshObstacle: joining and leaving the planner.
#include "engine/nav/NavMeshObstacle.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/nav/NavMesh.h"

namespace engine
{
// Puts the obstacle on the navigation system's list while it is enabled, and names its fields for
// the registry.
void NavMeshObstacle::OnEnable()
{
    world().GetSystem<NavMeshSystem>().obstacles().Add(this);
}
void NavMeshObstacle::OnDisable()
{
    // The lookup can give null, and then there is no list to leave.
    if (auto* s = world().FindSystem<NavMeshSystem>()) s->obstacles().Remove(this);
}

void NavMeshObstacle::Register(TypeRegistry& r)
{
    r.Component<NavMeshObstacle>("NavMeshObstacle")
        .Field("center", &NavMeshObstacle::center)
        .Field("size", &NavMeshObstacle::size)
        .Field("carving", &NavMeshObstacle::carving);
}
} // namespace engine
