// NavMeshSystem's crowd: agents in and out, destinations, braking, and moving their objects.
#include "NavMath.h"
#include "NavMeshDetour.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/nav/NavMesh.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace engine
{
namespace
{
// How far round its position an agent's destination is looked for on the mesh, metres.
constexpr float kTargetReach = 1.0f;
// The crowd is made for agents up to this radius at least, metres.
constexpr float kCrowdRadius = 0.5f;
// The crowd's push-apart is soft: agents are handed to it this much wider so that, pressed
// together, they still keep their own radius from each other.
constexpr float kSkin = 1.1f;
// The crowd is handed a point this many metres further along the agent's path rather than the
// path's end, and the next one when the agent is half-way there: Detour pulls an agent's corners
// through every polygon of its corridor each update, so a corridor of the next few polygons
// instead of the whole way across the level keeps that short. The point lies on the path, so the
// way the agent takes is the same.
constexpr float kAimAhead = 12.0f;
// A turn smaller than this, radians, is not written: an agent walking straight keeps its rotation.
constexpr float kTurned = 1e-6f;
// Closer than this to its stop, an agent has arrived, metres.
constexpr float kArrived = 1e-3f;
// Slower than this within its radius of its stop, an agent is held there, metres per second.
constexpr float kHeld = 0.01f;

constexpr unsigned char kSteering =
    DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_TOPO;
// The shortcut ahead (a ray cast along the corridor) is looked for by each agent every this many
// crowd updates, agents taking turns: a path straightened a few frames late looks the same, and a
// thousand rays a frame cost a crowd of a thousand a good part of its budget.
constexpr unsigned kShortcutEvery = 4;
// The crowd's neighbour grid has cells of three times the radius it is made for; made for this many
// times the widest agent, a neighbour search visits a handful of cells instead of dozens.
constexpr float kGridScale = 3.0f;
// Neighbours are looked for within this many radii. Detour takes every agent in the grid cells the
// range touches, the first 32 of them only, and keeps the six nearest: a shorter range reads fewer
// and, in a dense crowd, truncates less, so the six are more often the true nearest.
constexpr float kNeighbourRange = 6.0f;
// Separation fades over the neighbour range; on the shorter range it weighs more (2 on eight
// radii), so agents pressed together (twenty through one gap) keep their radii apart as before.
constexpr float kSeparationWeight = 2.5f;
// Sampled avoidance is the dearest step of an agent; it runs only for an agent that a neighbour
// would come within this many times their two radii of in the next kAvoidHorizon seconds, moving
// as they move now, or that has a wall of the mesh in range. Everyone else walks its desired
// velocity, which is what the sampling picks when nothing is in the way.
constexpr float kAvoidReach = 1.5f;
constexpr float kAvoidHorizon = 2.5f;
// An agent with this many neighbours or more samples one ring of velocities instead of two: hemmed
// in, its way is set mostly by the push-apart, and the half-speed ring cost it more than it changed.
constexpr int kCrowdedAt = 4;
constexpr unsigned char kOpenAvoidance = 0, kCrowdedAvoidance = 1;

glm::vec3 Vec(const float* v)
{
    return {v[0], v[1], v[2]};
}

// Metres along the crowd's next corners (exact once the last of them is the end of the path, a
// lower bound before that).
float CornerDistance(const dtCrowdAgent& a)
{
    float total = 0.0f;
    glm::vec2 at{a.npos[0], a.npos[2]};
    for (int i = 0; i < a.ncorners; ++i)
    {
        const glm::vec2 c{a.cornerVerts[i * 3], a.cornerVerts[i * 3 + 2]};
        total += glm::distance(at, c);
        at = c;
    }
    return total;
}

// Whether the agent has anything to avoid, judged by the neighbours and walls the last update found.
bool NeedsAvoidance(dtCrowd& crowd, const dtCrowdAgent& a)
{
    if (a.boundary.getSegmentCount() > 0) return true;
    for (int i = 0; i < a.nneis; ++i)
    {
        const dtCrowdAgent& b = *crowd.getAgent(a.neis[i].idx);
        const glm::vec2 apart{b.npos[0] - a.npos[0], b.npos[2] - a.npos[2]};
        const glm::vec2 closing{a.vel[0] - b.vel[0], a.vel[2] - b.vel[2]};
        const float speed2 = glm::dot(closing, closing);
        // Seconds to their closest approach, within the horizon.
        const float t =
            speed2 > 1e-6f ? std::clamp(glm::dot(apart, closing) / speed2, 0.0f, kAvoidHorizon) : 0.0f;
        const float reach = (a.params.radius + b.params.radius) * kAvoidReach;
        if (glm::dot(apart - closing * t, apart - closing * t) < reach * reach) return true;
    }
    return false;
}

bool WantsToMove(const NavMeshAgent& a)
{
    return a.hasPath() && !a.isStopped;
}
} // namespace

void NavMeshSystem::RebuildCrowd(int capacity)
{
    Detour& d = *_detour;
    _agents.ForEach([](NavMeshAgent& a) { a._crowdIndex = -1; });
    d.crowd.reset(dtAllocCrowd());
    float radius = kCrowdRadius;
    _agents.ForEach([&](NavMeshAgent& a) { radius = std::max(radius, a.radius * kSkin); });
    if (!d.crowd || !d.crowd->init(capacity, radius * kGridScale, d.mesh.get()))
    {
        d.crowd.reset();
        _world.log.LogError("navigation crowd not made for " + std::to_string(capacity) + " agents");
        return;
    }
    d.crowdCapacity = capacity;
    d.crowdRadius = radius;
    // Few samples per agent: a thousand agents stay within a frame's budget.
    dtObstacleAvoidanceParams avoid = *d.crowd->getObstacleAvoidanceParams(0);
    avoid.velBias = 0.5f;
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 1;
    d.crowd->setObstacleAvoidanceParams(kOpenAvoidance, &avoid);
    avoid.adaptiveRings = 1;
    d.crowd->setObstacleAvoidanceParams(kCrowdedAvoidance, &avoid);
    _agents.ForEach([&](NavMeshAgent& a) { Place(a); });
}

void NavMeshSystem::AddAgent(NavMeshAgent& agent)
{
    _agents.Add(&agent);
    if (_detour->crowd) Place(agent);
}

void NavMeshSystem::RemoveAgent(NavMeshAgent& agent)
{
    if (_detour->crowd && agent._crowdIndex >= 0) _detour->crowd->removeAgent(agent._crowdIndex);
    agent._crowdIndex = -1;
    _agents.Remove(&agent);
}

void NavMeshSystem::Place(NavMeshAgent& agent)
{
    Detour& d = *_detour;
    if (agent.radius * kSkin > d.crowdRadius ||
        d.crowd->getAgentCount() <= static_cast<int>(_agents.size()) - 1)
    {
        // Room for one more, or for a wider agent: a larger crowd, into which everyone is placed.
        RebuildCrowd(std::max(d.crowdCapacity * 2, static_cast<int>(_agents.size()) * 2));
        return;
    }
    const glm::vec3 feet = agent.transform()->position() - glm::vec3(0, agent.baseOffset, 0);
    dtCrowdAgentParams params{};
    params.height = d.settings.agentHeight;
    params.updateFlags = kSteering;
    params.separationWeight = kSeparationWeight;
    agent._crowdIndex = d.crowd->addAgent(&feet.x, &params);
    agent._placed = agent.transform()->position();
    if (agent._crowdIndex < 0) return;
    SyncParameters(agent);
    RequestMove(agent);
}

// The point kAimAhead metres along the path beyond the agent's nearest point on it, or the path's
// end when that is nearer. `leg` (the leg the agent was on) only moves forward.
glm::vec3 AimAlong(const std::vector<glm::vec3>& corners, glm::vec3 feet, std::size_t& leg, bool& onTheWay)
{
    onTheWay = false;
    if (corners.size() < 2) return corners.back();
    const glm::vec2 at = nav::Xz(feet);
    float nearest = std::numeric_limits<float>::max(), along = 0.0f;
    for (std::size_t i = leg; i + 1 < corners.size(); ++i)
    {
        const glm::vec2 a = nav::Xz(corners[i]), b = nav::Xz(corners[i + 1]);
        const float len2 = glm::dot(b - a, b - a);
        const float f = len2 > 0.0f ? std::clamp(glm::dot(at - a, b - a) / len2, 0.0f, 1.0f) : 0.0f;
        const float dist = glm::distance(at, a + (b - a) * f);
        if (dist < nearest)
        {
            nearest = dist;
            leg = i;
            along = f;
        }
    }
    float left = kAimAhead;
    for (std::size_t i = leg; i + 1 < corners.size(); ++i, along = 0.0f)
    {
        const float len = glm::distance(nav::Xz(corners[i]), nav::Xz(corners[i + 1]));
        const float rest = len * (1.0f - along);
        if (rest > left)
        {
            onTheWay = true;
            return glm::mix(corners[i], corners[i + 1], along + left / len);
        }
        left -= rest;
    }
    return corners.back();
}

void NavMeshSystem::RequestMove(NavMeshAgent& agent)
{
    Detour& d = *_detour;
    if (!d.crowd || agent._crowdIndex < 0) return;
    if (WantsToMove(agent) && !agent._arrived)
    {
        const glm::vec3 feet = agent.transform()->position() - glm::vec3(0, agent.baseOffset, 0);
        agent._aim = AimAlong(agent._path.corners, feet, agent._leg, agent._onTheWay);
        const glm::vec3 goal = agent._aim;
        const float reach[3] = {kTargetReach, d.settings.agentHeight, kTargetReach};
        dtPolyRef ref = 0;
        float onMesh[3];
        d.query->findNearestPoly(&goal.x, reach, &d.filter, &ref, onMesh);
        if (ref && d.crowd->requestMoveTarget(agent._crowdIndex, ref, onMesh)) return;
    }
    agent._onTheWay = false;
    d.crowd->resetMoveTarget(agent._crowdIndex);
    dtCrowdAgent* a = d.crowd->getEditableAgent(agent._crowdIndex);
    std::fill(std::begin(a->vel), std::end(a->vel), 0.0f);
    std::fill(std::begin(a->dvel), std::end(a->dvel), 0.0f);
    std::fill(std::begin(a->nvel), std::end(a->nvel), 0.0f);
    agent._velocity = glm::vec3(0.0f);
}

void NavMeshSystem::SyncParameters(NavMeshAgent& agent)
{
    dtCrowd& crowd = *_detour->crowd;
    const dtCrowdAgent* a = crowd.getAgent(agent._crowdIndex);
    dtCrowdAgentParams params = a->params;
    params.radius = std::max(0.01f, agent.radius) * kSkin;
    params.maxAcceleration = std::max(0.0f, agent.acceleration);
    params.maxSpeed = std::max(0.0f, agent.speed);
    params.collisionQueryRange = params.radius * kNeighbourRange;
    params.pathOptimizationRange = params.radius * 30.0f;
    params.updateFlags = kSteering;
    if (!NeedsAvoidance(crowd, *a)) params.updateFlags &= ~DT_CROWD_OBSTACLE_AVOIDANCE;
    params.obstacleAvoidanceType = a->nneis >= kCrowdedAt ? kCrowdedAvoidance : kOpenAvoidance;
    if ((_crowdUpdates + static_cast<unsigned>(agent._crowdIndex)) % kShortcutEvery == 0)
        params.updateFlags |= DT_CROWD_OPTIMIZE_VIS;
    const float dt = _world.time.deltaTime;
    if (agent._onTheWay && glm::distance(nav::Xz(Vec(a->npos)), nav::Xz(agent._aim)) < kAimAhead * 0.5f)
        RequestMove(agent); // half-way to the point on the way: the next one
    if (!agent._onTheWay && a->targetState == DT_CROWDAGENT_TARGET_VALID && a->ncorners > 0)
    {
        // Brake so the agent comes to rest at its stopping distance instead of passing it.
        const float left = CornerDistance(*a) - std::max(0.0f, agent.stoppingDistance);
        // Avoidance keeps an agent its radius from the mesh's edges, so a stop on an edge (a target
        // against a wall, the near end of a partial path) is reached only that far: held there, it
        // has arrived.
        const bool endInSight = (a->cornerFlags[a->ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
        const bool heldShort = endInSight && left <= params.radius && glm::length(Vec(a->vel)) < kHeld;
        if (left <= kArrived || heldShort)
        {
            agent._arrived = true;
            RequestMove(agent);
            return;
        }
        if (agent.autoBraking)
            params.maxSpeed = std::min(params.maxSpeed, std::sqrt(2.0f * params.maxAcceleration * left));
        if (dt > 0.0f) params.maxSpeed = std::min(params.maxSpeed, left / dt);
    }
    crowd.updateAgentParameters(agent._crowdIndex, &params);
}

float NavMeshSystem::RemainingDistance(const NavMeshAgent& agent) const
{
    // The shortest way from where the agent stands to the end of its path, on the ground plane.
    NavMeshPath rest;
    const glm::vec3 feet = agent.transform()->position() - glm::vec3(0, agent.baseOffset, 0);
    if (const_cast<NavMeshSystem*>(this)->CalculatePath(feet, agent._path.corners.back(), agent.radius,
                                                        rest) == NavMeshPathStatus::PathInvalid)
        return 0.0f;
    float total = 0.0f;
    for (std::size_t i = 1; i < rest.corners.size(); ++i)
        total += glm::distance(nav::Xz(rest.corners[i - 1]), nav::Xz(rest.corners[i]));
    return total;
}

void NavMeshSystem::WriteBack(NavMeshAgent& agent, float dt)
{
    const dtCrowdAgent* a = _detour->crowd->getAgent(agent._crowdIndex);
    if (a->state != DT_CROWDAGENT_STATE_WALKING) return;
    Transform* t = agent.transform();
    const glm::vec3 next = Vec(a->npos) + glm::vec3(0, agent.baseOffset, 0);
    agent._velocity = a->targetState == DT_CROWDAGENT_TARGET_NONE ? glm::vec3(0.0f) : Vec(a->vel);
    if (next != agent._placed) t->SetPosition(next);
    // What the transform reads back: under a moved or turned parent the local round trip rounds, and
    // comparing with `next` would take every frame for a teleport and restart the agent from rest.
    agent._placed = t->position();

    const glm::vec2 heading = nav::Xz(agent._velocity);
    if (agent.updateRotation && glm::length(heading) > 1e-4f)
    {
        // Yaw toward the motion, at most angularSpeed degrees this frame. The yaw last written is
        // kept, and read from the transform only when someone else turned it since.
        const float current = t->rotation() == agent._turned ? agent._yaw : nav::YawOf(*t);
        const float target = std::atan2(heading.x, heading.y);
        float delta = std::remainder(target - current, 2.0f * glm::pi<float>());
        const float most = glm::radians(std::max(0.0f, agent.angularSpeed)) * dt;
        delta = std::clamp(delta, -most, most);
        if (std::abs(delta) > kTurned)
        {
            agent._yaw = current + delta;
            t->SetRotation(glm::angleAxis(agent._yaw, glm::vec3(0, 1, 0)));
            agent._turned = t->rotation();
        }
    }
}

void NavMeshSystem::AfterUpdate()
{
    if (_agents.size() == 0 || !Build() || !_detour->crowd) return;
    const float dt = _world.time.deltaTime;
    if (!(dt > 0.0f)) return;
    // Placing an agent may make a larger crowd: reach it through _detour each time.
    _agents.ForEach(
        [&](NavMeshAgent& agent)
        {
            if (agent._crowdIndex >= 0 && agent.transform()->position() != agent._placed)
            {
                // Moved by someone else (a warp, a script): start again from there.
                _detour->crowd->removeAgent(agent._crowdIndex);
                agent._crowdIndex = -1;
            }
            if (agent._crowdIndex < 0) Place(agent);
            if (agent._crowdIndex < 0) return;
            const dtCrowdAgent* a = _detour->crowd->getAgent(agent._crowdIndex);
            const bool moving = a->targetState != DT_CROWDAGENT_TARGET_NONE;
            if (moving != (WantsToMove(agent) && !agent._arrived)) RequestMove(agent);
            SyncParameters(agent);
        });
    _detour->crowd->update(dt, nullptr);
    ++_crowdUpdates;
    _agents.ForEach(
        [&](NavMeshAgent& agent)
        {
            if (agent._crowdIndex >= 0) WriteBack(agent, dt);
        });
}
} // namespace engine
