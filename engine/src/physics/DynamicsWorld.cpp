// The dynamics world and its island manager, walking the moving objects only.
#include "DynamicsWorld.h"
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <algorithm>
#include <new>

namespace engine::physics
{
namespace
{
/// Bullet's island bookkeeping over the moving objects only. Static objects keep the tags Bullet
/// would give them each step (island -1, companion -2), set once when they join the world.
class IslandManager final : public btSimulationIslandManager
{
  public:
    explicit IslandManager(DynamicsWorld& world) : _world(world) {}

    void updateActivationState(btCollisionWorld* colWorld, btDispatcher*) override
    {
        int index = 0;
        for (btCollisionObject* o : _world.Mobile())
        {
            if (!o->isStaticOrKinematicObject()) o->setIslandTag(index++);
            o->setCompanionId(-1);
            o->setHitFraction(1.0f);
        }
        initUnionFind(index);
        UnitePairs(*colWorld->getPairCache());
    }

    void storeIslandActivationState(btCollisionWorld*) override
    {
        int index = 0;
        for (btCollisionObject* o : _world.Mobile())
        {
            if (o->isStaticOrKinematicObject())
            {
                o->setIslandTag(-1);
                o->setCompanionId(-2);
                continue;
            }
            o->setIslandTag(getUnionFind().find(index));
            getUnionFind().getElement(index).m_sz = o->getWorldArrayIndex();
            o->setCompanionId(-1);
            ++index;
        }
    }

  private:
    /// Bullet's union of touching bodies, which looks at both objects of every pair; a pair with a
    /// side in the static group (most pairs of a level: a body on a prop) never merges islands and
    /// is passed over unread. The unions come in Bullet's order.
    void UnitePairs(btOverlappingPairCache& cache)
    {
        const btBroadphasePair* pairs = cache.getOverlappingPairArrayPtr();
        for (int i = 0, n = cache.getNumOverlappingPairs(); i < n; ++i)
        {
            const btBroadphasePair& pair = pairs[i];
            if (pair.m_pProxy0->m_collisionFilterGroup == btBroadphaseProxy::StaticFilter ||
                pair.m_pProxy1->m_collisionFilterGroup == btBroadphaseProxy::StaticFilter)
                continue;
            const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
            const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
            if (a->mergesSimulationIslands() && b->mergesSimulationIslands())
                getUnionFind().unite(a->getIslandTag(), b->getIslandTag());
        }
    }

    DynamicsWorld& _world;
};
} // namespace

DynamicsWorld::DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                             btConstraintSolver* solver, btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config)
{
    // The base made a stock island manager it owns; ours takes its place and is freed the same way.
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
    void* mem = btAlignedAlloc(sizeof(IslandManager), 16);
    m_islandManager = new (mem) IslandManager(*this);
}

void DynamicsWorld::addCollisionObject(btCollisionObject* o, int group, int mask)
{
    btDiscreteDynamicsWorld::addCollisionObject(o, group, mask);
    // Bodies of no mass carry the static flag too; kinematic ones still move.
    if (o->isStaticObject() && !o->isKinematicObject())
    {
        o->setIslandTag(-1);
        o->setCompanionId(-2);
        return;
    }
    _mobile.push_back(o);
    _sorted = false;
}

void DynamicsWorld::removeCollisionObject(btCollisionObject* o)
{
    Forget(o);
    btDiscreteDynamicsWorld::removeCollisionObject(o);
}

void DynamicsWorld::removeRigidBody(btRigidBody* body)
{
    Forget(body);
    btDiscreteDynamicsWorld::removeRigidBody(body);
}

void DynamicsWorld::Forget(btCollisionObject* o)
{
    // The world swap-removes, so some other object's array index changes whatever this one was.
    _sorted = false;
    auto it = std::find(_mobile.begin(), _mobile.end(), o);
    if (it != _mobile.end()) _mobile.erase(it);
}

const std::vector<btCollisionObject*>& DynamicsWorld::Mobile()
{
    if (!_sorted)
    {
        std::sort(_mobile.begin(), _mobile.end(),
                  [](const btCollisionObject* a, const btCollisionObject* b)
                  { return a->getWorldArrayIndex() < b->getWorldArrayIndex(); });
        _sorted = true;
    }
    return _mobile;
}

void DynamicsWorld::updateAabbs()
{
    for (btCollisionObject* o : Mobile())
        if (!o->isKinematicObject() && (m_forceUpdateAllAabbs || o->isActive())) updateSingleAabb(o);
}

void DynamicsWorld::performDiscreteCollisionDetection()
{
    {
        BroadphaseClock clock(*this);
        updateAabbs();
        computeOverlappingPairs();
    }
    // The narrow phase: contact points of the pairs found, as Bullet's own pass runs it.
    if (btDispatcher* dispatcher = getDispatcher())
        dispatcher->dispatchAllCollisionPairs(getPairCache(), getDispatchInfo(), dispatcher);
}

void DynamicsWorld::UpdateAabbNow(btCollisionObject* o)
{
    BroadphaseClock clock(*this);
    updateSingleAabb(o);
}

void DynamicsWorld::TimeBroadphase(bool on)
{
    _timing = on;
    _broadphaseSeconds = 0;
}

void DynamicsWorld::UpdateLooseAabb(btCollisionObject* o, btScalar pad)
{
    BroadphaseClock clock(*this);
    btBroadphaseProxy* proxy = o->getBroadphaseHandle();
    if (!proxy) return;
    btVector3 lo, hi;
    o->getCollisionShape()->getAabb(o->getWorldTransform(), lo, hi);
    // The same contact margin Bullet's own refresh adds.
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                              gContactBreakingThreshold);
    lo -= threshold;
    hi += threshold;
    const btVector3 boxLo = proxy->m_aabbMin;
    const btVector3 boxHi = proxy->m_aabbMax;
    const btVector3 room(pad, pad, pad);
    // Still inside: the same box again keeps the object among the moving ones at no cost (left
    // alone, the broadphase would move it to its still set and back at the next refresh).
    const bool inside = boxLo.x() <= lo.x() && boxLo.y() <= lo.y() && boxLo.z() <= lo.z() &&
                        hi.x() <= boxHi.x() && hi.y() <= boxHi.y() && hi.z() <= boxHi.z();
    getBroadphase()->setAabb(proxy, inside ? boxLo : lo - room, inside ? boxHi : hi + room, getDispatcher());
}

void DynamicsWorld::saveKinematicState(btScalar timeStep)
{
    for (btCollisionObject* o : Mobile())
        if (btRigidBody* body = btRigidBody::upcast(o);
            body && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
            body->saveKinematicState(timeStep);
}

void DynamicsWorld::predictUnconstraintMotion(btScalar timeStep)
{
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
    {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isActive() && !body->isStaticOrKinematicObject())
        {
            body->applyDamping(timeStep);
            body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
        }
    }
}
} // namespace engine::physics
