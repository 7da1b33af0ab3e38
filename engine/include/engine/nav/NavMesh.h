// Ground navigation: walkable rectangles, carving box obstacles, grid path planning and agents that
// follow the planned path on the XZ plane (the zombies chasing the player on a level's ground).
#pragma once
#include "engine/Component.h"
#include "engine/ComponentList.h"
#include "engine/Systems.h"
#include <glm/glm.hpp>
#include <map>
#include <vector>

namespace engine
{
enum class NavMeshPathStatus
{
    PathComplete, // reaches the target
    PathPartial,  // ends at the reachable point nearest the target
    PathInvalid,  // the start is not on walkable ground (or there is none)
};

/// A planned path: corners from the start to the end, world space, y on the ground.
struct NavMeshPath
{
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    std::vector<glm::vec3> corners;
    /// Metres along the corners.
    float Length() const;
    void Clear()
    {
        status = NavMeshPathStatus::PathInvalid;
        corners.clear();
    }
};

/// A walkable axis-aligned rectangle on the XZ plane at the object's position plus `center`; its y is
/// the ground height. Several surfaces walk as their union.
class NavMeshSurface : public Component
{
  public:
    /// Offset from the object's position, metres.
    glm::vec3 center{0.0f};
    /// Extent along x and z, metres.
    glm::vec2 size{10.0f, 10.0f};

    void OnEnable() override;
    void OnDisable() override;
};

/// A box that agents plan around, centred on the object's position plus `center` and turned with its
/// yaw. Without carving it is ignored by planning.
class NavMeshObstacle : public Component
{
  public:
    glm::vec3 center{0.0f};
    /// Full extent in metres (x, y, z), before the object's scale.
    glm::vec3 size{1.0f};
    bool carving = true;

    void OnEnable() override;
    void OnDisable() override;
};

/// Moves its object along planned paths in Update: accelerates to `speed`, turns toward the motion,
/// brakes to stop within `stoppingDistance` of the destination. Paths are planned at once, so
/// pathPending is always false.
class NavMeshAgent : public Component
{
  public:
    /// Top speed, metres per second.
    float speed = 3.5f;
    /// Metres per second squared, for speeding up and braking.
    float acceleration = 8.0f;
    /// Degrees per second the object turns toward its motion.
    float angularSpeed = 120.0f;
    /// The agent stops this many metres short of the destination.
    float stoppingDistance = 0.0f;
    /// Clearance kept from obstacles and the edges of the walkable ground, metres.
    float radius = 0.5f;
    /// Slows down approaching the destination instead of arriving at full speed.
    bool autoBraking = true;
    bool updateRotation = true;
    /// Height of the object above the ground, metres.
    float baseOffset = 0.0f;
    /// Holds the agent in place, keeping its path.
    bool isStopped = false;

    /// Plans a path from the current position; false (and no path) when the agent is off the ground.
    bool SetDestination(glm::vec3 target);
    /// Plans without moving; false when the status is PathInvalid.
    bool CalculatePath(glm::vec3 target, NavMeshPath& path) const;
    /// Follows a path planned before (for example by CalculatePath); false when it is invalid.
    bool SetPath(const NavMeshPath& path);
    /// Moves to the nearest walkable point within a metre of `position` and drops the path.
    bool Warp(glm::vec3 position);
    void ResetPath();
    /// Bindable switch for isStopped.
    void SetStopped(bool stopped) { isStopped = stopped; }

    glm::vec3 destination() const { return _destination; }
    /// Metres left along the path (0 without a path).
    float remainingDistance() const;
    glm::vec3 velocity() const { return _velocity; }
    bool hasPath() const { return _path.status != NavMeshPathStatus::PathInvalid; }
    bool pathPending() const { return false; }
    NavMeshPathStatus pathStatus() const { return _path.status; }
    const NavMeshPath& path() const { return _path; }

    void Update() override;

  private:
    NavMeshPath _path;
    std::size_t _nextCorner = 1;
    glm::vec3 _destination{0.0f};
    glm::vec3 _velocity{0.0f};
    float _speedNow = 0.0f;
};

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
