// The fixed step (sync to Bullet, step, read back, contacts, dispatch), the contact book that turns
// touching pairs into enter/stay/exit events, and the system's settings.
#include "PhysicsState.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include <algorithm>

namespace engine
{
using namespace physics;

/// Marks a pair as touching this step; returns true when it is new.
bool PhysicsState::Touch(std::unordered_map<PairKey, Contact, PairKeyHash>& map, const Touching& t,
                         uint64_t& seq)
{
    PhysicsState& s = *this;
    auto [it, inserted] = map.try_emplace(t.key);
    if (inserted)
    {
        it->second.a = t.a;
        it->second.b = t.b;
        it->second.pa = s.proxies[static_cast<std::size_t>(t.a->_index)].get();
        it->second.pb = s.proxies[static_cast<std::size_t>(t.b->_index)].get();
        it->second.seq = s.nextSeq++;
        ++t.a->_contactCount;
        ++t.b->_contactCount;
    }
    it->second.lastStep = s.step;
    seq = it->second.seq;
    return inserted;
}

void PhysicsState::Release(const Contact& c)
{
    if (Collider* a = c.a.Get()) --a->_contactCount;
    if (Collider* b = c.b.Get()) --b->_contactCount;
}

void PhysicsState::UpdateContacts()
{
    stepEvents.clear();
    for (const Touching& t : touching)
    {
        uint64_t seq = 0;
        auto& map = t.trigger ? triggers : collisions;
        const bool fresh = Touch(map, t, seq);
        const EventKind kind = t.trigger ? (fresh ? EventKind::TriggerEnter : EventKind::TriggerStay)
                                         : (fresh ? EventKind::CollisionEnter : EventKind::CollisionStay);
        // The pair keeps the sides it began with, so a and b never swap between enter and exit.
        const Contact& c = map[t.key];
        stepEvents.push_back({kind, c.a, c.b, seq, t.key});
    }
    // Untouched pairs end, unless both sides rest: their contact holds until one of them wakes.
    EndContacts([this](const PairKey&, const Contact& c)
                { return c.lastStep != step && !(Asleep(c.pa) && Asleep(c.pb)); });
    QueueStepEvents();
}

/// Ends the contacts `ends(key, contact)` picks, adding each one's exit to the step's events.
template <class Pick> void PhysicsState::EndContacts(Pick ends)
{
    for (auto* map : {&triggers, &collisions})
        for (auto it = map->begin(); it != map->end();)
        {
            if (!ends(it->first, it->second))
            {
                ++it;
                continue;
            }
            const EventKind kind = map == &triggers ? EventKind::TriggerExit : EventKind::CollisionExit;
            stepEvents.push_back({kind, it->second.a, it->second.b, it->second.seq, it->first});
            Release(it->second);
            it = map->erase(it);
        }
}

/// Queues the step's events in the order their pairs first touched.
void PhysicsState::QueueStepEvents()
{
    std::stable_sort(stepEvents.begin(), stepEvents.end(),
                     [](const PendingEvent& x, const PendingEvent& y) { return x.seq < y.seq; });
    queue.insert(queue.end(), stepEvents.begin(), stepEvents.end());
}

/// Ends every contact of a collider that leaves: exits are queued in pair order.
void PhysicsState::EndContactsOf(Collider& c)
{
    const uint64_t id = c.InstanceId();
    stepEvents.clear();
    EndContacts([id](const PairKey& k, const Contact&) { return k.lo == id || k.hi == id; });
    QueueStepEvents();
}

bool PhysicsState::StillCurrent(const PendingEvent& e) const
{
    const bool trigger = e.kind == EventKind::TriggerEnter || e.kind == EventKind::TriggerStay;
    const auto& map = trigger ? triggers : collisions;
    auto it = map.find(e.key);
    return it != map.end() && it->second.seq == e.seq;
}

namespace
{
void Receivers(Collider& self, std::vector<Ref<Component>>& out)
{
    out.clear();
    GameObject* go = self.gameObject();
    for (const auto& comp : go->components())
        out.emplace_back(comp.get());
    if (Rigidbody* rb = self.attachedRigidbody(); rb && rb->gameObject() != go)
        for (const auto& comp : rb->gameObject()->components())
            out.emplace_back(comp.get());
}

using Handler = void (Component::*)(Collider&);
/// The callback each event kind calls, in EventKind order.
constexpr Handler kHandlers[] = {&Component::OnTriggerEnter,  &Component::OnTriggerStay,
                                 &Component::OnTriggerExit,   &Component::OnCollisionEnter,
                                 &Component::OnCollisionStay, &Component::OnCollisionExit};

bool IsExit(EventKind k)
{
    return k == EventKind::TriggerExit || k == EventKind::CollisionExit;
}
} // namespace

void PhysicsState::Deliver(const PendingEvent& e)
{
    // Dispatch never nests (a nested call returns at once), so one list serves every event.
    const Handler handler = kHandlers[static_cast<int>(e.kind)];
    for (int side = 0; side < 2; ++side)
    {
        Collider* self = side == 0 ? e.a.Get() : e.b.Get();
        if (!self || !e.a || !e.b) return;
        Receivers(*self, receivers);
        for (auto& ref : receivers)
        {
            // A callback may end the pair or destroy either side: check before every call.
            if (!e.a || !e.b) return;
            if (!IsExit(e.kind) && !StillCurrent(e)) return;
            Component* target = ref.Get();
            if (!target || target->IsDestroying() || target->gameObject()->IsDestroying()) continue;
            Collider& other = side == 0 ? *e.b : *e.a;
            (target->*handler)(other);
        }
    }
}

void PhysicsState::Dispatch()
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

PhysicsSystem::PhysicsSystem(World& world) : _state(std::make_unique<PhysicsState>(world)) {}
PhysicsSystem::~PhysicsSystem() = default;

uint64_t PhysicsSystem::bodyEpoch() const
{
    return _state->bodyEpoch;
}
bool PhysicsSystem::IsSleeping(const Rigidbody& body) const
{
    if (body._index < 0) return false;
    const BodyProxy& b = *_state->bodyProxies[static_cast<std::size_t>(body._index)];
    return b.inWorld && !b.kinematic && !b.bt->isActive();
}

uint64_t PhysicsSystem::bodyBuildCount() const
{
    return _state->bodyBuilds;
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
std::size_t PhysicsSystem::collisionContactCount() const
{
    return _state->collisions.size();
}

void PhysicsSystem::AddCollider(Collider& c)
{
    if (c._index >= 0) return;
    _state->AddProxy(c);
}

void PhysicsSystem::RemoveCollider(Collider& c)
{
    if (c._index < 0) return;
    _state->RemoveProxy(c);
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
    if (b._index >= 0) return;
    _state->AddBodyProxy(b);
}

void PhysicsSystem::RemoveBody(Rigidbody& b)
{
    if (b._index < 0) return;
    _state->RemoveBodyProxy(b);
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
    _state->refilter = true;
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
    _state->Sync(false, true);
}

PhysicsStepStats PhysicsSystem::stepStats() const
{
    const PhysicsState& s = *_state;
    PhysicsStepStats stats;
    stats.broadphasePairs = static_cast<std::size_t>(s.dynamics->getPairCache()->getNumOverlappingPairs());
    stats.touchingPairs = s.collisions.size();
    stats.triggerPairs = s.triggers.size();
    for (const auto& b : s.bodyProxies)
    {
        if (!b->inWorld || b->kinematic) continue;
        ++stats.bodies;
        if (b->bt->isActive()) ++stats.awakeBodies;
    }
    stats.broadphaseSeconds = s.broadphaseSeconds;
    return stats;
}

void PhysicsSystem::FixedStep()
{
    PhysicsState& s = *_state;
    s.dynamics->TimeBroadphase(timeBroadphase);
    ++s.step;
    s.ApplyMoves();
    s.Sync();
    s.SyncJoints();
    s.PrepareBodies(s.world.time.fixedDeltaTime, gravity);
    s.Simulate(s.world.time.fixedDeltaTime, solverIterations);
    s.CheckBrokenJoints();
    s.ReadBack();
    // Contacts as the step leaves the shapes, so events and queries agree with the poses drawn.
    s.Sync(true);
    s.FindTouching(contactOffset);
    s.broadphaseSeconds = s.dynamics->broadphaseSeconds();
    s.UpdateContacts();
    s.Dispatch();
}
} // namespace engine
