// The Bullet side of the physics state: shapes and objects for colliders and bodies, the pair filter,
// the step and the contacts it leaves.
#include "MeshData.h"
#include "PhysicsState.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <algorithm>
#include <bit>
#include <cmath>

namespace engine
{
using namespace physics;

namespace
{
bool IsFiniteVec(glm::vec3 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

btVector3 ToBt(glm::vec3 v)
{
    return {v.x, v.y, v.z};
}
glm::vec3 ToGlm(const btVector3& v)
{
    return {v.x(), v.y(), v.z()};
}
btQuaternion ToBt(glm::quat q)
{
    return {q.x, q.y, q.z, q.w};
}
glm::quat ToGlm(const btQuaternion& q)
{
    return {q.w(), q.x(), q.y(), q.z()};
}

glm::vec3 FreeAxes(int bits, bool position)
{
    const int base = position ? 2 : 16;
    return {bits & base ? 0.0f : 1.0f, bits & (base << 1) ? 0.0f : 1.0f, bits & (base << 2) ? 0.0f : 1.0f};
}

float SafeMass(float mass)
{
    return mass > 1e-6f ? mass : 1e-6f;
}

/// Contacts mix the two sides' materials: the slicker side's friction (so a frictionless runner
/// glides on any floor), the bouncier side's restitution.
btScalar MinFriction(const btCollisionObject* a, const btCollisionObject* b)
{
    return std::min(a->getFriction(), b->getFriction());
}
btScalar MaxRestitution(const btCollisionObject* a, const btCollisionObject* b)
{
    return std::max(a->getRestitution(), b->getRestitution());
}

ShapeKey KeyOf(const Shape& s, bool hull)
{
    if (s.kind == ColliderShape::Mesh) return {s.kind, s.scale, 0.0f, 0.0f, s.mesh.get(), hull};
    return {s.kind, s.half, s.radius, glm::distance(s.p0, s.p1)};
}

/// A body slower than this (m/s, and rad/s turning) for two seconds falls asleep.
constexpr float kSleepSpeed = 0.05f;

// Meshes keep their margin thin: triangles and hull points are the surface the game placed.
constexpr float kMeshMargin = 0.01f;

/// Contacts on a triangle's inner edge take the mesh's smooth normal there, so a body sliding or landing
/// across two triangles of one surface is not kicked sideways by the edge between them.
bool SmoothInnerEdges(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int part0, int index0,
                      const btCollisionObjectWrapper* w1, int part1, int index1)
{
    btAdjustInternalEdgeContacts(cp, w1, w0, part1, index1);
    btAdjustInternalEdgeContacts(cp, w0, w1, part0, index0);
    return true;
}

/// A mesh's Bullet shape: the hull of its points, or a triangle mesh whose data `store` keeps.
std::unique_ptr<btCollisionShape> MakeMeshShape(const Shape& s, bool hull,
                                                std::unique_ptr<btTriangleMesh>& store,
                                                std::unique_ptr<btTriangleInfoMap>& edges)
{
    const Faces f = FacesOf(*s.mesh, hull);
    const btVector3 scale(s.scale.x, s.scale.y, s.scale.z);
    if (f.hull)
    {
        auto shape = std::make_unique<btConvexHullShape>();
        for (glm::vec3 p : f.points)
            shape->addPoint(ToBt(p), false);
        shape->recalcLocalAabb();
        shape->setMargin(kMeshMargin);
        shape->setLocalScaling(scale);
        return shape;
    }
    store = std::make_unique<btTriangleMesh>();
    for (std::size_t i = 0; i + 2 < f.tris.size(); i += 3)
        store->addTriangle(ToBt(f.points[static_cast<std::size_t>(f.tris[i])]),
                           ToBt(f.points[static_cast<std::size_t>(f.tris[i + 1])]),
                           ToBt(f.points[static_cast<std::size_t>(f.tris[i + 2])]));
    auto shape = std::make_unique<btBvhTriangleMeshShape>(store.get(), true);
    shape->setMargin(kMeshMargin);
    shape->setLocalScaling(scale);
    edges = std::make_unique<btTriangleInfoMap>();
    btGenerateInternalEdgeInfo(shape.get(), edges.get());
    return shape;
}

/// The collider's own size fields, whatever its shape.
FieldKey FieldsOf(const Collider& c)
{
    FieldKey k{};
    k[0] = static_cast<float>(c.shape());
    k[1] = c.center.x;
    k[2] = c.center.y;
    k[3] = c.center.z;
    switch (c.shape())
    {
    case ColliderShape::Box:
    {
        const glm::vec3 size = static_cast<const BoxCollider&>(c).size;
        k[4] = size.x;
        k[5] = size.y;
        k[6] = size.z;
        break;
    }
    case ColliderShape::Sphere:
        k[4] = static_cast<const SphereCollider&>(c).radius;
        break;
    case ColliderShape::Capsule:
    {
        const auto& cap = static_cast<const CapsuleCollider&>(c);
        k[4] = cap.radius;
        k[5] = cap.height;
        k[6] = static_cast<float>(cap.direction);
        break;
    }
    case ColliderShape::Mesh:
    {
        const auto& mesh = static_cast<const MeshCollider&>(c);
        k[4] = mesh.convex ? 1.0f : 0.0f;
        k[5] = static_cast<float>(mesh.vertices.size());
        k[6] = static_cast<float>(mesh.triangles.size());
        break;
    }
    }
    return k;
}

/// Broadphase groups by what an object can take part in; the pair filter reads them first.
constexpr int kDynamicGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kKinematicGroup = btBroadphaseProxy::KinematicFilter;
constexpr int kTriggerGroup = btBroadphaseProxy::SensorTrigger;

/// Room around a moving object's broadphase box (kinematic bodies, colliders the game moves): a
/// few steps of a running character's limbs.
constexpr btScalar kLooseAabbPad = 0.3f;

/// Sizes read from a turning transform wobble in the last bits; only a real resize rebuilds a shape.
bool SameSize(const ShapeKey& a, const ShapeKey& b)
{
    auto near = [](float x, float y) {
        return std::abs(x - y) <= 1e-5f * std::max({1.0f, std::abs(x), std::abs(y)});
    };
    return a.kind == b.kind && a.mesh == b.mesh && a.hull == b.hull && near(a.half.x, b.half.x) &&
           near(a.half.y, b.half.y) && near(a.half.z, b.half.z) && near(a.radius, b.radius) &&
           near(a.length, b.length);
}

/// The shape's pose: centre and the collider's world axes; a capsule's local y runs along its segment.
btTransform PoseOf(const Shape& s)
{
    btMatrix3x3 basis(s.axis[0].x, s.axis[1].x, s.axis[2].x, s.axis[0].y, s.axis[1].y, s.axis[2].y,
                      s.axis[0].z, s.axis[1].z, s.axis[2].z);
    btQuaternion q;
    basis.getRotation(q);
    // Bullet's capsule runs along its y: turn y onto the capsule's own axis, keeping the object's
    // twist about it, so a capsule keeps one place in its body however the bone turns.
    static const btQuaternion kYOnto[3] = {btQuaternion(btVector3(0, 0, 1), -SIMD_HALF_PI),
                                           btQuaternion::getIdentity(),
                                           btQuaternion(btVector3(1, 0, 0), SIMD_HALF_PI)};
    if (s.kind == ColliderShape::Capsule) q = q * kYOnto[s.direction];
    return btTransform(q.normalized(), ToBt(s.center));
}

std::unique_ptr<btCollisionShape> MakeBtShape(const Shape& s)
{
    if (s.kind == ColliderShape::Box)
    {
        auto box = std::make_unique<btBoxShape>(ToBt(s.half));
        // Bullet keeps the margin inside the box; thin boxes need a thinner one.
        const float smallest = std::min({s.half.x, s.half.y, s.half.z});
        box->setMargin(std::clamp(smallest * 0.2f, 1e-4f, 0.04f));
        return box;
    }
    const float length = glm::distance(s.p0, s.p1);
    if (s.kind == ColliderShape::Capsule && length > 1e-6f)
        return std::make_unique<btCapsuleShape>(std::max(s.radius, 1e-4f), length);
    return std::make_unique<btSphereShape>(std::max(s.radius, 1e-4f));
}

bool IsIdentity(const btTransform& t)
{
    return t.getOrigin().length2() < 1e-12f && std::abs(std::abs(t.getRotation().w()) - 1) < 1e-7f;
}

/// One side of a candidate pair as the pair rules see it.
struct Side
{
    const Rigidbody* body = nullptr;
    bool dynamic = false;
    bool trigger = false;
    bool gone = false;
    uint32_t layers = 0;
};

Side SideOf(const btCollisionObject* o)
{
    Side s;
    if (o->getUserIndex() == static_cast<int>(Owner::Collider))
    {
        const auto* p = static_cast<const ColliderProxy*>(o->getUserPointer());
        s.body = p->body;
        s.dynamic = p->body && !p->body->isKinematic;
        s.trigger = p->trigger;
        s.gone = !p->valid || p->collider->IsDestroying();
        s.layers = 1u << p->layer;
    }
    else
    {
        const auto* b = static_cast<const BodyProxy*>(o->getUserPointer());
        s.body = b->body;
        s.dynamic = !b->kinematic;
        s.gone = b->body->IsDestroying() || b->body->gameObject()->IsDestroying();
        s.layers = b->layers;
    }
    return s;
}
} // namespace

namespace physics
{
class PairFilter final : public btOverlapFilterCallback
{
  public:
    explicit PairFilter(const PhysicsState& s) : _s(s) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override
    {
        // Only a dynamic body or a trigger makes a pair worth anything; most candidates (a moving
        // limb against the ground and its own skeleton) fail here without a look at the objects.
        if (!((a->m_collisionFilterGroup | b->m_collisionFilterGroup) & (kDynamicGroup | kTriggerGroup)))
            return false;
        return _s.PairAllowed(static_cast<btCollisionObject*>(a->m_clientObject),
                              static_cast<btCollisionObject*>(b->m_clientObject));
    }

  private:
    const PhysicsState& _s;
};

/// Bullet's dispatcher with our pair rules; triggers and kinematic-static pairs still get manifolds.
class Dispatcher final : public btCollisionDispatcher
{
  public:
    Dispatcher(btCollisionConfiguration* c, const PhysicsState& s) : btCollisionDispatcher(c), _s(s) {}
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override
    {
        return (a->isActive() || b->isActive()) && a->checkCollideWith(b) && b->checkCollideWith(a) &&
               _s.PairAllowed(a, b);
    }

    /// Bullet's walk hands every pair to a callback chain that ends in needsCollision; most pairs of
    /// a level at rest join two sleeping sides, and are passed over here before any call. Static
    /// colliders never wake, so their side is known asleep without a look at the object.
    void dispatchAllCollisionPairs(btOverlappingPairCache* cache, const btDispatcherInfo& info,
                                   btDispatcher*) override
    {
        btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
        const btNearCallback near = getNearCallback();
        for (int i = 0; i < pairs.size(); ++i)
        {
            btBroadphasePair& pair = pairs[i];
            if (!Awake(pair.m_pProxy0) && !Awake(pair.m_pProxy1)) continue;
            if (Apart(pair)) continue;
            near(pair, *this, info);
        }
    }

  private:
    static bool Awake(const btBroadphaseProxy* p)
    {
        return p->m_collisionFilterGroup != kStaticGroup &&
               static_cast<const btCollisionObject*>(p->m_clientObject)->isActive();
    }

    /// The broadphase keeps a pair while its padded boxes overlap and drops it only a few steps
    /// after they part, so on a crowded floor many of its pairs are shapes already apart. The exact
    /// boxes carry the contact margin: when they are apart too, the shapes cannot be within it, and
    /// a pair holding no contact point has nothing the narrow phase could find or clear.
    bool Apart(const btBroadphasePair& pair)
    {
        const btBroadphaseProxy* a = pair.m_pProxy0;
        const btBroadphaseProxy* b = pair.m_pProxy1;
        if (TestAabbAgainstAabb2(a->m_aabbMin, a->m_aabbMax, b->m_aabbMin, b->m_aabbMax)) return false;
        if (!pair.m_algorithm) return true;
        _manifolds.resize(0);
        pair.m_algorithm->getAllContactManifolds(_manifolds);
        for (int m = 0; m < _manifolds.size(); ++m)
            if (_manifolds[m]->getNumContacts() > 0) return false;
        return true;
    }

    btManifoldArray _manifolds; // reused by Apart

    const PhysicsState& _s;
};
} // namespace physics

PhysicsState::PhysicsState(World& w) : world(w)
{
    std::fill(std::begin(layerMatrix), std::end(layerMatrix), ~0u);
    gCalculateCombinedFrictionCallback = &MinFriction;
    gCalculateCombinedRestitutionCallback = &MaxRestitution;
    gContactAddedCallback = &SmoothInnerEdges;
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<Dispatcher>(config.get(), *this);
    broadphase = std::make_unique<btDbvtBroadphase>();
    // Bullet re-balances 1% of the still objects' tree every step for 100 steps whenever one more
    // object comes to rest, a cost that grows with the level; a tree built once as a level loads
    // and grown by insertion stays good enough, so one pass a step is kept.
    broadphase->m_fupdates = 0;
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics =
        std::make_unique<DynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
    filter = std::make_unique<PairFilter>(*this);
    dynamics->getPairCache()->setOverlapFilterCallback(filter.get());
    // Gravity and damping are applied by PrepareBodies; Bullet solves contacts and integrates poses.
    dynamics->setGravity(btVector3(0, 0, 0));
    // Static objects update their boxes when they move (SyncCollider); Bullet keeps the active ones.
    dynamics->setForceUpdateAllAabbs(false);
}

PhysicsState::~PhysicsState()
{
    for (auto& p : proxies)
        if (p->watching) Unwatch(*p);
    for (auto& j : joints)
        DropConstraint(*j);
    for (auto& b : bodyProxies)
        RemoveFromWorld(*b);
    for (auto& p : proxies)
        RemoveFromWorld(*p);
}

bool PhysicsState::MasksCollide(uint32_t a, uint32_t b) const
{
    // Only the layers a side is on (mostly one): this runs for every awake pair twice a step.
    for (; a != 0; a &= a - 1)
        if (layerMatrix[std::countr_zero(a)] & b) return true;
    return false;
}

bool PhysicsState::PairAllowed(const btCollisionObject* oa, const btCollisionObject* ob) const
{
    const Side a = SideOf(oa), b = SideOf(ob);
    if (a.gone || b.gone) return false;
    if (!a.body && !b.body) return false;
    if (a.body == b.body) return false;
    if (!MasksCollide(a.layers, b.layers)) return false;
    return a.trigger || b.trigger || a.dynamic || b.dynamic;
}

void PhysicsState::AddProxy(Collider& c)
{
    c._index = static_cast<int32_t>(colliders.size());
    colliders.push_back(&c);
    auto p = std::make_unique<ColliderProxy>();
    p->collider = &c;
    proxies.push_back(std::move(p));
    structureDirty = true;
}

void PhysicsState::RemoveProxy(Collider& c)
{
    const auto slot = static_cast<std::size_t>(c._index);
    ColliderProxy& p = *proxies[slot];
    RemoveFromWorld(p);
    if (p.watching) Unwatch(p);
    // Listed even when its body left first (a destroyed object drops its Rigidbody before its collider).
    if (p.listed) onBodies.erase(std::remove(onBodies.begin(), onBodies.end(), &p), onBodies.end());
    if (p.owner)
    {
        p.owner->rebuild = true;
        auto& kids = p.owner->children;
        kids.erase(std::remove(kids.begin(), kids.end(), &p), kids.end());
        // The compound still names the shape: leave Bullet before the shape goes.
        RemoveFromWorld(*p.owner);
    }
    colliders[slot] = colliders.back();
    colliders[slot]->_index = static_cast<int32_t>(slot);
    proxies[slot] = std::move(proxies.back());
    colliders.pop_back();
    proxies.pop_back();
    c._index = -1;
    structureDirty = true;
}

void PhysicsState::AddBodyProxy(Rigidbody& b)
{
    b._index = static_cast<int32_t>(bodies.size());
    bodies.push_back(&b);
    auto p = std::make_unique<BodyProxy>();
    p->body = &b;
    p->position = b.transform()->position();
    p->rotation = b.transform()->rotation();
    p->velocity = b.velocity;
    p->angularVelocity = b.angularVelocity;
    bodyProxies.push_back(std::move(p));
    ++bodyEpoch;
    structureDirty = true;
}

void PhysicsState::RemoveBodyProxy(Rigidbody& b)
{
    const auto slot = static_cast<std::size_t>(b._index);
    BodyProxy& p = *bodyProxies[slot];
    RemoveFromWorld(p);
    for (ColliderProxy* child : p.children)
        child->owner = nullptr;
    for (ColliderProxy* c : onBodies)
        if (c->body == &b) c->body = nullptr;
    bodies[slot] = bodies.back();
    bodies[slot]->_index = static_cast<int32_t>(slot);
    bodyProxies[slot] = std::move(bodyProxies.back());
    bodies.pop_back();
    bodyProxies.pop_back();
    b._index = -1;
    ++bodyEpoch;
    structureDirty = true;
}

void PhysicsState::RemoveFromWorld(ColliderProxy& p)
{
    if (p.inWorld) dynamics->removeCollisionObject(p.object.get());
    p.inWorld = false;
}

void PhysicsState::RemoveFromWorld(BodyProxy& b)
{
    // Constraints name the Bullet body: they leave first and are remade by SyncJoints.
    while (!b.joints.empty())
        DropConstraint(*b.joints.back());
    if (b.inWorld) dynamics->removeRigidBody(b.bt.get());
    b.inWorld = false;
    b.rebuild = true;
}

/// Which body each collider moves with, and which solid colliders make up each body's compound.
void PhysicsState::AssignBodies()
{
    for (auto& b : bodyProxies)
        b->children.clear();
    onBodies.clear();
    for (auto& pp : proxies)
    {
        ColliderProxy& p = *pp;
        Rigidbody* body = p.collider->BodyAt(bodyEpoch);
        if (body) onBodies.push_back(&p);
        p.listed = body != nullptr;
        const bool trigger = p.collider->isTrigger;
        BodyProxy* owner =
            body && !trigger ? bodyProxies[static_cast<std::size_t>(body->_index)].get() : nullptr;
        if (owner) owner->children.push_back(&p);
        if (owner != p.owner || body != p.body || trigger != p.trigger)
        {
            RemoveFromWorld(p);
            if (p.owner) RemoveFromWorld(*p.owner);
            if (owner) RemoveFromWorld(*owner);
            p.object.reset();
            p.matrix = glm::mat4(0.0f); // rebuild
            p.poseVersion = kNoPose;
        }
        p.body = body;
        p.owner = owner;
        p.trigger = trigger;
        // Colliders on bodies are synced every step; static ones only when they move.
        if (!body != p.watching)
        {
            if (body)
                Unwatch(p);
            else
                Watch(p);
        }
    }
    structureDirty = false;
}

void PhysicsState::SyncCollider(ColliderProxy& p)
{
    Collider& c = *p.collider;
    const int layer = c.gameObject()->layer;
    const int clamped = layer >= 0 && layer < 32 ? layer : 0;
    if (clamped != p.layer)
    {
        // Pairs the old layer refused are only looked for again by a fresh broadphase entry.
        p.layer = clamped;
        if (p.inWorld) dynamics->refreshBroadphaseProxy(p.object.get());
        if (p.owner) p.owner->rebuild = true;
    }
    // Most colliders stand still: an unmoved transform (or the same matrix) and the same fields
    // leave everything as it was.
    const Transform* t = c.transform();
    const FieldKey fields = FieldsOf(c);
    const bool same = p.btShape && fields == p.fields && (p.inWorld || p.owner);
    if (same && t->poseVersion() == p.poseVersion)
    {
        p.valid = !c.IsDestroying();
        return;
    }
    const glm::mat4& m = t->localToWorldMatrix();
    p.poseVersion = t->poseVersion();
    if (same && m == p.matrix)
    {
        p.valid = !c.IsDestroying();
        return;
    }
    p.fields = fields;
    Shape shape = MakeShape(c, m);
    // Loose triangles have no volume to push a dynamic body with: on one, a mesh is its hull.
    const bool dynamicBody = p.body && !p.body->isKinematic;
    const bool hull =
        shape.kind == ColliderShape::Mesh && (static_cast<const MeshCollider&>(c).convex || dynamicBody);
    if (hull && dynamicBody && !static_cast<const MeshCollider&>(c).convex && !p.meshWarned)
    {
        world.log.LogWarning("MeshCollider on '" + c.name() +
                             "' is on a dynamic Rigidbody and is not convex: it collides as its hull");
        p.meshWarned = true;
    }
    const ShapeKey key = KeyOf(shape, hull);
    const Aabb box = shape.Bounds();
    const bool finite = IsFiniteVec(box.min) && IsFiniteVec(box.max) &&
                        (shape.kind != ColliderShape::Mesh || !shape.mesh->empty());
    const bool reshaped = !p.btShape || !SameSize(key, p.key);
    const bool moved = reshaped || m != p.matrix;
    p.valid = finite && !c.IsDestroying();
    if (!moved && (p.inWorld || p.owner || !finite)) return;
    p.shape = shape;
    if (reshaped) p.key = key;
    p.matrix = m;
    if (!finite)
    {
        RemoveFromWorld(p);
        if (p.owner) RemoveFromWorld(*p.owner);
        return;
    }
    p.pose = PoseOf(shape);
    if (reshaped)
    {
        RemoveFromWorld(p);
        if (p.owner) RemoveFromWorld(*p.owner);
        p.object.reset();
        p.btShape.reset(); // before the triangles it may point at
        p.btShape = shape.kind == ColliderShape::Mesh ? MakeMeshShape(shape, hull, p.triangles, p.edges)
                                                      : MakeBtShape(shape);
    }
    if (p.owner)
    {
        // A child's place in its body changed (the game moved it, not the step): rebuild the compound.
        BodyProxy& b = *p.owner;
        // On the body's own object the collider cannot move within it (a new size rebuilds above).
        if (b.inWorld && !b.rebuild && c.transform() != b.body->transform())
        {
            const Transform* bt = b.body->transform();
            const btTransform body(ToBt(bt->rotation()), ToBt(bt->position()));
            const btTransform expected =
                body * b.compound->getChildTransform(static_cast<int>(
                           std::find(b.children.begin(), b.children.end(), &p) - b.children.begin()));
            if ((expected.getOrigin() - p.pose.getOrigin()).length2() > 1e-8f ||
                std::abs(std::abs(expected.getRotation().dot(p.pose.getRotation())) - 1) > 1e-6f)
            {
                b.rebuild = true;
            }
        }
        return;
    }
    if (!p.object)
    {
        p.object = std::make_unique<btCollisionObject>();
        p.object->setCollisionShape(p.btShape.get());
        p.object->setUserIndex(static_cast<int>(Owner::Collider));
        p.object->setUserPointer(&p);
        int flags = p.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        if (p.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (p.btShape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE)
            flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
        p.object->setCollisionFlags(flags);
        // Static objects never need Bullet to refresh their boxes; those on bodies always move.
        p.object->setActivationState(p.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        p.object->setFriction(c.friction);
        p.object->setRestitution(c.bounciness);
    }
    p.object->setWorldTransform(p.pose);
    p.object->setInterpolationWorldTransform(p.pose);
    if (!p.inWorld)
    {
        dynamics->addCollisionObject(p.object.get(), p.trigger ? kTriggerGroup : kStaticGroup,
                                     btBroadphaseProxy::AllFilter);
        p.inWorld = true;
    }
    else
        dynamics->UpdateLooseAabb(p.object.get(), kLooseAabbPad);
}

void PhysicsState::RebuildBody(BodyProxy& b)
{
    RemoveFromWorld(b);
    Rigidbody& rb = *b.body;
    b.kinematic = rb.isKinematic;
    b.mass = rb.mass;
    b.constraints = static_cast<int>(rb.constraints);
    b.rebuild = false;
    b.bt.reset();
    b.compound.reset();
    b.layers = 0;
    if (b.children.empty()) return; // moves without Bullet: nothing to touch
    for (ColliderProxy* c : b.children)
        if (!c->valid || !c->btShape) return; // a lost shape keeps the body out until it is back
    const btTransform pose(ToBt(rb.transform()->rotation()), ToBt(rb.transform()->position()));
    b.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.children.size()));
    for (ColliderProxy* c : b.children)
    {
        b.compound->addChildShape(pose.inverse() * c->pose, c->btShape.get());
        b.layers |= 1u << c->layer;
    }
    // One shape centred on the body needs no compound: Bullet's direct pair tests keep better contacts.
    btCollisionShape* shape = b.compound.get();
    if (b.children.size() == 1 && IsIdentity(b.compound->getChildTransform(0)))
        shape = b.children[0]->btShape.get();
    const float mass = b.kinematic ? 0.0f : SafeMass(rb.mass);
    btVector3 inertia(0, 0, 0);
    if (!b.kinematic) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = pose;
    info.m_friction = b.children.front()->collider->friction;
    info.m_restitution = b.children.front()->collider->bounciness;
    b.bt = std::make_unique<btRigidBody>(info);
    ++bodyBuilds;
    b.bt->setUserIndex(static_cast<int>(Owner::Body));
    b.bt->setUserPointer(&b);
    if (b.kinematic)
    {
        b.bt->setCollisionFlags(b.bt->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        b.bt->setActivationState(DISABLE_DEACTIVATION);
    }
    else
    {
        b.bt->setLinearFactor(ToBt(FreeAxes(b.constraints, true)));
        b.bt->setAngularFactor(ToBt(FreeAxes(b.constraints, false)));
        b.bt->setLinearVelocity(ToBt(rb.velocity));
        b.bt->setAngularVelocity(ToBt(rb.angularVelocity));
        b.bt->setSleepingThresholds(kSleepSpeed, kSleepSpeed);
        // Small fast bodies (a ragdoll's hands) would pass through thin ground in one step: sweep them.
        btVector3 centre;
        btScalar radius = 0;
        shape->getBoundingSphere(centre, radius);
        b.bt->setCcdMotionThreshold(0.5f * radius);
        b.bt->setCcdSweptSphereRadius(0.4f * radius);
    }
    dynamics->addRigidBody(b.bt.get(), b.kinematic ? kKinematicGroup : kDynamicGroup,
                           btBroadphaseProxy::AllFilter);
    b.inWorld = true;
    b.awake = true;
    b.position = rb.transform()->position();
    b.rotation = rb.transform()->rotation();
    b.poseVersion = rb.transform()->poseVersion();
}

void PhysicsState::RefilterPairs()
{
    btCollisionObjectArray& objects = dynamics->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i)
        dynamics->refreshBroadphaseProxy(objects[i]);
    refilter = false;
}

/// The static colliders on transforms that moved since the last sync.
void PhysicsState::SyncMovedStatics()
{
    journal.Drain(moved);
    const std::size_t first = movedStatics.size();
    for (Transform* t : moved)
        if (auto it = watchers.find(t); it != watchers.end())
            movedStatics.insert(movedStatics.end(), it->second.begin(), it->second.end());
    // A crowd moves a thousand colliders a frame, each a chain of cache misses away (its proxy, then
    // its collider, then its object): each link is asked for a few colliders ahead, once the link
    // before it has had time to arrive.
    const std::size_t count = movedStatics.size();
    for (std::size_t i = first; i < count; ++i)
    {
        if (i + 6 < count) __builtin_prefetch(movedStatics[i + 6]);
        if (i + 4 < count) __builtin_prefetch(movedStatics[i + 4]->collider);
        if (i + 2 < count) __builtin_prefetch(movedStatics[i + 2]->collider->gameObject());
        SyncCollider(*movedStatics[i]);
    }
}

void PhysicsState::Watch(ColliderProxy& p)
{
    Transform& t = *p.collider->transform();
    p.watching = true;
    journal.Watch(t);
    watchers[&t].push_back(&p);
}

void PhysicsState::Unwatch(ColliderProxy& p)
{
    Transform& t = *p.collider->transform();
    p.watching = false;
    journal.Unwatch(t);
    auto it = watchers.find(&t);
    if (it == watchers.end()) return;
    std::erase(it->second, &p);
    if (it->second.empty()) watchers.erase(it);
}

void PhysicsState::Sync(bool bodiesOnly, bool everything)
{
    everything = everything || structureDirty || refilter;
    if (!bodiesOnly) movedStatics.clear();
    if (structureDirty) AssignBodies();
    if (refilter) RefilterPairs();
    if (everything && !bodiesOnly)
    {
        // Every pose is read now, so the changes noted so far are covered.
        journal.Clear();
        for (auto& p : proxies)
            SyncCollider(*p);
    }
    else if (!bodiesOnly)
    {
        SyncMovedStatics();
        for (ColliderProxy* p : onBodies)
            SyncCollider(*p);
    }
    else
    {
        // After the step only the read-back moved anything: the colliders of the bodies it moved.
        // The others' own objects are only offered again, which keeps the broadphase holding them
        // among its moving objects (one sweep a step without a refresh moves them to its still set).
        for (ColliderProxy* p : onBodies)
        {
            if (p->body->_index >= 0 && bodyProxies[static_cast<std::size_t>(p->body->_index)]->stepped)
                SyncCollider(*p);
            else if (p->inWorld)
                dynamics->UpdateLooseAabb(p->object.get(), kLooseAabbPad);
        }
        for (ColliderProxy* p : movedStatics)
            if (p->inWorld) dynamics->UpdateLooseAabb(p->object.get(), kLooseAabbPad);
    }
    for (auto& bp : bodyProxies)
    {
        BodyProxy& b = *bp;
        Rigidbody& rb = *b.body;
        if (b.rebuild || b.kinematic != rb.isKinematic || b.mass != rb.mass ||
            b.constraints != static_cast<int>(rb.constraints))
            RebuildBody(b);
        if (!b.inWorld) continue;
        if (b.kinematic && bodiesOnly)
        {
            dynamics->UpdateLooseAabb(b.bt.get(), kLooseAabbPad);
            continue;
        }
        // A pose the game set since the last step wins over the simulated one.
        const Transform* t = rb.transform();
        if (t->poseVersion() == b.poseVersion) continue;
        const glm::vec3 pos = t->position();
        const glm::quat rot = t->rotation();
        b.poseVersion = t->poseVersion();
        if (pos != b.position || rot != b.rotation)
        {
            const btTransform pose(ToBt(rot), ToBt(pos));
            b.bt->setWorldTransform(pose);
            if (!b.kinematic)
            {
                b.bt->setInterpolationWorldTransform(pose);
                b.bt->activate(true);
            }
            if (b.kinematic)
                dynamics->UpdateLooseAabb(b.bt.get(), kLooseAabbPad);
            else
                dynamics->UpdateAabbNow(b.bt.get());
            b.position = pos;
            b.rotation = rot;
        }
    }
}

void PhysicsState::ApplyMoves()
{
    for (auto& bp : bodyProxies)
    {
        Rigidbody& rb = *bp->body;
        bp->moved = rb._hasMovePosition || rb._hasMoveRotation;
        if (!bp->moved) continue;
        Transform* t = rb.transform();
        if (rb._hasMovePosition) t->SetPosition(rb._movePosition);
        if (rb._hasMoveRotation) t->SetRotation(rb._moveRotation);
        rb._hasMovePosition = rb._hasMoveRotation = false;
    }
}

void PhysicsState::PrepareBodies(float dt, glm::vec3 gravity)
{
    for (auto& bp : bodyProxies)
    {
        BodyProxy& b = *bp;
        Rigidbody& rb = *b.body;
        const bool moved = b.moved;
        const bool pushed = rb._force != glm::vec3(0.0f) || rb._deltaV != glm::vec3(0.0f);
        if (rb.isKinematic)
        {
            rb._force = rb._deltaV = glm::vec3(0.0f);
            continue;
        }
        // A body asleep on its support stays asleep until the game touches it.
        const bool touched =
            moved || pushed || rb.velocity != b.velocity || rb.angularVelocity != b.angularVelocity;
        if (b.inWorld && !b.bt->isActive() && !touched) continue;
        const glm::vec3 freePos = FreeAxes(static_cast<int>(rb.constraints), true);
        glm::vec3 v =
            rb.velocity + (rb._force + (rb.useGravity ? gravity : glm::vec3(0.0f))) * dt + rb._deltaV;
        v *= 1.0f / (1.0f + std::max(0.0f, rb.drag) * dt);
        v *= freePos;
        if (!IsFiniteVec(v))
        {
            world.log.LogWarning("Rigidbody '" + rb.name() +
                                 "' reached a non-finite velocity; reset to zero");
            v = glm::vec3(0.0f);
        }
        glm::vec3 w = rb.angularVelocity * (1.0f / (1.0f + std::max(0.0f, rb.angularDrag) * dt));
        w *= FreeAxes(static_cast<int>(rb.constraints), false);
        if (!IsFiniteVec(w)) w = glm::vec3(0.0f);
        rb.velocity = b.velocity = v;
        rb.angularVelocity = b.angularVelocity = w;
        rb._force = rb._deltaV = glm::vec3(0.0f);
        if (b.inWorld)
        {
            b.bt->setLinearVelocity(ToBt(v));
            b.bt->setAngularVelocity(ToBt(w));
            // Waking resets the sleep timer, so only what the game did wakes a body.
            if (touched) b.bt->activate(true);
            continue;
        }
        // Bodies without solid colliders move on their own.
        if (moved) continue;
        Transform* t = rb.transform();
        if (v != glm::vec3(0.0f)) t->SetPosition(t->position() + v * dt);
        if (w != glm::vec3(0.0f))
        {
            const glm::quat q = t->rotation();
            t->SetRotation(glm::normalize(q + glm::quat(0.0f, w.x, w.y, w.z) * q * (0.5f * dt)));
        }
        b.position = t->position();
        b.rotation = t->rotation();
    }
}

void PhysicsState::Simulate(float dt, int iterations)
{
    btContactSolverInfo& info = dynamics->getSolverInfo();
    info.m_numIterations = std::max(1, iterations);
    // Penetration deeper than the depth the solver's bias would turn into the sleeping speed is
    // pushed out by the split impulse, which moves a body without giving it speed; only shallower
    // overlaps are corrected by speed. Bullet's default band (4 cm) gave a box wedged between two
    // props, pushed out of one and into the other, 0.3 to 0.4 m/s every few steps, so it never slept.
    info.m_splitImpulsePenetrationThreshold = -kSleepSpeed * dt / info.m_erp;
    dynamics->stepSimulation(dt, 0, dt);
}

void PhysicsState::ReadBack()
{
    for (auto& bp : bodyProxies)
    {
        BodyProxy& b = *bp;
        b.stepped = false;
        if (!b.inWorld || b.kinematic) continue;
        // A sleeping body did not move; the step it fell asleep in is still read for its velocities.
        const bool awake = b.bt->isActive();
        if (!awake && !b.awake) continue;
        b.awake = awake;
        Rigidbody& rb = *b.body;
        const btTransform& pose = b.bt->getWorldTransform();
        const glm::vec3 pos = ToGlm(pose.getOrigin());
        const glm::quat rot = ToGlm(pose.getRotation());
        Transform* t = rb.transform();
        if (pos != b.position) t->SetPosition(pos);
        if (rot != b.rotation) t->SetRotation(rot);
        b.stepped = pos != b.position || rot != b.rotation;
        // Read the transform back so the next Sync sees no difference of its own making.
        b.position = t->position();
        b.rotation = t->rotation();
        b.poseVersion = t->poseVersion();
        rb.velocity = b.velocity = ToGlm(b.bt->getLinearVelocity());
        rb.angularVelocity = b.angularVelocity = ToGlm(b.bt->getAngularVelocity());
    }
}

bool PhysicsState::Asleep(const ColliderProxy* p)
{
    if (!p || !p->valid) return false;
    // A body's read-back notes whether Bullet left it awake.
    if (p->owner) return p->owner->inWorld && !p->owner->awake;
    // A collider without a body is static, and static objects never wake.
    if (!p->body) return p->inWorld;
    return p->inWorld && !p->object->isActive();
}

void PhysicsState::FindTouching(float contactOffset)
{
    touching.clear();
    dynamics->performDiscreteCollisionDetection();
    auto colliderAt = [](const btCollisionObject* o, int index) -> ColliderProxy*
    {
        if (o->getUserIndex() == static_cast<int>(Owner::Collider))
            return static_cast<ColliderProxy*>(o->getUserPointer());
        const auto* b = static_cast<const BodyProxy*>(o->getUserPointer());
        if (b->children.empty()) return nullptr;
        const auto i = index >= 0 && static_cast<std::size_t>(index) < b->children.size() ? index : 0;
        return b->children[static_cast<std::size_t>(i)];
    };
    const int n = dispatcher->getNumManifolds();
    for (int m = 0; m < n; ++m)
    {
        const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(m);
        const btCollisionObject* o0 = manifold->getBody0();
        const btCollisionObject* o1 = manifold->getBody1();
        // A resting pair keeps its contact without a fresh look (and sends no stay events), as
        // Bullet keeps its manifold without running the pair.
        if (!o0->isActive() && !o1->isActive()) continue;
        if (manifold->getNumContacts() == 0 || !PairAllowed(o0, o1)) continue;
        for (int i = 0; i < manifold->getNumContacts(); ++i)
        {
            const btManifoldPoint& pt = manifold->getContactPoint(i);
            ColliderProxy* pa = colliderAt(o0, pt.m_index0);
            ColliderProxy* pb = colliderAt(o1, pt.m_index1);
            if (!pa || !pb || !pa->valid || !pb->valid) continue;
            const bool trigger = pa->trigger || pb->trigger;
            // Bullet's sphere-box points linger at the breaking distance; a trigger counts only
            // while the exact shapes overlap.
            glm::vec3 normal;
            const bool meshes =
                pa->shape.kind == ColliderShape::Mesh || pb->shape.kind == ColliderShape::Mesh;
            if (trigger
                    ? (meshes ? pt.getDistance() >= 0.0f : Separation(pa->shape, pb->shape, normal) >= 0.0f)
                    : pt.getDistance() >= contactOffset + 1e-6f)
                continue;
            Collider* a = pa->collider;
            Collider* b = pb->collider;
            // Side a is the one with a body; with two bodies, the older collider.
            if (!pa->body || (pb->body && b->InstanceId() < a->InstanceId())) std::swap(a, b);
            const uint64_t x = a->InstanceId(), y = b->InstanceId();
            touching.push_back({x < y ? PairKey{x, y} : PairKey{y, x}, a, b, trigger});
        }
    }
    // New pairs take their place in the event order by their ids, so the order never depends on
    // Bullet's pair cache.
    std::sort(touching.begin(), touching.end(),
              [](const Touching& x, const Touching& y) { return x.key < y.key; });
    touching.erase(std::unique(touching.begin(), touching.end(),
                               [](const Touching& x, const Touching& y) { return x.key == y.key; }),
                   touching.end());
}
} // namespace engine
