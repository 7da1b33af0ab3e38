// An object that moves along paths planned over the walkable ground.
#pragma once
#include "engine/Component.h"
#include "engine/nav/NavMeshPath.h"
#include <glm/glm.hpp>

namespace engine
{
class TypeRegistry;

/// Moves its object along planned paths in Update: accelerates to `speed`, turns toward the motion,
/// brakes to stop within `stoppingDistance` of the destination. Paths are planned at once, so
/// pathPending is always false.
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
} // namespace engine
