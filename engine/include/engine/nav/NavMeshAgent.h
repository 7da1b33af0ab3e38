// An object that moves over the navigation mesh, steering around the other agents.
#pragma once
#include "engine/Component.h"
#include "engine/nav/NavMeshPath.h"
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine
{
class TypeRegistry;
class NavMeshSystem;

/// A member of the world's crowd: accelerates to `speed` toward its destination along the mesh,
/// keeps clear of other agents and of the mesh's edges, turns toward its motion and brakes to stop
/// within `stoppingDistance`. Moved by the NavMeshSystem after Update; disabling the component takes
/// it out of the crowd. A path is planned the moment a destination is set, so pathPending is false.
class NavMeshAgent : public Component
{
  public:
    static void Register(TypeRegistry& r);

    /// Top speed, metres per second.
    float speed = 3.5f;
    /// Metres per second squared, for speeding up and braking.
    float acceleration = 8.0f;
    /// Degrees per second the object turns toward its motion.
    float angularSpeed = 120.0f;
    /// The agent stops this many metres short of the destination.
    float stoppingDistance = 0.0f;
    /// Room the agent takes among other agents, metres (its clearance from the mesh's edges is the
    /// radius the mesh was baked for).
    float radius = 0.5f;
    /// Slows down approaching the destination instead of arriving at full speed.
    bool autoBraking = true;
    bool updateRotation = true;
    /// Height of the object above the ground, metres.
    float baseOffset = 0.0f;
    /// Holds the agent in place, keeping its path.
    bool isStopped = false;

    /// Plans a path from the current position and moves along it; false (and no path) when the
    /// agent is off the mesh.
    bool SetDestination(glm::vec3 target);
    /// Plans without moving; false when the status is PathInvalid.
    bool CalculatePath(glm::vec3 target, NavMeshPath& path) const;
    /// Follows a path planned before (for example by CalculatePath) to its last corner; false when it
    /// is invalid. The crowd keeps the way current as the agents around it move.
    bool SetPath(const NavMeshPath& path);
    /// Moves to the nearest point of the mesh within a metre of `position` and drops the path.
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
    /// The path as planned when the destination was set.
    const NavMeshPath& path() const { return _path; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class NavMeshSystem;

    NavMeshPath _path;
    glm::vec3 _destination{0.0f};
    glm::vec3 _velocity{0.0f};
    int _crowdIndex = -1;    // slot in the crowd, -1 while out of it
    glm::vec3 _placed{0.0f}; // where the crowd last put the object; any other position is a teleport
    bool _arrived = false;   // within the stopping distance: held until a new destination
    glm::quat _turned{0.0f, 0.0f, 0.0f, 0.0f}; // the rotation the crowd last wrote, as read back
    float _yaw = 0.0f;                         // and its heading, radians
    glm::vec3 _aim{0.0f};                      // the point of the path the crowd heads for
    std::size_t _leg = 0;                      // the path's leg the agent was last nearest
    bool _onTheWay = false;                    // _aim is short of the path's end
};
} // namespace engine
