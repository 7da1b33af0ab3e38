// Ray, sphere-cast and overlap queries: Bullet's broadphase finds the candidates, the exact shape
// tests decide; and the Physics:: and LayerMask helpers of the current world.
#include "PhysicsState.h"
#include "engine/Content.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include <algorithm>
#include <cmath>

namespace engine
{
using namespace physics;

namespace
{
// Bullet works in floats around the level; rays longer than this are cut here.
constexpr float kLongestRay = 1e5f;

// One NaN or infinite component is enough to fail the whole vector.
bool IsFiniteVec(glm::vec3 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// UseGlobal defers to the system's queriesHitTriggers, passed in as `global`. Collide overrides
// that setting, and any other value leaves triggers out.
bool HitsTriggers(QueryTriggerInteraction q, bool global)
{
    return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && global);
}

// Checks a ray and scales `dir` to unit length in place, so every distance measured along it
// afterwards is in world units. On false the caller returns its empty result without syncing or
// touching the broadphase.
bool PrepareRay(glm::vec3 origin, glm::vec3& dir, float maxDistance)
{
    // The negated comparison also refuses a NaN distance, which `maxDistance < 0` would let
    // through. Infinity passes, as RayCandidates cuts it for the broadphase.
    if (!IsFiniteVec(origin) || !IsFiniteVec(dir) || !(maxDistance >= 0.0f)) return false;
    const float len = glm::length(dir);
    // A direction this short has no usable heading, and dividing by a zero length would fill it
    // with NaN.
    if (len < 1e-12f) return false;
    dir /= len;
    return true;
}

/// Offers every registered collider behind a broadphase proxy that passes the query's filter.
template <class F> void ForEachCollider(const btBroadphaseProxy* proxy, int mask, bool hitTriggers, F f)
{
    // The filter runs per collider, not per Bullet object, so children of one body can sit on
    // different layers and be accepted or refused separately.
    auto offer = [&](ColliderProxy* p)
    {
        if (p->valid && (mask & LayerMask::Bit(p->layer)) && (hitTriggers || !p->trigger)) f(*p);
    };
    // The user index must be read before the user pointer is cast, because it tells which proxy
    // type the pointer names. A body is a single broadphase entry for its whole compound, so all
    // its children are offered, including those the query's box or ray never came near.
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o->getUserIndex() == static_cast<int>(Owner::Collider))
        offer(static_cast<ColliderProxy*>(o->getUserPointer()));
    else
        for (ColliderProxy* p : static_cast<const BodyProxy*>(o->getUserPointer())->children)
            offer(p);
}

// Adapts a callable to Bullet's box query callback. The callable is copied, so results have to be
// written through what it captures by reference.
template <class F> struct AabbVisitor final : btBroadphaseAabbCallback
{
    explicit AabbVisitor(F f) : f(f) {}
    bool process(const btBroadphaseProxy* proxy) override
    {
        f(proxy);
        return true;
    }
    F f;
};

// Adapts a callable to Bullet's ray callback and fills the base class fields that the tree walk
// reads for its box tests. They must be set before rayTest is called.
template <class F> struct RayVisitor final : btBroadphaseRayCallback
{
    RayVisitor(glm::vec3 dir, float length, F f) : f(f)
    {
        for (int i = 0; i < 3; ++i)
        {
            // A zero component gets a huge finite value, since an infinite inverse times a zero
            // offset would be NaN in the box test. For direction (0, -1, 0) the inverses are
            // BT_LARGE_FLOAT, -1, BT_LARGE_FLOAT and the signs 0, 1, 0.
            m_rayDirectionInverse[i] = dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        // The limit is counted in multiples of `dir`, so it equals a distance only because `dir`
        // has unit length.
        m_lambda_max = length;
    }
    bool process(const btBroadphaseProxy* proxy) override
    {
        f(proxy);
        return true;
    }
    F f;
};

// Calls `f` for the broadphase entries whose boxes the ray may cross, in no promised order. Only
// this search is cut to kLongestRay; the exact shape tests still receive the caller's own
// distance.
template <class F>
void RayCandidates(PhysicsState& s, glm::vec3 origin, glm::vec3 dir, float maxDistance, F f)
{
    const float length = std::min(maxDistance, kLongestRay);
    const glm::vec3 to = origin + dir * length;
    RayVisitor<F> visitor(dir, length, f);
    s.broadphase->rayTest(btVector3(origin.x, origin.y, origin.z), btVector3(to.x, to.y, to.z), visitor);
}

// With autoSyncTransforms off and no structure change, a query sees the shapes as they were last
// synced, not transforms moved since.
PhysicsState& Prepared(PhysicsSystem& system, std::unique_ptr<PhysicsState>& state)
{
    // What moved since the last step is enough; a structure change reads everything anyway.
    if (state->structureDirty || system.autoSyncTransforms) state->Sync();
    return *state;
}
} // namespace

// Finds the nearest hit by keeping the best one so far while the candidates arrive.
std::optional<RaycastHit> PhysicsSystem::Raycast(glm::vec3 origin, glm::vec3 dir, float maxDistance, int mask,
                                                 QueryTriggerInteraction triggers)
{
    if (!PrepareRay(origin, dir, maxDistance)) return std::nullopt;
    PhysicsState& s = Prepared(*this, _state);
    const bool hitTriggers = HitsTriggers(triggers, queriesHitTriggers);
    std::optional<RaycastHit> best;
    int bestIndex = 0;
    auto test = [&](ColliderProxy& p)
    {
        float t = 0;
        glm::vec3 n;
        // Once something is hit, its distance becomes the new limit, so farther shapes can be
        // refused by the shape test itself.
        if (!physics::RayCast(p.shape, origin, dir, best ? best->distance : maxDistance, t, n)) return;
        // With a best hit at 4.0 and index 7, another at 4.0 replaces it if its index is 3 but not
        // if it is 9.
        const int index = p.collider->_index;
        // Equal distances go to the earlier registered collider, whatever order Bullet offers them in.
        if (best && (t > best->distance || (t == best->distance && index > bestIndex))) return;
        best = RaycastHit{p.collider, origin + dir * t, n, t};
        bestIndex = index;
    };
    RayCandidates(s, origin, dir, maxDistance,
                  [&](const btBroadphaseProxy* proxy) { ForEachCollider(proxy, mask, hitTriggers, test); });
    return best;
}

// Unlike Raycast, every shape is tested against the full distance, and each collider hit adds one
// entry.
std::vector<RaycastHit> PhysicsSystem::RaycastAll(glm::vec3 origin, glm::vec3 dir, float maxDistance,
                                                  int mask, QueryTriggerInteraction triggers)
{
    std::vector<RaycastHit> hits;
    if (!PrepareRay(origin, dir, maxDistance)) return hits;
    PhysicsState& s = Prepared(*this, _state);
    const bool hitTriggers = HitsTriggers(triggers, queriesHitTriggers);
    auto test = [&](ColliderProxy& p)
    {
        float t = 0;
        glm::vec3 n;
        if (physics::RayCast(p.shape, origin, dir, maxDistance, t, n))
            hits.push_back({p.collider, origin + dir * t, n, t});
    };
    RayCandidates(s, origin, dir, maxDistance,
                  [&](const btBroadphaseProxy* proxy) { ForEachCollider(proxy, mask, hitTriggers, test); });
    // Nearest first, with ties going by registration index, so the result doesn't depend on the
    // order of Bullet's tree.
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& x, const RaycastHit& y) {
                  return x.distance != y.distance ? x.distance < y.distance
                                                  : x.collider->_index < y.collider->_index;
              });
    return hits;
}

std::vector<Collider*> PhysicsSystem::OverlapSphere(glm::vec3 center, float radius, int mask,
                                                    QueryTriggerInteraction triggers)
{
    std::vector<Collider*> out;
    // A radius of zero is allowed and asks which shapes contain or touch a point. An infinite one
    // is refused, as it would give the broadphase an unbounded box.
    if (!IsFiniteVec(center) || !(radius >= 0.0f) || !std::isfinite(radius)) return out;
    PhysicsState& s = Prepared(*this, _state);
    const bool hitTriggers = HitsTriggers(triggers, queriesHitTriggers);
    Shape sphere;
    sphere.kind = ColliderShape::Sphere;
    sphere.center = sphere.p0 = sphere.p1 = center;
    sphere.radius = radius;
    auto test = [&](ColliderProxy& p)
    {
        glm::vec3 n;
        // Zero separation is touching and negative is overlap; both count. The normal is required
        // by the call but not used here.
        if (physics::Separation(sphere, p.shape, n) <= 0.0f) out.push_back(p.collider);
    };
    // Touching counts, so the box reaches a little past the sphere.
    const glm::vec3 lo = center - glm::vec3(radius + 1e-3f), hi = center + glm::vec3(radius + 1e-3f);
    AabbVisitor visitor([&](const btBroadphaseProxy* proxy)
                        { ForEachCollider(proxy, mask, hitTriggers, test); });
    s.broadphase->aabbTest(btVector3(lo.x, lo.y, lo.z), btVector3(hi.x, hi.y, hi.z), visitor);
    // Ordering by index makes the result repeatable and puts equal pointers side by side, which
    // std::unique needs to drop repeats.
    std::sort(out.begin(), out.end(), [](Collider* x, Collider* y) { return x->_index < y->_index; });
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}
namespace Physics
{
namespace
{
// Null when no world is current. The helpers below then return their empty result or do nothing,
// so a caller can't tell a missing world from a query that found nothing.
PhysicsSystem* Current()
{
    World* w = World::Current();
    return w ? &w->GetSystem<PhysicsSystem>() : nullptr;
}
} // namespace

std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask,
                                  QueryTriggerInteraction triggers)
{
    PhysicsSystem* s = Current();
    return s ? s->Raycast(origin, direction, maxDistance, layerMask, triggers) : std::nullopt;
}

std::vector<RaycastHit> RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask,
                                   QueryTriggerInteraction triggers)
{
    PhysicsSystem* s = Current();
    return s ? s->RaycastAll(origin, direction, maxDistance, layerMask, triggers) : std::vector<RaycastHit>{};
}

std::vector<Collider*> OverlapSphere(glm::vec3 center, float radius, int layerMask,
                                     QueryTriggerInteraction triggers)
{
    PhysicsSystem* s = Current();
    return s ? s->OverlapSphere(center, radius, layerMask, triggers) : std::vector<Collider*>{};
}

void IgnoreLayerCollision(int layerA, int layerB, bool ignore)
{
    if (PhysicsSystem* s = Current()) s->IgnoreLayerCollision(layerA, layerB, ignore);
}
} // namespace Physics

int LayerMask::NameToLayer(const ProjectSettings& project, std::string_view name)
{
    return project.LayerOf(name);
}

// Without a current world the answer is -1, which is not a layer index.
int LayerMask::NameToLayer(std::string_view name)
{
    World* w = World::Current();
    return w ? NameToLayer(w->content().project(), name) : -1;
}

// An index outside the project's list gives an empty string: with three layers, 2 names the last
// one and 3 gives nothing.
std::string LayerMask::LayerToName(int layer)
{
    World* w = World::Current();
    if (!w || layer < 0) return {};
    const auto& layers = w->content().project().layers;
    return static_cast<std::size_t>(layer) < layers.size() ? layers[static_cast<std::size_t>(layer)]
                                                           : std::string();
}

// An empty list gives 0, a mask that no collider passes in ForEachCollider.
int LayerMask::GetMask(const ProjectSettings& project, std::initializer_list<std::string_view> names)
{
    int mask = 0;
    for (std::string_view n : names)
        mask |= Bit(project.LayerOf(n));
    return mask;
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names)
{
    World* w = World::Current();
    return w ? GetMask(w->content().project(), names) : 0;
}
} // namespace engine
