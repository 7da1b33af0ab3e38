// Ground navigation: walkable rectangles, carving box obstacles, grid path planning and agents that
// follow the planned path on the XZ plane (the zombies chasing the player on a level's ground).
// The planner lives here; the components and the path have headers of their own, which this one includes.
#pragma once
#include "engine/Component.h"
#include "engine/ComponentList.h"
#include "engine/Systems.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/nav/NavMeshSurface.h"
#include <glm/glm.hpp>
#include <map>
#include <vector>

namespace engine
{
/// The walkable area of a world: the surfaces' union less the carving obstacles, rasterised into 0.5 m
/// cells per agent radius and rebuilt when a surface or obstacle moves, changes or leaves.
class NavMeshSystem final : public System
{
  public:
    static constexpr float kCellSize = 0.5f;

    /// No per-frame work: grids are rebuilt when a query finds the surfaces changed.
    static constexpr SystemRanks kRanks{};

    explicit NavMeshSystem(World& world) : _world(world) {}
    /// A* over the cells, then straight segments wherever the ground between corners is clear.
    NavMeshPathStatus CalculatePath(glm::vec3 from, glm::vec3 to, float radius, NavMeshPath& path);
    /// The centre of the nearest walkable cell within `maxDistance`; false when there is none.
    bool SamplePosition(glm::vec3 position, float maxDistance, float radius, glm::vec3& hit);
    /// Ground height under a point: the y of the first surface that holds it, else `fallback`.
    float HeightAt(glm::vec3 position, float fallback);

    ComponentList<NavMeshSurface>& surfaces() { return _surfaces; }
    ComponentList<NavMeshObstacle>& obstacles() { return _obstacles; }

  private:
    struct Grid
    {
        glm::vec2 origin{0.0f}; // world x, z of the corner of cell (0, 0)
        int nx = 0;
        int nz = 0;
        std::vector<uint8_t> walkable;
        std::vector<float> height;
        std::vector<float> signature; // the surfaces and obstacles it was built from
        bool Inside(int x, int z) const { return x >= 0 && z >= 0 && x < nx && z < nz; }
        bool Walkable(int x, int z) const
        {
            return Inside(x, z) && walkable[static_cast<std::size_t>(z * nx + x)];
        }
        glm::vec3 Center(int x, int z) const;
        glm::ivec2 CellOf(glm::vec3 p) const;
    };
    const Grid& GridFor(float radius);
    std::vector<float> Signature();
    void Build(Grid& grid, float radius, std::vector<float> signature);
    bool NearestWalkable(const Grid& grid, glm::vec3 p, float maxDistance, glm::ivec2& cell) const;
    bool Clear(const Grid& grid, glm::vec3 a, glm::vec3 b, glm::ivec2 exempt) const;

    World& _world;
    ComponentList<NavMeshSurface> _surfaces;
    ComponentList<NavMeshObstacle> _obstacles;
    std::map<float, Grid> _grids; // by agent radius
};
} // namespace engine
