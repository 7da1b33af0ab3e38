// NavMeshAgent: planning through the world's planner and moving along the corners.
#include "engine/nav/NavMeshAgent.h"
#include "NavMath.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/nav/NavMesh.h"
#include <algorithm>
#include <cmath>

namespace engine
{
bool NavMeshAgent::CalculatePath(glm::vec3 target, NavMeshPath& path) const
{
    return world().GetSystem<NavMeshSystem>().CalculatePath(transform()->position(), target, radius, path) !=
           NavMeshPathStatus::PathInvalid;
}

bool NavMeshAgent::SetDestination(glm::vec3 target)
{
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
    if (path.status == NavMeshPathStatus::PathInvalid || path.corners.empty()) return false;
    _path = path;
    _nextCorner = 1;
    if (_path.corners.size() == 1) _path.corners.push_back(_path.corners.front());
    return true;
}

bool NavMeshAgent::Warp(glm::vec3 position)
{
    glm::vec3 hit;
    if (!world().GetSystem<NavMeshSystem>().SamplePosition(position, 1.0f, radius, hit)) return false;
    ResetPath();
    transform()->SetPosition(hit + glm::vec3(0, baseOffset, 0));
    return true;
}

void NavMeshAgent::ResetPath()
{
    _path.Clear();
    _nextCorner = 1;
    _velocity = glm::vec3(0.0f);
    _speedNow = 0.0f;
}

float NavMeshAgent::remainingDistance() const
{
    if (!hasPath()) return 0.0f;
    glm::vec3 at = transform()->position() - glm::vec3(0, baseOffset, 0);
    float total = 0.0f;
    for (std::size_t i = _nextCorner; i < _path.corners.size(); ++i)
    {
        total += glm::distance(nav::Xz(at), nav::Xz(_path.corners[i]));
        at = _path.corners[i];
    }
    return total;
}

void NavMeshAgent::Update()
{
    const float dt = world().time.deltaTime;
    if (!hasPath() || isStopped)
    {
        _velocity = glm::vec3(0.0f);
        _speedNow = 0.0f;
        return;
    }
    if (!(dt > 0.0f)) return;
    const float left = remainingDistance() - std::max(0.0f, stoppingDistance);
    if (left <= 1e-4f)
    {
        _velocity = glm::vec3(0.0f);
        _speedNow = 0.0f;
        return;
    }
    float wanted = std::max(0.0f, speed);
    if (autoBraking) wanted = std::min(wanted, std::sqrt(2.0f * std::max(0.0f, acceleration) * left));
    const float change = std::max(0.0f, acceleration) * dt;
    _speedNow = std::clamp(wanted, _speedNow - change, _speedNow + change);
    float step = std::min(_speedNow * dt, left);

    Transform* t = transform();
    const glm::vec3 start = t->position();
    glm::vec2 at = nav::Xz(start);
    while (step > 0.0f && _nextCorner < _path.corners.size())
    {
        const glm::vec2 corner = nav::Xz(_path.corners[_nextCorner]);
        const float d = glm::distance(at, corner);
        if (d <= step)
        {
            at = corner;
            step -= d;
            if (_nextCorner + 1 < _path.corners.size())
                ++_nextCorner;
            else
                break;
        }
        else
        {
            at += (corner - at) * (step / d);
            step = 0.0f;
        }
    }
    auto& nav = world().GetSystem<NavMeshSystem>();
    const glm::vec3 next{at.x, nav.HeightAt({at.x, 0, at.y}, start.y - baseOffset) + baseOffset, at.y};
    t->SetPosition(next);
    _velocity = (next - start) / dt;

    const glm::vec2 heading = nav::Xz(_velocity);
    if (updateRotation && glm::length(heading) > 1e-4f)
    {
        // Yaw toward the motion, at most angularSpeed degrees this frame.
        const float current = nav::YawOf(*t);
        const float target = std::atan2(heading.x, heading.y);
        float delta = std::remainder(target - current, 2.0f * glm::pi<float>());
        const float most = glm::radians(std::max(0.0f, angularSpeed)) * dt;
        delta = std::clamp(delta, -most, most);
        t->SetRotation(glm::angleAxis(current + delta, glm::vec3(0, 1, 0)));
    }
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
