// The physics system's private state: the Bullet world, one proxy per collider and per body, and the
// contact book that turns Bullet's manifolds into enter/stay/exit events.
#pragma once
#include "DynamicsWorld.h"
#include "Geometry.h"
#include "engine/Ref.h"
#include "engine/TransformJournal.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <array>
#include <btBulletDynamicsCommon.h>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine
{
class World;

namespace physics
{
struct BodyProxy;
struct JointProxy;

/// What a collider's Bullet shape was built from; a change rebuilds the shape.
struct ShapeKey
{
    ColliderShape kind = ColliderShape::Sphere;
    glm::vec3 half{0.0f};
    float radius = 0.0f;
    float length = 0.0f; // capsule segment
    const LocalMesh* mesh = nullptr;
    bool hull = false; // a mesh built as its hull
};

/// A collider's shape kind, centre and size fields as last built.
using FieldKey = std::array<float, 7>;

/// Bullet user index of a collision object: which proxy its user pointer names.
enum class Owner : int
{
    Collider = 1,
    Body = 2
};

/// A pose version no transform has, so the next sync reads the pose.
constexpr uint64_t kNoPose = ~0ull;

/// A registered collider: its world shape for queries, its Bullet shape, and either a collision
/// object of its own (static solids and every trigger) or a child slot in its body's compound.
struct ColliderProxy
{
    // What every step reads first, kept together at the top: most colliders at rest stop here.
    Collider* collider = nullptr;
    Rigidbody* body = nullptr;
    BodyProxy* owner = nullptr;     // set for solid colliders of a body with a Bullet rigid body
    uint64_t poseVersion = kNoPose; // the transform's pose version `matrix` was read at
    int layer = 0;
    bool trigger = false;
    bool valid = false;
    bool inWorld = false;
    bool watching = false;   // static: its transform reports its moves to the journal
    bool listed = false;     // in onBodies (its body may have gone since, leaving `body` null)
    bool meshWarned = false; // "acts as its hull" was said once
    FieldKey fields{};
    std::unique_ptr<btCollisionShape> btShape; // built from `shape`
    std::unique_ptr<btCollisionObject> object; // standalone object, when not a compound child
    Shape shape;
    ShapeKey key;
    glm::mat4 matrix{0.0f};                        // world matrix the shape was last built from
    std::unique_ptr<btTriangleMesh> triangles;     // a triangle-mesh shape's data, which it only points at
    std::unique_ptr<btTriangleInfoMap> edges;      // and its inner edges, so bodies glide over them
    btTransform pose = btTransform::getIdentity(); // shape pose in world
};

/// A registered Rigidbody and its Bullet body; bodies without solid colliders move without Bullet.
struct BodyProxy
{
    Rigidbody* body = nullptr;
    std::vector<ColliderProxy*> children; // solid colliders in compound order
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> bt;
    bool inWorld = false;
    bool rebuild = true;
    bool kinematic = false;
    bool moved = false;             // MovePosition/MoveRotation placed it this step
    bool stepped = false;           // the last step moved it (its colliders follow after the read-back)
    bool awake = true;              // awake at the last read-back: one more read takes the zeroed velocities
    uint64_t poseVersion = kNoPose; // the transform's pose version `position` was read at
    float mass = 0.0f;
    int constraints = 0;
    uint32_t layers = 0;
    std::vector<JointProxy*> joints; // constraints in Bullet that name this body
    // The pose and velocities as the step last left them: a difference means the game set them.
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 velocity{0.0f};
    glm::vec3 angularVelocity{0.0f};
};

/// A registered joint and the Bullet constraint made for the bodies it holds now.
struct JointProxy
{
    Joint* joint = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    const btRigidBody* a = nullptr;
    const btRigidBody* b = nullptr;
    Rigidbody* own = nullptr; // the joint's own body, looked up again when bodies come or go
    uint64_t ownEpoch = 0;
};

struct PairKey
{
    uint64_t lo = 0, hi = 0;
    bool operator==(const PairKey&) const = default;
    bool operator<(const PairKey& o) const { return lo != o.lo ? lo < o.lo : hi < o.hi; }
};

struct PairKeyHash
{
    std::size_t operator()(const PairKey& k) const
    {
        return std::hash<uint64_t>()(k.lo * 0x9E3779B97F4A7C15ull ^ (k.hi + 0x632BE59BD9B4E019ull));
    }
};

struct Contact
{
    Ref<Collider> a, b;
    // Their proxies: a contact ends before either collider leaves the system.
    const ColliderProxy* pa = nullptr;
    const ColliderProxy* pb = nullptr;
    uint64_t seq = 0;
    uint64_t lastStep = 0;
};

enum class EventKind : uint8_t
{
    TriggerEnter,
    TriggerStay,
    TriggerExit,
    CollisionEnter,
    CollisionStay,
    CollisionExit
};

struct PendingEvent
{
    EventKind kind;
    Ref<Collider> a, b;
    uint64_t seq;
    PairKey key;
};

/// A pair touching at the end of a step, side a being the one with a body.
struct Touching
{
    PairKey key;
    Collider* a;
    Collider* b;
    bool trigger;
};

class PairFilter;
class Dispatcher;
} // namespace physics

struct PhysicsState
{
    explicit PhysicsState(World& w);
    ~PhysicsState();

    World& world;
    std::vector<Collider*> colliders;
    std::vector<std::unique_ptr<physics::ColliderProxy>> proxies; // parallel to colliders
    std::vector<physics::ColliderProxy*> onBodies; // colliders that move with a body, from AssignBodies
    std::vector<std::unique_ptr<physics::JointProxy>> joints;
    std::vector<Rigidbody*> bodies;
    std::vector<std::unique_ptr<physics::BodyProxy>> bodyProxies; // parallel to bodies
    uint64_t bodyEpoch = 1;
    uint64_t bodyBuilds = 0;      // Bullet bodies made, for tests and benchmarks
    double broadphaseSeconds = 0; // the last step's, while PhysicsSystem::timeBroadphase is set
    bool structureDirty = true;   // colliders or bodies came or went since the last sync
    /// Static colliders' transforms: only those that moved are synced in a step.
    TransformJournal journal;
    /// The static colliders on each watched transform, so a move finds its colliders at once.
    std::unordered_map<const Transform*, std::vector<physics::ColliderProxy*>> watchers;
    std::vector<Transform*> moved;                     // drained from the journal, reused
    std::vector<physics::ColliderProxy*> movedStatics; // static colliders moved before this step
    std::vector<Ref<Component>> receivers;             // of the event being delivered, reused
    uint32_t layerMatrix[32];
    bool refilter = false; // the layer matrix changed: pairs it refused must be looked for again

    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<physics::Dispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<physics::DynamicsWorld> dynamics;
    std::unique_ptr<physics::PairFilter> filter;

    std::unordered_map<physics::PairKey, physics::Contact, physics::PairKeyHash> triggers, collisions;
    uint64_t nextSeq = 1;
    uint64_t step = 0;
    std::vector<physics::PendingEvent> queue;
    std::vector<physics::PendingEvent> stepEvents;
    std::vector<physics::Touching> touching;
    bool dispatching = false;

    bool LayersCollide(int a, int b) const { return (layerMatrix[a] >> b) & 1u; }
    bool MasksCollide(uint32_t a, uint32_t b) const;
    /// Whether two Bullet objects may form a pair: the pair rules of PhysicsSystem.
    bool PairAllowed(const btCollisionObject* a, const btCollisionObject* b) const;

    // Bullet side (PhysicsBullet.cpp).
    void AddProxy(Collider& c);
    void RemoveProxy(Collider& c);
    void AddBodyProxy(Rigidbody& b);
    void AddJointProxy(Joint& j);
    void RemoveJointProxy(Joint& j);
    /// Makes, remakes or drops each joint's constraint to match its bodies.
    void SyncJoints();
    /// Marks the joints Bullet broke during the step.
    void CheckBrokenJoints();
    void RemoveBodyProxy(Rigidbody& b);
    /// Brings Bullet up to the components: structure, shapes and poses the game changed; after the
    /// step only the colliders that move with bodies need it. Static colliders are read when their
    /// transform moved, and all of them when colliders or bodies came or went, the layer matrix
    /// changed, or `everything` is asked.
    void Sync(bool bodiesOnly = false, bool everything = false);
    /// Puts bodies where MovePosition/MoveRotation asked.
    void ApplyMoves();
    /// Velocities, forces and moves of the bodies for the coming step.
    void PrepareBodies(float dt, glm::vec3 gravity);
    void Simulate(float dt, int iterations);
    /// Copies the bodies' new poses and velocities back to their transforms and fields.
    void ReadBack();
    /// Finds the pairs touching now (after the step's motion) into `touching`.
    void FindTouching(float contactOffset);
    /// Whether the collider's Bullet object rests (a sleeping body, or a static collider).
    static bool Asleep(const physics::ColliderProxy* p);

    // Contact book (PhysicsSystem.cpp).
    bool Touch(std::unordered_map<physics::PairKey, physics::Contact, physics::PairKeyHash>& map,
               const physics::Touching& t, uint64_t& seq);
    static void Release(const physics::Contact& c);
    void UpdateContacts();
    template <class Pick> void EndContacts(Pick ends);
    void QueueStepEvents();
    void EndContactsOf(Collider& c);
    bool StillCurrent(const physics::PendingEvent& e) const;
    void Deliver(const physics::PendingEvent& e);
    void Dispatch();

  private:
    void SyncCollider(physics::ColliderProxy& p);
    void SyncMovedStatics();
    /// Static colliders report their moves through the journal; these keep `watchers` beside it.
    void Watch(physics::ColliderProxy& p);
    void Unwatch(physics::ColliderProxy& p);
    void RebuildBody(physics::BodyProxy& b);
    void RemoveFromWorld(physics::BodyProxy& b);
    void DropConstraint(physics::JointProxy& j);
    void RemoveFromWorld(physics::ColliderProxy& p);
    void AssignBodies();
    void RefilterPairs();
};
} // namespace engine
