// Registration of the navigation service's types.
#include "engine/Registry.h"
#include "engine/nav/NavMesh.h"

namespace engine
{
void RegisterNavTypes(TypeRegistry& r)
{
    r.Enum<NavMeshPathStatus>("NavMeshPathStatus",
                              {{"PathComplete", 0}, {"PathPartial", 1}, {"PathInvalid", 2}});
    r.Record<NavMeshPath>("NavMeshPath")
        .Field("status", &NavMeshPath::status)
        .Field("corners", &NavMeshPath::corners);
    r.Component<NavMeshSurface>("NavMeshSurface")
        .Field("center", &NavMeshSurface::center)
        .Field("size", &NavMeshSurface::size);
    r.Component<NavMeshObstacle>("NavMeshObstacle")
        .Field("center", &NavMeshObstacle::center)
        .Field("size", &NavMeshObstacle::size)
        .Field("carving", &NavMeshObstacle::carving);
    r.Component<NavMeshAgent>("NavMeshAgent")
        .Field("speed", &NavMeshAgent::speed)
        .Field("acceleration", &NavMeshAgent::acceleration)
        .Field("angularSpeed", &NavMeshAgent::angularSpeed)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Field("radius", &NavMeshAgent::radius)
        .Field("autoBraking", &NavMeshAgent::autoBraking)
        .Field("updateRotation", &NavMeshAgent::updateRotation)
        .Field("baseOffset", &NavMeshAgent::baseOffset)
        .Field("isStopped", &NavMeshAgent::isStopped)
        .Op("ResetPath", &NavMeshAgent::ResetPath)
        .Op("SetStopped", &NavMeshAgent::SetStopped);
}
} // namespace engine
