// Ground navigation on Recast/Detour: the world's navigation mesh, baked from its walkable surfaces,
// path queries over it, and the crowd that moves every agent (the zombies chasing the player).
// The components and the path have headers of their own, which this one includes.
#pragma once
#include "engine/Component.h"
#include "engine/ComponentList.h"
#include "engine/Systems.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/nav/NavMeshSurface.h"
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace engine
{
/// The walkable ground of a world. The mesh is baked when it is first needed after the surfaces or
/// carving obstacles changed (a level's surfaces all enable as it loads, so a level bakes once, on
/// its first frame); agents then move on one DetourCrowd after the components' Update.
class NavMeshSystem final : public System
{
  public:
    /// After Update and the timed sequences, so destinations set this frame move the agents at once.
    static constexpr SystemRanks kRanks{.afterUpdate = 5};

    explicit NavMeshSystem(World& world);
    ~NavMeshSystem() override;

    /// Bakes the mesh now when the surfaces or carving obstacles changed since the last bake; true
    /// when a mesh exists afterwards. Queries and the crowd call it themselves.
    bool Build();
    /// Milliseconds the last bake took.
    double lastBuildMilliseconds() const { return _lastBuildMs; }

    /// Shortest path over the mesh. Complete when it reaches `to`; partial when it ends at the
    /// reachable point nearest `to`; invalid (no corners) when `from` is more than a metre from the
    /// mesh. Planned for the radius the mesh was baked with; `radius` is accepted for callers
    /// that plan per agent.
    NavMeshPathStatus CalculatePath(glm::vec3 from, glm::vec3 to, float radius, NavMeshPath& path);
    /// The nearest point of the mesh within `maxDistance`; false when there is none.
    bool SamplePosition(glm::vec3 position, float maxDistance, float radius, glm::vec3& hit);
    /// Ground height of the mesh under a point, else `fallback`.
    float HeightAt(glm::vec3 position, float fallback);

    /// Surfaces join and leave in OnEnable and OnDisable; either bakes the mesh anew, so enabling a
    /// shape-collecting surface again picks up the shapes below it as they are now.
    void AddSurface(NavMeshSurface& surface);
    void RemoveSurface(NavMeshSurface& surface);
    ComponentList<NavMeshSurface>& surfaces() { return _surfaces; }
    ComponentList<NavMeshObstacle>& obstacles() { return _obstacles; }

    /// Agents join in OnEnable and leave in OnDisable.
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    /// Hands the agent's destination (or its lack) to the crowd.
    void RequestMove(NavMeshAgent& agent);
    /// Metres left along the crowd's corridor of the agent (0 without a path).
    float RemainingDistance(const NavMeshAgent& agent) const;

    void AfterUpdate() override;

    /// Detour's objects, kept out of this header.
    struct Detour;

  private:
    /// What the bake reads of the surfaces and obstacles, compared each frame to see a change.
    void Signature(std::vector<float>& out);
    void Bake(std::vector<float> signature);
    void RebuildCrowd(int capacity);
    void Place(NavMeshAgent& agent);
    void SyncParameters(NavMeshAgent& agent);
    void WriteBack(NavMeshAgent& agent, float dt);

    World& _world;
    ComponentList<NavMeshSurface> _surfaces;
    ComponentList<NavMeshObstacle> _obstacles;
    ComponentList<NavMeshAgent> _agents;
    std::unique_ptr<Detour> _detour;
    std::vector<float> _signature; // of the surfaces and obstacles the mesh was baked from
    std::vector<float> _latest;    // this frame's, kept to spare an allocation a frame
    bool _dirty = true;
    double _lastBuildMs = 0.0;
    unsigned _crowdUpdates = 0; // turns agents take at the costlier steering
};
} // namespace engine
