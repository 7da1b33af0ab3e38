// Ragdoll simulation: own integration of gravity, damping, a ground plane and pins.
#include "engine/ragdoll/ActiveRagdoll.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/World.h"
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
} // namespace

Transform* Muscle::bone() const
{
    if (joint) return joint.Get();
    return rigidbody ? rigidbody->transform() : nullptr;
}

void ActiveRagdoll::SetPinWeight(float weight)
{
    pinWeight = Clamp01(weight);
}
void ActiveRagdoll::SetMuscleWeight(float weight)
{
    muscleWeight = Clamp01(weight);
}
void ActiveRagdoll::SetMappingWeight(float weight)
{
    mappingWeight = Clamp01(weight);
}

Muscle* ActiveRagdoll::GetMuscle(const std::string& muscleName)
{
    for (Muscle& m : muscles)
        if (m.name == muscleName) return &m;
    return nullptr;
}

void ActiveRagdoll::SetMode(RagdollMode value)
{
    if (value == mode) return;
    if (mode != RagdollMode::Active)
        for (Muscle& m : muscles)
            m.velocity = glm::vec3(0.0f); // simulation restarts from rest
    mode = value;
}

void ActiveRagdoll::Kill()
{
    if (_state == RagdollState::Dead) return;
    const RagdollState from = _state;
    _state = RagdollState::Dead;
    _pinBlend = 0.0f;
    // A body that dies must fall, whatever mode it was in.
    SetMode(RagdollMode::Active);
    Notify(from);
}

void ActiveRagdoll::Resurrect()
{
    if (_state != RagdollState::Dead) return;
    _state = RagdollState::Alive;
    _pinBlend = 0.0f;
    _repinRate = repinTime > 0.0f ? 1.0f / repinTime : 0.0f;
    if (_repinRate == 0.0f) _pinBlend = 1.0f;
    Notify(RagdollState::Dead);
}

void ActiveRagdoll::Unpin()
{
    if (_state != RagdollState::Alive) return;
    _state = RagdollState::Unpinned;
    _pinBlend = 0.0f;
    SetMode(RagdollMode::Active);
    Notify(RagdollState::Alive);
}

bool ActiveRagdoll::Repin(float seconds)
{
    if (_state == RagdollState::Dead) return false;
    const RagdollState from = _state;
    _state = RagdollState::Alive;
    if (seconds > 0.0f && std::isfinite(seconds))
        _repinRate = 1.0f / seconds;
    else
    {
        _repinRate = 0.0f;
        _pinBlend = 1.0f;
    }
    if (from != _state) Notify(from);
    return true;
}

void ActiveRagdoll::Notify(RagdollState from)
{
    // Copies: a behaviour's reaction may add or drop listeners.
    std::vector<Ref<PuppetBehaviour>> listeners = _behaviours;
    for (const auto& b : listeners)
        if (b) b->OnRagdollChanged(from, _state);
}

void ActiveRagdoll::FixedUpdate()
{
    pinWeight = Clamp01(pinWeight);
    muscleWeight = Clamp01(muscleWeight);
    mappingWeight = Clamp01(mappingWeight);
    const float dt = world().time.deltaTime;
    if (_state == RagdollState::Alive && _pinBlend < 1.0f && _repinRate > 0.0f)
        _pinBlend = std::min(1.0f, _pinBlend + _repinRate * dt);
    if (dt > 0.0f) Simulate(dt);
}

void ActiveRagdoll::Simulate(float dt)
{
    if (mode == RagdollMode::Disabled) return;
    const float strength = _state == RagdollState::Alive  ? 1.0f
                           : _state == RagdollState::Dead ? Clamp01(deadMuscleWeight)
                                                          : Clamp01(unpinnedMuscleWeight);
    for (Muscle& m : muscles)
    {
        Transform* b = m.bone();
        if (!b) continue;
        Transform* target = m.target.Get();
        if (mode == RagdollMode::Kinematic)
        {
            if (target)
            {
                b->SetPosition(target->position());
                b->SetRotation(target->rotation());
            }
            m.velocity = glm::vec3(0.0f);
            continue;
        }
        const glm::vec3 before = b->position();
        m.velocity += gravity * dt;
        m.velocity /= 1.0f + std::max(0.0f, damping) * dt;
        glm::vec3 p = before + m.velocity * dt;
        const float pin = target ? pinWeight * Clamp01(m.props.pinWeight) * _pinBlend : 0.0f;
        if (pin > 0.0f) p = glm::mix(p, target->position(), pin);
        if (p.y < groundHeight)
        {
            p.y = groundHeight;
            m.velocity.y = std::max(0.0f, m.velocity.y);
        }
        glm::vec3 v = (p - before) / dt;
        if (p.y <= groundHeight + 1e-4f)
        {
            const float keep = 1.0f / (1.0f + std::max(0.0f, groundFriction) * dt);
            v.x *= keep;
            v.z *= keep;
        }
        m.velocity = v;
        b->SetPosition(p);
        const float turn = target ? muscleWeight * Clamp01(m.props.muscleWeight) * strength : 0.0f;
        if (turn > 0.0f) b->SetRotation(glm::slerp(b->rotation(), target->rotation(), turn));
    }
}

void ActiveRagdoll::LateUpdate()
{
    // While the pins are (partly) off the ragdoll leads: its pose is copied back onto the animated bones.
    const float lead = mappingWeight * (1.0f - _pinBlend);
    if (mode == RagdollMode::Disabled || !(lead > 0.0f)) return;
    for (Muscle& m : muscles)
    {
        Transform* b = m.bone();
        Transform* target = m.target.Get();
        if (!b || !target || b == target) continue;
        const float w = std::clamp(lead * Clamp01(m.props.mappingWeight), 0.0f, 1.0f);
        if (m.props.mapPosition) target->SetPosition(glm::mix(target->position(), b->position(), w));
        target->SetRotation(glm::slerp(target->rotation(), b->rotation(), w));
    }
}

void ActiveRagdoll::Register(TypeRegistry& r)
{
    r.Enum<RagdollMode>("RagdollMode", {{"Active", 0}, {"Kinematic", 1}, {"Disabled", 2}});
    r.Enum<RagdollState>("RagdollState", {{"Alive", 0}, {"Dead", 1}, {"Unpinned", 2}});
    r.Record<MuscleProps>("MuscleProps")
        .Field("pinWeight", &MuscleProps::pinWeight)
        .Field("muscleWeight", &MuscleProps::muscleWeight)
        .Field("mappingWeight", &MuscleProps::mappingWeight)
        .Field("mapPosition", &MuscleProps::mapPosition);
    r.Record<Muscle>("Muscle")
        .Field("name", &Muscle::name)
        .Field("target", &Muscle::target)
        .Field("joint", &Muscle::joint)
        .Field("rigidbody", &Muscle::rigidbody)
        .Field("props", &Muscle::props);
    r.Component<ActiveRagdoll>("ActiveRagdoll")
        .Field("mode", &ActiveRagdoll::mode)
        .Field("pinWeight", &ActiveRagdoll::pinWeight)
        .Field("muscleWeight", &ActiveRagdoll::muscleWeight)
        .Field("mappingWeight", &ActiveRagdoll::mappingWeight)
        .Field("deadMuscleWeight", &ActiveRagdoll::deadMuscleWeight)
        .Field("unpinnedMuscleWeight", &ActiveRagdoll::unpinnedMuscleWeight)
        .Field("repinTime", &ActiveRagdoll::repinTime)
        .Field("gravity", &ActiveRagdoll::gravity)
        .Field("damping", &ActiveRagdoll::damping)
        .Field("groundHeight", &ActiveRagdoll::groundHeight)
        .Field("groundFriction", &ActiveRagdoll::groundFriction)
        .Field("muscles", &ActiveRagdoll::muscles)
        .Op("Kill", &ActiveRagdoll::Kill)
        .Op("Resurrect", &ActiveRagdoll::Resurrect)
        .Op("Unpin", &ActiveRagdoll::Unpin)
        .Op("SetMode", &ActiveRagdoll::SetMode)
        .Op("SetPinWeight", &ActiveRagdoll::SetPinWeight)
        .Op("SetMuscleWeight", &ActiveRagdoll::SetMuscleWeight)
        .Op("SetMappingWeight", &ActiveRagdoll::SetMappingWeight);
}
} // namespace engine
