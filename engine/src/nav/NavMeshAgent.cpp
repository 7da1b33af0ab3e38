// NavMeshAgent: planning through the world's mesh and handing destinations to its crowd.
#include "engine/nav/NavMeshAgent.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/nav/NavMesh.h"

namespace engine
{
void NavMeshAgent::OnEnable()
{
    world().GetSystem<NavMeshSystem>().AddAgent(*this);
}

void NavMeshAgent::OnDisable()
{
    // The system may be absent here, so it is looked up with a null test.
    if (auto* s = world().FindSystem<NavMeshSystem>()) s->RemoveAgent(*this);
    _velocity = glm::vec3(0.0f);
}

bool NavMeshAgent::CalculatePath(glm::vec3 target, NavMeshPath& path) const
{
    // The transform sits baseOffset above the ground, so planning starts from the feet. The target
    // is passed on as given.
    const glm::vec3 feet = transform()->position() - glm::vec3(0, baseOffset, 0);
    return world().GetSystem<NavMeshSystem>().CalculatePath(feet, target, radius, path) !=
           NavMeshPathStatus::PathInvalid;
}

bool NavMeshAgent::SetDestination(glm::vec3 target)
{
    // Kept even if planning fails. A failed plan also drops the path being followed.
    _destination = target;
    NavMeshPath planned;
    if (!CalculatePath(target, planned))
    {
        ResetPath();
        return false;
    }
    return SetPath(planned);
}

bool NavMeshAgent::SetPath(const NavMeshPath& path)
{
    // A refused path leaves the current one running.
    if (path.status == NavMeshPathStatus::PathInvalid || path.corners.empty()) return false;
    _path = path;
    _leg = 0;
    _arrived = false;
    // Comes last, so the system is handed the agent with its new path and first leg in place.
    world().GetSystem<NavMeshSystem>().RequestMove(*this);
    return true;
}

bool NavMeshAgent::Warp(glm::vec3 position)
{
    auto& nav = world().GetSystem<NavMeshSystem>();
    glm::vec3 hit;
    // Tested before anything changes, so a failed warp leaves path and position alone.
    if (!nav.SamplePosition(position, 1.0f, radius, hit)) return false;
    ResetPath();
    // A position the crowd did not write: the next crowd pass places the agent there.
    transform()->SetPosition(hit + glm::vec3(0, baseOffset, 0));
    return true;
}

void NavMeshAgent::ResetPath()
{
    _path.Clear();
    _velocity = glm::vec3(0.0f);
    _arrived = false;
    // The system is told after the path is cleared, so it sees an agent without one.
    if (auto* s = world().FindSystem<NavMeshSystem>()) s->RequestMove(*this);
}

float NavMeshAgent::remainingDistance() const
{
    // Zero also stands for having no path, so it does not prove arrival by itself.
    if (!hasPath()) return 0.0f;
    return world().GetSystem<NavMeshSystem>().RemainingDistance(*this);
}

void NavMeshAgent::Register(TypeRegistry& r)
{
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
