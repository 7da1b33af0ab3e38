// NavMeshSurface: joining and leaving the planner.
#include "engine/nav/NavMeshSurface.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/nav/NavMesh.h"

namespace engine
{
// Enabling joins the surface to the world's NavMeshSystem and disabling takes it out again, so the
// two calls must stay paired.
void NavMeshSurface::OnEnable()
{
    world().GetSystem<NavMeshSystem>().AddSurface(*this);
}
void NavMeshSurface::OnDisable()
{
    // With no planner in the world the lookup gives null and there is nothing to leave.
    if (auto* s = world().FindSystem<NavMeshSystem>()) s->RemoveSurface(*this);
}

void NavMeshSurface::Register(TypeRegistry& r)
{
    // Names are strings apart from the member pointers: renaming a member leaves its registered
    // name unchanged.
    r.Component<NavMeshSurface>("NavMeshSurface")
        .Field("center", &NavMeshSurface::center)
        .Field("size", &NavMeshSurface::size)
        .Field("collectShapes", &NavMeshSurface::collectShapes)
        .Field("groundLayer", &NavMeshSurface::groundLayer)
        .Field("agentRadius", &NavMeshSurface::agentRadius)
        .Field("agentHeight", &NavMeshSurface::agentHeight)
        .Field("maxSlope", &NavMeshSurface::maxSlope)
        .Field("stepHeight", &NavMeshSurface::stepHeight);
}
} // namespace engine
