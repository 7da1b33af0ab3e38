// NavMeshSurface: joining and leaving the planner.
#include "engine/nav/NavMeshSurface.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/nav/NavMesh.h"

namespace engine
{
void NavMeshSurface::OnEnable()
{
    world().GetSystem<NavMeshSystem>().surfaces().Add(this);
}
void NavMeshSurface::OnDisable()
{
    if (auto* s = world().FindSystem<NavMeshSystem>()) s->surfaces().Remove(this);
}

void NavMeshSurface::Register(TypeRegistry& r)
{
    r.Component<NavMeshSurface>("NavMeshSurface")
        .Field("center", &NavMeshSurface::center)
        .Field("size", &NavMeshSurface::size);
}
} // namespace engine
