// The physics system of a world (fixed-step simulation, trigger and collision events, queries) and
// layer-mask helpers. Physics:: functions act on the current world.
#pragma once
#include "engine/Systems.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class World;
class Joint;
struct ProjectSettings;

/// Layers are the indices of project.json "layers" (32 at most); a mask has bit `1 << layer` set.
/// Objects whose layer is outside 0..31 count as layer 0 for physics.
struct LayerMask
{
    static constexpr int kAllLayers = -1;
    static constexpr int kNothing = 0;
    /// Layer number by name in the current world's project, -1 when unknown.
    static int NameToLayer(std::string_view name);
    static int NameToLayer(const ProjectSettings& project, std::string_view name);
    /// Layer name by number, "" when out of range.
    static std::string LayerToName(int layer);
    /// Mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    static int GetMask(const ProjectSettings& project, std::initializer_list<std::string_view> names);
    /// The mask bit of a layer; 0 for layers outside 0..31.
    static constexpr int Bit(int layer)
    {
        return layer >= 0 && layer < 32 ? static_cast<int>(1u << layer) : 0;
    }
};

/// Whether a query reports trigger colliders: the system's `queriesHitTriggers`, never, or always.
enum class QueryTriggerInteraction
{
    UseGlobal,
    Ignore,
    Collide
};

struct RaycastHit
{
    /// Valid until the collider is disabled or destroyed; keep a Ref<Collider> to hold on to it.
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    /// Unit surface normal at the hit, facing the ray's origin side.
    glm::vec3 normal{0.0f};
    /// Metres from the origin along the (normalised) direction.
    float distance = 0.0f;
    Rigidbody* rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
};

struct PhysicsState;

/// What the last fixed step left, for benchmarks and tuning. Reading it changes nothing.
struct PhysicsStepStats
{
    /// Pairs the broadphase holds: boxes that overlap and that the pair rules allow.
    std::size_t broadphasePairs = 0;
    std::size_t touchingPairs = 0; // collision pairs touching
    std::size_t triggerPairs = 0;  // trigger pairs overlapping
    std::size_t bodies = 0;        // dynamic bodies in the simulation
    std::size_t awakeBodies = 0;   // of those, the ones Bullet keeps awake
    /// Seconds the step spent in the broadphase: the moving objects' boxes, the tree's updates and the
    /// pair search with the pair filter, in both collision passes (the step's and the contacts'
    /// after it), and the boxes refreshed as the step syncs. Zero unless `timeBroadphase` is set.
    double broadphaseSeconds = 0;
};

/// Runs in World's fixed steps on Bullet: brings Bullet up to the transforms the game changed, applies
/// gravity, forces and damping to the dynamic bodies, lets Bullet solve contacts and move them, writes
/// their poses back, then reports trigger and collision contacts as the step leaves the shapes.
///
/// Pair rules. Two colliders interact when their layers collide (matrix below), they do not belong
/// to the same Rigidbody, and at least one has an attached Rigidbody. If either is a trigger the
/// pair is a trigger contact while the shapes overlap; otherwise, when at least one body is dynamic,
/// it is a collision contact while they are within `contactOffset`, and Bullet keeps them apart
/// (friction, restitution, rotation). Both kinds send Enter on the first step they touch, Stay once
/// per step while they do, Exit when they stop, or at once when either collider is disabled,
/// deactivated or destroyed.
///
/// Dispatch. Events are collected during the step and sent after it, ordered by when each pair
/// first touched (older pairs first; new pairs by their colliders' ids). Each event goes to every
/// component of one side's object (and of its Rigidbody's object when that differs), the side with
/// a body first, then of the other side, with the other collider as argument. Components on an object
/// being destroyed receive nothing (disabled components and deactivated objects still hear their
/// exits); the rest of an event whose pair ended during dispatch (a callback disabled a side) is
/// dropped. Exits caused by a removal are sent from inside that disable/deactivate/destroy, while the
/// collider still exists; none are sent while the world is being torn down.
///
/// Syncing. Colliders on bodies are read every step; static colliders when their transform moved, and
/// all of them when colliders or bodies came or went, the layer matrix changed, or on SyncTransforms().
///
/// Determinism: one Bullet world per physics system, stepped on the calling thread with one fixed
/// step per call, so the same inputs give the same poses to the bit on the same build.
class PhysicsSystem final : public System
{
  public:
    explicit PhysicsSystem(World& world);
    ~PhysicsSystem() override;

    /// m/s², applied to dynamic bodies with useGravity.
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    /// Whether queries report triggers under QueryTriggerInteraction::UseGlobal.
    bool queriesHitTriggers = true;
    /// Queries see colliders as of the last fixed step, or of the last SyncTransforms (made on their
    /// own when colliders were added or removed since). With this set, every query syncs first.
    bool autoSyncTransforms = false;
    /// Solid pairs closer than this (metres) count as touching, so resting contacts persist.
    float contactOffset = 0.01f;
    /// Contact solver passes per fixed step; a stack of ten boxes stands from about 20.
    int solverIterations = 20;
    /// Times each step's broadphase into stepStats(); off, no clock is read. Never changes a step.
    bool timeBroadphase = false;

    /// Layer collision matrix (default: every layer collides with every layer).
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    /// Closest collider hit by the ray within maxDistance; rays starting inside a collider do not hit
    /// it. A zero direction or a negative distance hits nothing.
    std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      int layerMask = LayerMask::kAllLayers,
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every hit along the ray, nearest first.
    std::vector<RaycastHit> RaycastAll(glm::vec3 origin, glm::vec3 direction,
                                       float maxDistance = std::numeric_limits<float>::infinity(),
                                       int layerMask = LayerMask::kAllLayers,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Colliders overlapping or touching the sphere, in registration order.
    std::vector<Collider*>
    OverlapSphere(glm::vec3 center, float radius, int layerMask = LayerMask::kAllLayers,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Reads every collider's pose now, so queries see transform changes made since the last step.
    void SyncTransforms();

    static constexpr SystemRanks kRanks{.afterFixedUpdate = 10};
    /// One step of the simulation, then the dispatch of its events; the world runs it in every fixed step.
    void FixedStep();
    void AfterFixedUpdate() override { FixedStep(); }

    std::size_t colliderCount() const;
    std::size_t bodyCount() const;
    /// Trigger pairs overlapping as of the last step.
    std::size_t triggerContactCount() const;
    /// Collision pairs touching as of the last step.
    std::size_t collisionContactCount() const;
    /// Whether the body rests: asleep, it costs nothing a step until something touches it.
    bool IsSleeping(const Rigidbody& body) const;
    /// Bullet bodies built so far (a body is rebuilt when its shape, kind or mass changes).
    uint64_t bodyBuildCount() const;
    /// Counts of the world as the last step left it, and its broadphase time.
    PhysicsStepStats stepStats() const;

  private:
    friend class Collider;
    friend class Rigidbody;
    friend class Joint;
    void AddJoint(Joint& j);
    void RemoveJoint(Joint& j);
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void AddBody(Rigidbody& b);
    void RemoveBody(Rigidbody& b);
    uint64_t bodyEpoch() const;

    std::unique_ptr<PhysicsState> _state;
};

/// Queries and settings of the current world's physics system (empty results without a world).
namespace Physics
{
std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction,
                                  float maxDistance = std::numeric_limits<float>::infinity(),
                                  int layerMask = LayerMask::kAllLayers,
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
std::vector<RaycastHit> RaycastAll(glm::vec3 origin, glm::vec3 direction,
                                   float maxDistance = std::numeric_limits<float>::infinity(),
                                   int layerMask = LayerMask::kAllLayers,
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
std::vector<Collider*> OverlapSphere(glm::vec3 center, float radius, int layerMask = LayerMask::kAllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
} // namespace Physics
} // namespace engine
