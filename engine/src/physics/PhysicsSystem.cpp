// The fixed step (integrate, broadphase, push-out, contacts, dispatch) and the scene queries.
#include "Geometry.h"
#include "Grid.h"
#include "engine/Content.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/Physics.h"
#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace engine
{
using physics::Aabb;
using physics::Grid;
using physics::Shape;

namespace
{
/// A registered collider as the step sees it: pose, flags and the body it moves with.
struct Proxy
{
    Collider* collider = nullptr;
    Rigidbody* body = nullptr;
    int layer = 0;
    bool trigger = false;
    bool dynamic = false;
    bool valid = false;
    Shape shape;
};

struct PairKey
{
    uint64_t lo = 0, hi = 0;
    bool operator==(const PairKey&) const = default;
};

struct PairKeyHash
{
    std::size_t operator()(const PairKey& k) const
    {
        return std::hash<uint64_t>()(k.lo * 0x9E3779B97F4A7C15ull ^ (k.hi + 0x632BE59BD9B4E019ull));
    }
};

PairKey KeyOf(const Collider& a, const Collider& b)
{
    const uint64_t x = a.InstanceId(), y = b.InstanceId();
    return x < y ? PairKey{x, y} : PairKey{y, x};
}

struct Contact
{
    Ref<Collider> a, b;
    uint64_t seq = 0;
    uint64_t lastStep = 0;
};

enum class EventKind : uint8_t
{
    TriggerEnter,
    TriggerStay,
    TriggerExit,
    CollisionEnter
};

struct PendingEvent
{
    EventKind kind;
    Ref<Collider> a, b;
    uint64_t seq;
    PairKey key;
};

enum class PairKind : uint8_t
{
    Trigger,
    Collision
};

struct Candidate
{
    int a, b;
    PairKind kind;
    bool touching;
};

bool IsFiniteVec(glm::vec3 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

glm::vec3 FreeAxes(RigidbodyConstraints c, bool position)
{
    const int base = position ? 2 : 16;
    const int bits = static_cast<int>(c);
    return {bits & base ? 0.0f : 1.0f, bits & (base << 1) ? 0.0f : 1.0f, bits & (base << 2) ? 0.0f : 1.0f};
}

float InverseMass(const Proxy& p)
{
    return p.dynamic ? 1.0f / std::max(p.body->mass, 1e-6f) : 0.0f;
}
} // namespace

struct PhysicsState
{
    /// Colliders and bodies each know their slot in their list, so leaving it is a swap with the last.
    template <class T> static bool Enlist(std::vector<T*>& list, T& item)
    {
        if (item._index >= 0) return false;
        item._index = static_cast<int32_t>(list.size());
        list.push_back(&item);
        return true;
    }
    template <class T> static bool Delist(std::vector<T*>& list, T& item)
    {
        if (item._index < 0) return false;
        const auto slot = static_cast<std::size_t>(item._index);
        list[slot] = list.back();
        list[slot]->_index = static_cast<int32_t>(slot);
        list.pop_back();
        item._index = -1;
        return true;
    }

    explicit PhysicsState(World& w) : world(w)
    {
        std::fill(std::begin(layerMatrix), std::end(layerMatrix), ~0u);
    }

    World& world;
    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;
    uint64_t bodyEpoch = 1;
    bool structureDirty = true; // colliders came or went since the last sync
    uint32_t layerMatrix[32];

    std::vector<Proxy> proxies;
    std::vector<Aabb> boxes;
    std::vector<uint8_t> valid;
    Grid grid;
    std::vector<uint32_t> bodyProxyStart; // per body slot: its proxies in bodyProxies
    std::vector<int> bodyProxies;
    std::vector<glm::vec3> bodyPush;
    std::vector<Candidate> candidates;
    std::vector<std::size_t> active; // collision candidates still near contact in the solver
    std::vector<uint32_t> stamp;
    uint32_t stampValue = 0;

    std::unordered_map<PairKey, Contact, PairKeyHash> triggers, collisions;
    uint64_t nextSeq = 1;
    uint64_t step = 0;
    std::vector<PendingEvent> queue;
    std::vector<PendingEvent> stepEvents;
    bool dispatching = false;

    bool LayersCollide(int a, int b) const { return (layerMatrix[a] >> b) & 1u; }

    bool Passes(const Proxy& p, int mask, bool hitTriggers) const
    {
        return p.valid && (mask & LayerMask::Bit(p.layer)) && (hitTriggers || !p.trigger);
    }

    uint32_t NextStamp()
    {
        stamp.resize(proxies.size(), 0);
        if (++stampValue == 0)
        {
            std::fill(stamp.begin(), stamp.end(), 0);
            stampValue = 1;
        }
        return stampValue;
    }

    void Sync(float margin)
    {
        const std::size_t n = colliders.size();
        proxies.resize(n);
        boxes.resize(n);
        valid.resize(n);
        for (std::size_t i = 0; i < n; ++i)
        {
            Collider* c = colliders[i];
            Proxy& p = proxies[i];
            p.collider = c;
            p.body = c->BodyAt(bodyEpoch);
            p.trigger = c->isTrigger;
            p.dynamic = p.body && !p.body->isKinematic;
            const int layer = c->gameObject()->layer;
            p.layer = layer >= 0 && layer < 32 ? layer : 0;
            p.shape = physics::MakeShape(*c, c->transform()->localToWorldMatrix());
            Aabb box = p.shape.Bounds(); // a non-finite pose shows in the bounds
            box.min -= glm::vec3(margin);
            box.max += glm::vec3(margin);
            boxes[i] = box;
            // Objects marked for destruction drop out at once, as look-ups skip them.
            p.valid = !c->IsDestroying() && IsFiniteVec(box.min) && IsFiniteVec(box.max);
            valid[i] = p.valid;
        }
        grid.Build(boxes, valid);
        // Proxies grouped by body slot, so a push moves every shape of that body.
        bodyProxyStart.assign(bodies.size() + 1, 0);
        for (const Proxy& p : proxies)
            if (p.body) ++bodyProxyStart[static_cast<std::size_t>(p.body->_index) + 1];
        for (std::size_t b = 0; b < bodies.size(); ++b)
            bodyProxyStart[b + 1] += bodyProxyStart[b];
        bodyProxies.resize(bodyProxyStart.back());
        std::vector<uint32_t> cursor(bodyProxyStart.begin(), bodyProxyStart.end() - 1);
        for (std::size_t i = 0; i < n; ++i)
            if (Rigidbody* b = proxies[i].body)
                bodyProxies[cursor[static_cast<std::size_t>(b->_index)]++] = static_cast<int>(i);
        structureDirty = false;
    }

    void Integrate(float dt, glm::vec3 gravity)
    {
        for (Rigidbody* b : bodies)
        {
            Transform* t = b->transform();
            if (b->isKinematic)
            {
                if (b->_hasMovePosition) t->SetPosition(b->_movePosition);
                if (b->_hasMoveRotation) t->SetRotation(b->_moveRotation);
            }
            else
            {
                const glm::vec3 freePos = FreeAxes(b->constraints, true);
                glm::vec3 v =
                    b->velocity + (b->_force + (b->useGravity ? gravity : glm::vec3(0.0f))) * dt + b->_deltaV;
                v *= 1.0f / (1.0f + std::max(0.0f, b->drag) * dt);
                v *= freePos;
                if (!IsFiniteVec(v))
                {
                    world.log.LogWarning("Rigidbody '" + b->name() +
                                         "' reached a non-finite velocity; reset to zero");
                    v = glm::vec3(0.0f);
                }
                b->velocity = v;
                if (b->_hasMovePosition)
                    t->SetPosition(b->_movePosition);
                else if (v != glm::vec3(0.0f))
                    t->SetPosition(t->position() + v * dt);

                glm::vec3 w = b->angularVelocity * (1.0f / (1.0f + std::max(0.0f, b->angularDrag) * dt));
                w *= FreeAxes(b->constraints, false);
                if (!IsFiniteVec(w)) w = glm::vec3(0.0f);
                b->angularVelocity = w;
                if (b->_hasMoveRotation)
                    t->SetRotation(b->_moveRotation);
                else if (w != glm::vec3(0.0f))
                {
                    const glm::quat q = t->rotation();
                    t->SetRotation(glm::normalize(q + glm::quat(0.0f, w.x, w.y, w.z) * q * (0.5f * dt)));
                }
            }
            b->_force = b->_deltaV = glm::vec3(0.0f);
            b->_hasMovePosition = b->_hasMoveRotation = false;
        }
    }

    void Consider(int q, int c)
    {
        if (c == q) return;
        const Proxy& P = proxies[static_cast<std::size_t>(q)];
        const Proxy& C = proxies[static_cast<std::size_t>(c)];
        if (C.body && c < q) return; // two bodies: the pair is found from the lower index
        if (C.body == P.body) return;
        if (!boxes[static_cast<std::size_t>(q)].Overlaps(boxes[static_cast<std::size_t>(c)])) return;
        if (!LayersCollide(P.layer, C.layer)) return;
        if (P.trigger || C.trigger)
            candidates.push_back({q, c, PairKind::Trigger, false});
        else if (P.dynamic || C.dynamic)
            candidates.push_back({q, c, PairKind::Collision, false});
    }

    void FindCandidates()
    {
        candidates.clear();
        const int n = static_cast<int>(proxies.size());
        for (int q = 0; q < n; ++q)
        {
            const Proxy& P = proxies[static_cast<std::size_t>(q)];
            if (!P.valid || !P.body) continue;
            const Grid::Range r = grid.range(q);
            if (r.x0 >= 0)
            {
                for (int z = r.z0; z <= r.z1; ++z)
                    for (int x = r.x0; x <= r.x1; ++x)
                        grid.ForEachInCell(x, z,
                                           [&](int c)
                                           {
                                               // Report a pair only in the first cell both share.
                                               const Grid::Range& cr = grid.range(c);
                                               if (std::max(r.x0, cr.x0) == x && std::max(r.z0, cr.z0) == z)
                                                   Consider(q, c);
                                           });
            }
            else
            {
                for (int c = 0; c < n; ++c)
                    if (valid[static_cast<std::size_t>(c)] && grid.range(c).x0 >= 0) Consider(q, c);
            }
            for (int c : grid.large())
                Consider(q, c);
        }
    }

    void MoveBody(Rigidbody* body, glm::vec3 delta)
    {
        const auto slot = static_cast<std::size_t>(body->_index);
        bodyPush[slot] += delta;
        for (uint32_t i = bodyProxyStart[slot]; i < bodyProxyStart[slot + 1]; ++i)
            proxies[static_cast<std::size_t>(bodyProxies[i])].shape.Translate(delta);
    }

    void Resolve(int iterations, float contactOffset, float margin)
    {
        bodyPush.assign(bodies.size(), glm::vec3(0.0f));
        active.clear();
        for (std::size_t i = 0; i < candidates.size(); ++i)
            if (candidates[i].kind == PairKind::Collision) active.push_back(i);
        for (int iter = 0; iter < std::max(1, iterations); ++iter)
        {
            std::size_t kept = 0;
            for (std::size_t index : active)
            {
                Candidate& cand = candidates[index];
                Proxy& A = proxies[static_cast<std::size_t>(cand.a)];
                Proxy& B = proxies[static_cast<std::size_t>(cand.b)];
                glm::vec3 n;
                const float sep = physics::Separation(A.shape, B.shape, n);
                if (iter == 0) cand.touching = sep <= contactOffset;
                // Later passes revisit only pairs near contact: pushes within a step stay that small.
                if (sep < margin) active[kept++] = index;
                if (sep >= 0.0f) continue;
                const float invA = InverseMass(A), invB = InverseMass(B), total = invA + invB;
                if (total <= 0.0f) continue;
                const float depth = -sep;
                if (invA > 0.0f)
                    MoveBody(A.body, n * depth * (invA / total) * FreeAxes(A.body->constraints, true));
                if (invB > 0.0f)
                    MoveBody(B.body, -n * depth * (invB / total) * FreeAxes(B.body->constraints, true));
                // Cancel the approach speed along the normal (no bounce).
                const glm::vec3 va = A.dynamic ? A.body->velocity : glm::vec3(0.0f);
                const glm::vec3 vb = B.dynamic ? B.body->velocity : glm::vec3(0.0f);
                const float approach = glm::dot(va - vb, n);
                if (approach < 0.0f)
                {
                    const float j = -approach / total;
                    if (invA > 0.0f) A.body->velocity += n * (j * invA) * FreeAxes(A.body->constraints, true);
                    if (invB > 0.0f) B.body->velocity -= n * (j * invB) * FreeAxes(B.body->constraints, true);
                }
            }
            active.resize(kept);
        }
        for (std::size_t b = 0; b < bodies.size(); ++b)
            if (bodyPush[b] != glm::vec3(0.0f))
            {
                Transform* t = bodies[b]->transform();
                t->SetPosition(t->position() + bodyPush[b]);
            }
    }

    /// Marks a pair as touching this step; returns true when it is new.
    bool Touch(std::unordered_map<PairKey, Contact, PairKeyHash>& map, const PairKey& key, Collider* a,
               Collider* b, uint64_t& seq)
    {
        auto [it, inserted] = map.try_emplace(key);
        if (inserted)
        {
            it->second.a = a;
            it->second.b = b;
            it->second.seq = nextSeq++;
            ++a->_contactCount;
            ++b->_contactCount;
        }
        it->second.lastStep = step;
        seq = it->second.seq;
        return inserted;
    }

    void Release(const Contact& c)
    {
        if (Collider* a = c.a.Get()) --a->_contactCount;
        if (Collider* b = c.b.Get()) --b->_contactCount;
    }

    void UpdateContacts()
    {
        stepEvents.clear();
        for (const Candidate& cand : candidates)
        {
            const Proxy& A = proxies[static_cast<std::size_t>(cand.a)];
            const Proxy& B = proxies[static_cast<std::size_t>(cand.b)];
            const PairKey key = KeyOf(*A.collider, *B.collider);
            uint64_t seq = 0;
            if (cand.kind == PairKind::Trigger)
            {
                glm::vec3 n;
                if (physics::Separation(A.shape, B.shape, n) >= 0.0f) continue;
                const bool fresh = Touch(triggers, key, A.collider, B.collider, seq);
                stepEvents.push_back({fresh ? EventKind::TriggerEnter : EventKind::TriggerStay, A.collider,
                                      B.collider, seq, key});
            }
            else if (cand.touching && Touch(collisions, key, A.collider, B.collider, seq))
                stepEvents.push_back({EventKind::CollisionEnter, A.collider, B.collider, seq, key});
        }
        EndContacts([this](const PairKey&, const Contact& c) { return c.lastStep != step; });
        QueueStepEvents();
    }

    /// Ends the trigger and collision contacts `ends(key, contact)` picks; each trigger contact adds
    /// its exit to the step's events (collisions send no exit).
    template <class Pick> void EndContacts(Pick ends)
    {
        for (auto* map : {&triggers, &collisions})
            for (auto it = map->begin(); it != map->end();)
            {
                if (!ends(it->first, it->second))
                {
                    ++it;
                    continue;
                }
                if (map == &triggers)
                    stepEvents.push_back(
                        {EventKind::TriggerExit, it->second.a, it->second.b, it->second.seq, it->first});
                Release(it->second);
                it = map->erase(it);
            }
    }

    /// Queues the step's events in the order their pairs first touched.
    void QueueStepEvents()
    {
        std::stable_sort(stepEvents.begin(), stepEvents.end(),
                         [](const PendingEvent& x, const PendingEvent& y) { return x.seq < y.seq; });
        queue.insert(queue.end(), stepEvents.begin(), stepEvents.end());
    }

    /// Ends every contact of a collider that leaves: exits are queued in pair order.
    void EndContactsOf(Collider& c)
    {
        const uint64_t id = c.InstanceId();
        stepEvents.clear();
        EndContacts([id](const PairKey& k, const Contact&) { return k.lo == id || k.hi == id; });
        QueueStepEvents();
    }

    bool StillCurrent(const PendingEvent& e) const
    {
        const auto& map = e.kind == EventKind::CollisionEnter ? collisions : triggers;
        auto it = map.find(e.key);
        return it != map.end() && it->second.seq == e.seq;
    }

    static void Receivers(Collider& self, std::vector<Ref<Component>>& out)
    {
        out.clear();
        GameObject* go = self.gameObject();
        for (const auto& comp : go->components())
            out.emplace_back(comp.get());
        if (Rigidbody* rb = self.attachedRigidbody(); rb && rb->gameObject() != go)
            for (const auto& comp : rb->gameObject()->components())
                out.emplace_back(comp.get());
    }

    void Deliver(const PendingEvent& e)
    {
        std::vector<Ref<Component>> receivers;
        for (int side = 0; side < 2; ++side)
        {
            Collider* self = side == 0 ? e.a.Get() : e.b.Get();
            if (!self || !e.a || !e.b) return;
            Receivers(*self, receivers);
            for (auto& ref : receivers)
            {
                // A callback may end the pair or destroy either side: check before every call.
                if (!e.a || !e.b) return;
                if (e.kind != EventKind::TriggerExit && !StillCurrent(e)) return;
                Component* target = ref.Get();
                if (!target || target->IsDestroying() || target->gameObject()->IsDestroying()) continue;
                Collider& other = side == 0 ? *e.b : *e.a;
                switch (e.kind)
                {
                case EventKind::TriggerEnter:
                    target->OnTriggerEnter(other);
                    break;
                case EventKind::TriggerStay:
                    target->OnTriggerStay(other);
                    break;
                case EventKind::TriggerExit:
                    target->OnTriggerExit(other);
                    break;
                case EventKind::CollisionEnter:
                    target->OnCollisionEnter(other);
                    break;
                }
            }
        }
    }

    void Dispatch()
    {
        if (dispatching) return; // the running dispatch picks up what was queued
        dispatching = true;
        struct Reset
        {
            PhysicsState& s;
            ~Reset()
            {
                s.queue.clear();
                s.dispatching = false;
            }
        } reset{*this};
        for (std::size_t i = 0; i < queue.size(); ++i)
        {
            const PendingEvent e = queue[i]; // copy: callbacks may grow the queue
            Deliver(e);
        }
    }
};

PhysicsSystem::PhysicsSystem(World& world) : _state(std::make_unique<PhysicsState>(world)) {}
PhysicsSystem::~PhysicsSystem() = default;

uint64_t PhysicsSystem::bodyEpoch() const
{
    return _state->bodyEpoch;
}
std::size_t PhysicsSystem::colliderCount() const
{
    return _state->colliders.size();
}
std::size_t PhysicsSystem::bodyCount() const
{
    return _state->bodies.size();
}
std::size_t PhysicsSystem::triggerContactCount() const
{
    return _state->triggers.size();
}

void PhysicsSystem::AddCollider(Collider& c)
{
    if (!PhysicsState::Enlist(_state->colliders, c)) return;
    _state->structureDirty = true;
}

void PhysicsSystem::RemoveCollider(Collider& c)
{
    if (!PhysicsState::Delist(_state->colliders, c)) return;
    _state->structureDirty = true;
    if (c._contactCount == 0) return;
    _state->EndContactsOf(c);
    // Teardown sends nothing; otherwise the exits go out now, while the collider still exists.
    if (_state->world.isQuitting())
        _state->queue.clear();
    else
        _state->Dispatch();
}

void PhysicsSystem::AddBody(Rigidbody& b)
{
    if (!PhysicsState::Enlist(_state->bodies, b)) return;
    ++_state->bodyEpoch;
    _state->structureDirty = true;
}

void PhysicsSystem::RemoveBody(Rigidbody& b)
{
    if (!PhysicsState::Delist(_state->bodies, b)) return;
    ++_state->bodyEpoch;
    _state->structureDirty = true;
}

void PhysicsSystem::IgnoreLayerCollision(int a, int b, bool ignore)
{
    if (a < 0 || a >= 32 || b < 0 || b >= 32)
    {
        _state->world.log.LogError("IgnoreLayerCollision: layers are 0..31 (got " + std::to_string(a) + ", " +
                                   std::to_string(b) + ")");
        return;
    }
    const uint32_t bitA = 1u << a, bitB = 1u << b;
    if (ignore)
    {
        _state->layerMatrix[a] &= ~bitB;
        _state->layerMatrix[b] &= ~bitA;
    }
    else
    {
        _state->layerMatrix[a] |= bitB;
        _state->layerMatrix[b] |= bitA;
    }
}

bool PhysicsSystem::GetIgnoreLayerCollision(int a, int b) const
{
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return !_state->LayersCollide(a, b);
}

void PhysicsSystem::SyncTransforms()
{
    _state->Sync(Margin());
}

float PhysicsSystem::Margin() const
{
    return std::max(0.0f, contactOffset) + 0.02f;
}

void PhysicsSystem::FixedStep()
{
    PhysicsState& s = *_state;
    ++s.step;
    s.Integrate(s.world.time.fixedDeltaTime, gravity);
    s.Sync(Margin());
    s.FindCandidates();
    s.Resolve(solverIterations, contactOffset, Margin());
    s.UpdateContacts();
    s.Dispatch();
}

namespace
{
bool HitsTriggers(QueryTriggerInteraction q, bool global)
{
    return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && global);
}

bool PrepareRay(glm::vec3 origin, glm::vec3& dir, float maxDistance)
{
    if (!IsFiniteVec(origin) || !IsFiniteVec(dir) || !(maxDistance >= 0.0f)) return false;
    const float len = glm::length(dir);
    if (len < 1e-12f) return false;
    dir /= len;
    return true;
}

// One query's filter: each proxy is offered once (the grid lists a proxy in every cell it touches) and
// only when it passes the query's layer mask and trigger rule.
template <class F> auto QueryCandidates(PhysicsState& s, int mask, bool hitTriggers, F onCandidate)
{
    const uint32_t stamp = s.NextStamp();
    return [&s, stamp, mask, hitTriggers, onCandidate](int i) mutable
    {
        const auto slot = static_cast<std::size_t>(i);
        if (s.stamp[slot] == stamp) return;
        s.stamp[slot] = stamp;
        const Proxy& p = s.proxies[slot];
        if (s.Passes(p, mask, hitTriggers)) onCandidate(i, p);
    };
}
} // namespace

std::optional<RaycastHit> PhysicsSystem::Raycast(glm::vec3 origin, glm::vec3 dir, float maxDistance, int mask,
                                                 QueryTriggerInteraction triggers)
{
    if (!PrepareRay(origin, dir, maxDistance)) return std::nullopt;
    PhysicsState& s = *_state;
    if (s.structureDirty || autoSyncTransforms) SyncTransforms();
    const bool hitTriggers = HitsTriggers(triggers, queriesHitTriggers);
    std::optional<RaycastHit> best;
    auto test = QueryCandidates(s, mask, hitTriggers, [&](int, const Proxy& p)
    {
        float t = 0;
        glm::vec3 n;
        if (!physics::RayCast(p.shape, origin, dir, best ? best->distance : maxDistance, t, n)) return;
        if (best && t >= best->distance) return;
        best = RaycastHit{p.collider, origin + dir * t, n, t};
    });
    for (int i : s.grid.large())
        test(i);
    s.grid.Traverse(origin, dir, maxDistance,
                    [&](int x, int z, float cellExit)
                    {
                        s.grid.ForEachInCell(x, z, test);
                        // Colliders not met yet lie in later cells, so they cannot be nearer than this cell's
                        // exit.
                        return !(best && best->distance <= cellExit);
                    });
    return best;
}

std::vector<RaycastHit> PhysicsSystem::RaycastAll(glm::vec3 origin, glm::vec3 dir, float maxDistance,
                                                  int mask, QueryTriggerInteraction triggers)
{
    std::vector<RaycastHit> hits;
    if (!PrepareRay(origin, dir, maxDistance)) return hits;
    PhysicsState& s = *_state;
    if (s.structureDirty || autoSyncTransforms) SyncTransforms();
    const bool hitTriggers = HitsTriggers(triggers, queriesHitTriggers);
    std::vector<int> order;
    auto test = QueryCandidates(s, mask, hitTriggers, [&](int i, const Proxy& p)
    {
        float t = 0;
        glm::vec3 n;
        if (!physics::RayCast(p.shape, origin, dir, maxDistance, t, n)) return;
        hits.push_back({p.collider, origin + dir * t, n, t});
        order.push_back(i);
    });
    for (int i : s.grid.large())
        test(i);
    s.grid.Traverse(origin, dir, maxDistance,
                    [&](int x, int z, float)
                    {
                        s.grid.ForEachInCell(x, z, test);
                        return true;
                    });
    std::vector<std::size_t> idx(hits.size());
    for (std::size_t i = 0; i < idx.size(); ++i)
        idx[i] = i;
    std::sort(idx.begin(), idx.end(),
              [&](std::size_t x, std::size_t y) {
                  return hits[x].distance != hits[y].distance ? hits[x].distance < hits[y].distance
                                                              : order[x] < order[y];
              });
    std::vector<RaycastHit> sorted;
    sorted.reserve(hits.size());
    for (std::size_t i : idx)
        sorted.push_back(hits[i]);
    return sorted;
}

std::vector<Collider*> PhysicsSystem::OverlapSphere(glm::vec3 center, float radius, int mask,
                                                    QueryTriggerInteraction triggers)
{
    std::vector<Collider*> out;
    if (!IsFiniteVec(center) || !(radius >= 0.0f) || !std::isfinite(radius)) return out;
    PhysicsState& s = *_state;
    if (s.structureDirty || autoSyncTransforms) SyncTransforms();
    const bool hitTriggers = HitsTriggers(triggers, queriesHitTriggers);
    Shape sphere;
    sphere.kind = ColliderShape::Sphere;
    sphere.center = sphere.p0 = sphere.p1 = center;
    sphere.radius = radius;
    std::vector<int> found;
    auto test = QueryCandidates(s, mask, hitTriggers, [&](int i, const Proxy& p)
    {
        glm::vec3 n;
        if (physics::Separation(sphere, p.shape, n) <= 0.0f) found.push_back(i);
    });
    for (int i : s.grid.large())
        test(i);
    if (!s.grid.empty())
    {
        const Grid::Range r = s.grid.RangeOf(sphere.Bounds());
        for (int z = r.z0; z <= r.z1; ++z)
            for (int x = r.x0; x <= r.x1; ++x)
                s.grid.ForEachInCell(x, z, test);
    }
    std::sort(found.begin(), found.end());
    for (int i : found)
        out.push_back(s.proxies[static_cast<std::size_t>(i)].collider);
    return out;
}

namespace Physics
{
namespace
{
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

int LayerMask::NameToLayer(std::string_view name)
{
    World* w = World::Current();
    return w ? NameToLayer(w->content().project(), name) : -1;
}

std::string LayerMask::LayerToName(int layer)
{
    World* w = World::Current();
    if (!w || layer < 0) return {};
    const auto& layers = w->content().project().layers;
    return static_cast<std::size_t>(layer) < layers.size() ? layers[static_cast<std::size_t>(layer)]
                                                           : std::string();
}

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
