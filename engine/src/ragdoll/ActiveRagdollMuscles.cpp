// Active ragdoll, each fixed step: pins and muscles drive the bodies toward the animated bones (a PD
// controller on velocities), kinematic bodies copy them; after the animation the bones follow the bodies.
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{
float Clamp01(float v)
{
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

/// Share of a body's spin relative to its parent body taken out each step.
constexpr float kJointFriction = 0.15f;

/// Angular velocity (rad/s) that turns `from` into `to` within `dt`, the short way round.
glm::vec3 TurnRate(glm::quat from, glm::quat to, float dt)
{
    glm::quat q = to * glm::inverse(from);
    if (q.w < 0.0f) q = -q;
    const glm::vec3 v(q.x, q.y, q.z);
    const float s = glm::length(v);
    if (s < 1e-7f) return glm::vec3(0.0f);
    return v / s * (2.0f * std::atan2(s, q.w) / dt);
}
} // namespace

void ActiveRagdoll::FixedUpdate()
{
    if (!_built || muscles.empty()) return;
    RestoreTargets();
    if (mode != _appliedMode)
    {
        _blendSeconds = blendTime; // the field was set directly
        ApplyMode();
    }
    const float dt = world().time.deltaTime;
    if (!(dt > 0.0f)) return;
    // Bodies out of the world are read by nothing until the ragdoll turns active, which places them
    // on the animation then: until that moment only the character's motion is tracked, and no body
    // moves.
    const bool dormant = mode == RagdollMode::Kinematic && !BodiesInWorld();
    if (!dormant)
        for (Muscle& m : muscles)
            if (m.rigidbody) m.velocity = m.rigidbody->velocity;
    TrackTargets(dt, dormant);
    if (_state == RagdollState::Alive && _pinBlend < 1.0f && _repinRate > 0.0f)
        _pinBlend = std::min(1.0f, _pinBlend + _repinRate * dt);
    if (_state == RagdollState::Dead && _killBlend > 0.0f)
        _killBlend = stateSettings.killDuration > 0.0f
                         ? std::max(0.0f, _killBlend - dt / stateSettings.killDuration)
                         : 0.0f;
    if (_modeBlend < 1.0f)
        _modeBlend = _blendSeconds > 0.0f ? std::min(1.0f, _modeBlend + dt / _blendSeconds) : 1.0f;
    switch (mode)
    {
    case RagdollMode::Disabled:
        return;
    case RagdollMode::Kinematic:
        // Blended onto the animation, a ragdoll that does not collide while kinematic leaves the world.
        if (dormant)
        {
            if (_bodies && _bodies->activeSelf()) _bodies->SetActive(false);
            return;
        }
        FollowTargetsKinematically();
        return;
    case RagdollMode::Active:
        if (_state == RagdollState::Frozen)
        {
            UpdateFreezing(dt);
            return;
        }
        DriveMuscles(dt);
        if (_state == RagdollState::Dead) UpdateFreezing(dt);
        return;
    }
}

void ActiveRagdoll::TrackTargets(float dt, bool carrierOnly)
{
    if (carrierOnly)
    {
        // The character's own object moves every body along with it; the limbs' swing is left out.
        const glm::vec3 p = transform()->position();
        _carrierVelocity = _carrierTracked ? (p - _carrierLast) / dt : glm::vec3(0.0f);
        _carrierLast = p;
        _carrierTracked = true;
        for (Track& tr : _tracks)
            tr.tracked = false;
        return;
    }
    _carrierTracked = false;
    _carrierVelocity = glm::vec3(0.0f);
    for (std::size_t i = 0; i < muscles.size(); ++i)
    {
        Track& tr = _tracks[i];
        if (!muscles[i].target) continue;
        const glm::vec3 p = muscles[i].target->position();
        tr.targetVelocity = tr.tracked ? (p - tr.lastTarget) / dt : glm::vec3(0.0f);
        tr.lastTarget = p;
        tr.tracked = true;
    }
}

bool ActiveRagdoll::Connected(std::size_t index) const
{
    // A body is driven only while its chain of joints reaches the root: a torn-off limb goes limp.
    for (int i = static_cast<int>(index); _tracks[static_cast<std::size_t>(i)].parent >= 0;
         i = _tracks[static_cast<std::size_t>(i)].parent)
    {
        const Joint* j = muscles[static_cast<std::size_t>(i)].connection();
        if (!j || j->broken() || !j->isActiveAndEnabled()) return false;
    }
    return true;
}

void ActiveRagdoll::DriveMuscles(float dt)
{
    // v += w * ((target - x) / dt - v) is a PD controller with stiffness w/dt² and damping w/dt: at
    // weight 1 a body reaches its target within one step, at small weights it only leans toward it.
    const float strength = muscleStrength();
    const bool holdsPins = pinned();
    for (std::size_t i = 0; i < muscles.size(); ++i)
    {
        Muscle& m = muscles[i];
        Rigidbody* rb = m.rigidbody.Get();
        Transform* b = m.bone();
        Transform* t = m.target.Get();
        if (!rb || !b || !t || rb->isKinematic || !Connected(i)) continue;
        const float pin =
            holdsPins ? Clamp01(pinWeight) * Clamp01(m.props.pinWeight) * Clamp01(_pinBlend) : 0.0f;
        if (pin > 0.0f) rb->velocity += pin * ((t->position() - b->position()) / dt - rb->velocity);

        // Muscles turn a body to the target's pose relative to its parent; the root turns only pinned.
        const int parent = _tracks[i].parent;
        const Muscle* pm = parent >= 0 ? &muscles[static_cast<std::size_t>(parent)] : nullptr;
        const Transform* pb = pm ? pm->bone() : nullptr;
        const Transform* pt = pm ? pm->target.Get() : nullptr;
        glm::quat goal = t->rotation();
        glm::vec3 carry(0.0f);
        float turn = pin;
        if (pb && pt)
        {
            goal = pb->rotation() * (glm::inverse(pt->rotation()) * t->rotation());
            if (pm->rigidbody) carry = pm->rigidbody->angularVelocity;
            turn = Clamp01(muscleWeight) * Clamp01(m.props.muscleWeight) * strength;
        }
        if (turn > 0.0f)
            rb->angularVelocity += turn * (TurnRate(b->rotation(), goal, dt) + carry - rb->angularVelocity);
        // Friction in the joints: limbs settle instead of chattering at their limits.
        if (pb) rb->angularVelocity += kJointFriction * (carry - rb->angularVelocity);
    }
}

void ActiveRagdoll::FollowTargetsKinematically()
{
    for (std::size_t i = 0; i < muscles.size(); ++i)
    {
        Muscle& m = muscles[i];
        Transform* b = m.bone();
        Transform* t = m.target.Get();
        if (!b || !t || b == t) continue;
        const Track& tr = _tracks[i];
        if (_modeBlend < 1.0f)
        {
            b->SetPosition(glm::mix(tr.fromPosition, t->position(), _modeBlend));
            b->SetRotation(glm::slerp(tr.fromRotation, t->rotation(), _modeBlend));
        }
        else
        {
            b->SetPosition(t->position());
            b->SetRotation(t->rotation());
        }
    }
}

void ActiveRagdoll::UpdateFreezing(float dt)
{
    if (_state == RagdollState::Frozen)
    {
        // Something threw a frozen body (made it dynamic again): it is a dead ragdoll once more.
        bool woken = false;
        for (const Muscle& m : muscles)
            woken = woken || (m.rigidbody && !m.rigidbody->isKinematic);
        if (!woken) return;
        _state = RagdollState::Dead;
        _stillTime = 0.0f;
        for (Muscle& m : muscles)
            if (m.rigidbody) m.rigidbody->isKinematic = false;
        Notify(RagdollState::Frozen);
        return;
    }
    // Not while the muscles still fade: a body only just killed is not yet lying anywhere.
    if (!stateSettings.enableFreezing || _killBlend > 0.0f) return;
    // Judged on how far the bodies wander over the delay, not on their speed: bodies lying in contact
    // keep a tiny chatter of velocity without going anywhere.
    const float reach =
        std::max(0.0f, stateSettings.maxFreezeVelocity) * std::max(dt, stateSettings.freezeDelay);
    bool still = _stillTime > 0.0f;
    for (std::size_t i = 0; i < muscles.size() && still; ++i)
        if (const Transform* b = muscles[i].bone())
            still = glm::distance(b->position(), _tracks[i].restPosition) <= reach;
    if (!still)
    {
        for (std::size_t i = 0; i < muscles.size(); ++i)
            if (const Transform* b = muscles[i].bone()) _tracks[i].restPosition = b->position();
        _stillTime = dt;
        return;
    }
    _stillTime += dt;
    if (_stillTime >= stateSettings.freezeDelay) Freeze();
}

void ActiveRagdoll::Update()
{
    RestoreTargets();
}

void ActiveRagdoll::RestoreTargets()
{
    // The animation owns the bones between frames: pins and muscles read its pose, not last frame's map.
    if (!_mapped) return;
    _mapped = false;
    for (std::size_t i = 0; i < muscles.size(); ++i)
        if (Transform* t = muscles[i].target.Get(); t && t != muscles[i].bone())
        {
            t->SetLocalPosition(_tracks[i].animatedPosition);
            t->SetLocalRotation(_tracks[i].animatedRotation);
        }
}

void ActiveRagdoll::LateUpdate()
{
    MapBones();
}

void ActiveRagdoll::MapBones()
{
    const bool follow = mode == RagdollMode::Active || (mode == RagdollMode::Kinematic && _modeBlend < 1.0f);
    const float master = Clamp01(mappingWeight);
    if (!_built || !follow || !(master > 0.0f)) return;
    // Parents first (the muscle order), so each bone is placed after the bones it hangs from.
    for (std::size_t i = 0; i < muscles.size(); ++i)
    {
        Muscle& m = muscles[i];
        Transform* b = m.bone();
        Transform* t = m.target.Get();
        if (!b || !t || b == t) continue;
        _tracks[i].animatedPosition = t->localPosition();
        _tracks[i].animatedRotation = t->localRotation();
        const float w = master * Clamp01(m.props.mappingWeight);
        if (!(w > 0.0f)) continue;
        if (m.props.mapPosition) t->SetPosition(glm::mix(t->position(), b->position(), w));
        t->SetRotation(glm::slerp(t->rotation(), b->rotation(), w));
    }
    _mapped = true;
}
} // namespace engine
