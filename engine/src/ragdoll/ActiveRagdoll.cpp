// Active ragdoll: building the bodies, the life state and pin state machines, modes, registration.
#include "engine/ragdoll/ActiveRagdoll.h"
#include "HumanoidRagdoll.h"
#include "engine/Content.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{
// NaN needs its own test because std::clamp compares with < and would hand it back unchanged. It
// becomes 0 here, while infinity clamps to 1.
float Clamp01(float v)
{
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}
} // namespace

// Despite its name, `joint` refers to a Transform and takes precedence; without it the body's own
// transform stands in. Null when the muscle has neither, so callers must check.
Transform* Muscle::bone() const
{
    if (joint) return joint.Get();
    return rigidbody ? rigidbody->transform() : nullptr;
}

// The physics Joint component on the muscle's body, not the `joint` field that bone() reads. Build
// follows it to find parents.
Joint* Muscle::connection() const
{
    return rigidbody ? rigidbody->GetComponent<Joint>() : nullptr;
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

// Linear search in which the first of several equal names wins. The pointer points into the
// `muscles` vector, so it dangles once that vector is resized or replaced.
Muscle* ActiveRagdoll::GetMuscle(const std::string& muscleName)
{
    for (Muscle& m : muscles)
        if (m.name == muscleName) return &m;
    return nullptr;
}

GameObject* ActiveRagdoll::bodiesRoot() const
{
    return _bodies.Get();
}

float ActiveRagdoll::muscleStrength() const
{
    // Clamped at the point of use, since both floors are plain registered fields and may hold
    // values outside 0 to 1.
    const float unpinned = Clamp01(unpinnedMuscleWeight);
    const float dead = Clamp01(stateSettings.deadMuscleWeight);
    switch (_state)
    {
    case RagdollState::Alive:
        return unpinned + (1.0f - unpinned) * _pinBlend;
    case RagdollState::Dead:
        return dead + (1.0f - dead) * _killBlend;
    case RagdollState::Frozen:
        break;
    }
    return 0.0f;
}

void ActiveRagdoll::Awake()
{
    Build();
}

void ActiveRagdoll::Build()
{
    if (_built) return;
    // Set before the missing-bone return below, so a failed build is not tried again.
    _built = true;
    if (muscles.empty())
    {
        if (const std::string missing = ragdoll::MissingHumanoidBone(*transform()); !missing.empty())
        {
            // A stand-in character without a skeleton has nothing to ragdoll; half a skeleton is a fault.
            const std::string text =
                "ActiveRagdoll on '" + gameObject()->name + "': no bone \"" + missing + "\"; no bodies built";
            if (missing == "Pelvis")
                world().log.Log(text);
            else
                world().log.LogWarning(text);
            return;
        }
        const ProjectSettings& project = world().content().project();
        PhysicsSystem& physics = world().GetSystem<PhysicsSystem>();
        int bodyLayer = LayerMask::NameToLayer(project, layer);
        if (bodyLayer < 0)
        {
            world().log.LogWarning("ActiveRagdoll on '" + gameObject()->name + "': no layer \"" + layer +
                                   "\"; its bodies stay on the character's layer");
            // This fallback ignores no layer pairs: doing so would switch off collisions between
            // all objects on the character's layer, not just these bodies.
            bodyLayer = gameObject()->layer;
        }
        else
        {
            // Bodies of a ragdoll neither fight each other nor the living characters' own colliders.
            physics.IgnoreLayerCollision(bodyLayer, bodyLayer);
            physics.IgnoreLayerCollision(bodyLayer, std::clamp(gameObject()->layer, 0, 31));
            for (const std::string& other : ignoreLayers)
                if (const int l = LayerMask::NameToLayer(project, other); l >= 0)
                    physics.IgnoreLayerCollision(bodyLayer, l);
        }
        GameObject* root = world().CreateGameObject(gameObject()->name + " Ragdoll");
        ragdoll::BuiltRagdoll built = ragdoll::BuildHumanoid(*transform(), *root, bodyLayer, totalMass);
        _bodies = root;
        muscles = std::move(built.muscles);
        // _tracks runs parallel to `muscles`: index i means the same muscle in both, and parents
        // are stored as such indices. Anything that changes the size or order of one must change
        // the other.
        _tracks.assign(muscles.size(), Track{});
        for (std::size_t i = 0; i < muscles.size(); ++i)
            _tracks[i].parent = built.parents[i];
    }
    else
    {
        // Authored muscles: the parent is the muscle whose body the joint holds on to.
        _tracks.assign(muscles.size(), Track{});
        // If muscle 2 has a Joint whose connectedBody is muscle 1's body, _tracks[2].parent
        // becomes 1. The null test on the rigidbody keeps a joint with no connected body from
        // matching a muscle with no body. Without a match the parent keeps its Track default.
        for (std::size_t i = 0; i < muscles.size(); ++i)
            if (Joint* j = muscles[i].connection())
                for (std::size_t k = 0; k < muscles.size(); ++k)
                    if (k != i && muscles[k].rigidbody && muscles[k].rigidbody == j->connectedBody)
                        _tracks[i].parent = static_cast<int>(k);
    }
    ApplyMode();
}

// Brings the bodies back only if the mode wants them simulated; before Build there is nothing to
// show, and ApplyMode sets the activity then.
void ActiveRagdoll::OnEnable()
{
    if (_built && _bodies && BodiesInWorld()) _bodies->SetActive(true);
}

// Kinematic bodies that don't collide are still needed while the glide onto the animation runs,
// that is while _modeBlend is below 1.
bool ActiveRagdoll::BodiesInWorld() const
{
    return mode == RagdollMode::Active ||
           (mode == RagdollMode::Kinematic && (kinematicCollides || _modeBlend < 1.0f));
}

void ActiveRagdoll::OnDisable()
{
    // A hidden character takes its bodies out of the physics world with it.
    if (_bodies) _bodies->SetActive(false);
}

// Build sets _bodies only for a ragdoll it generated itself, so the bodies of authored muscles are
// not destroyed here.
void ActiveRagdoll::OnDestroy()
{
    if (_bodies) world().Destroy(_bodies.Get());
}

void ActiveRagdoll::SetMode(RagdollMode value)
{
    SetMode(value, blendTime);
}

// Both values must be stored before ApplyMode, which reads them. Before Build the call only
// records the mode, and Build applies it later.
void ActiveRagdoll::SetMode(RagdollMode value, float blendSeconds)
{
    mode = value;
    _blendSeconds = blendSeconds;
    ApplyMode();
}

// Compares `mode` with the mode last applied, so the bodies are reworked only on the first call or
// a real change. A repeat only clears the blend time and refreshes whether the bodies are active.
void ActiveRagdoll::ApplyMode()
{
    if (!_built) return;
    const RagdollMode from = _appliedMode;
    const bool first = !_modeApplied;
    if (!first && _appliedMode == mode) _blendSeconds = 0.0f;
    _modeApplied = true;
    _appliedMode = mode;
    // Must come before SetActive: it sets the _modeBlend that BodiesInWorld reads, and it poses
    // the bodies before they enter the world.
    if (first || from != mode) ApplyModeToBodies(from, first);
    if (_bodies) _bodies->SetActive(BodiesInWorld() && gameObject()->activeInHierarchy());
}

void ActiveRagdoll::ApplyModeToBodies(RagdollMode from, bool first)
{
    switch (mode)
    {
    // Bodies keep their last pose and settings; ApplyMode then deactivates their root, because
    // BodiesInWorld is false.
    case RagdollMode::Disabled:
        return;
    case RagdollMode::Kinematic:
        // Bodies glide from where the simulation left them onto the animation.
        for (std::size_t i = 0; i < muscles.size(); ++i)
            if (Transform* b = muscles[i].bone())
            {
                _tracks[i].fromPosition = b->position();
                _tracks[i].fromRotation = b->rotation();
            }
        // 1 means the glide is finished, 0 that it starts now. Going from Active with 0.5 seconds
        // gives 0; a zero, negative or NaN time gives 1, as the negated comparison also catches
        // NaN.
        _modeBlend = (first || from == RagdollMode::Disabled || !(_blendSeconds > 0.0f)) ? 1.0f : 0.0f;
        // After Disabled, or on the first call, the bodies hold no simulated pose worth gliding
        // from, so they go straight to their targets at rest.
        if (from == RagdollMode::Disabled || first) PlaceBodiesAtTargets(false);
        for (Muscle& m : muscles)
            if (m.rigidbody) m.rigidbody->isKinematic = true;
        return;
    case RagdollMode::Active:
        _modeBlend = 1.0f;
        // Coming out of animation, the bodies take over the bones' pose and their motion.
        if (from != RagdollMode::Active || first) PlaceBodiesAtTargets(!first);
        // A frozen ragdoll stays kinematic even in Active mode; Resurrect releases it.
        for (Muscle& m : muscles)
            if (m.rigidbody) m.rigidbody->isKinematic = _state == RagdollState::Frozen;
        return;
    }
}

// Snaps each bone to its target's pose. With velocity, the body carries on the target's linear
// motion; spin is cleared either way.
void ActiveRagdoll::PlaceBodiesAtTargets(bool withVelocity)
{
    for (std::size_t i = 0; i < muscles.size(); ++i)
    {
        Muscle& m = muscles[i];
        Transform* b = m.bone();
        // A bone that is its own target is already in place; its body's velocity is left alone
        // too.
        if (!b || !m.target || b == m.target.Get()) continue;
        b->SetPosition(m.target->position());
        b->SetRotation(m.target->rotation());
        if (m.rigidbody)
        {
            // Untracked (a ragdoll out of the world), a body moves as the character does.
            const glm::vec3 v = _tracks[i].tracked ? _tracks[i].targetVelocity : _carrierVelocity;
            m.rigidbody->velocity = withVelocity ? v : glm::vec3(0.0f);
            m.rigidbody->angularVelocity = glm::vec3(0.0f);
        }
    }
}

void ActiveRagdoll::Kill()
{
    Kill(stateSettings);
}

// The settings are stored even if the ragdoll is already dead, so a new deadMuscleWeight still
// takes effect. The state change and the notification happen only from Alive.
void ActiveRagdoll::Kill(const StateSettings& settings)
{
    stateSettings = settings;
    if (_state != RagdollState::Alive) return;
    _state = RagdollState::Dead;
    _pinBlend = 0.0f;
    _repinRate = 0.0f;
    // A zero, negative or non-finite duration skips the fade: with deadMuscleWeight 0.1, strength
    // is 0.1 at once.
    _killBlend = stateSettings.killDuration > 0.0f && std::isfinite(stateSettings.killDuration) ? 1.0f : 0.0f;
    _stillTime = 0.0f;
    Notify(RagdollState::Alive);
}

// Works only from Dead, so freezing a living ragdoll takes a Kill first, as SetState does.
void ActiveRagdoll::Freeze()
{
    if (_state != RagdollState::Dead) return;
    _state = RagdollState::Frozen;
    for (Muscle& m : muscles)
        if (m.rigidbody)
        {
            m.rigidbody->isKinematic = true;
            m.rigidbody->velocity = m.rigidbody->angularVelocity = glm::vec3(0.0f);
        }
    Notify(RagdollState::Dead);
}

void ActiveRagdoll::Resurrect()
{
    if (_state == RagdollState::Alive) return;
    const RagdollState from = _state;
    _state = RagdollState::Alive;
    _unpinned = false;
    _killBlend = 1.0f;
    // A repinTime of 2 gives a rate of 0.5 and a pin blend starting at 0; a zero or non-finite
    // time pins fully at once.
    _repinRate = repinTime > 0.0f && std::isfinite(repinTime) ? 1.0f / repinTime : 0.0f;
    _pinBlend = _repinRate > 0.0f ? 0.0f : 1.0f;
    // Only Active mode simulates the bodies. In the other modes they stay as they are, and a later
    // switch to Active clears the flag because the state is no longer Frozen.
    if (from == RagdollState::Frozen && mode == RagdollMode::Active)
        for (Muscle& m : muscles)
            if (m.rigidbody) m.rigidbody->isKinematic = false;
    Notify(from);
}

void ActiveRagdoll::SetState(RagdollState value)
{
    switch (value)
    {
    case RagdollState::Alive:
        Resurrect();
        return;
    case RagdollState::Dead:
        Kill();
        return;
    // From Alive, listeners are told twice, first of Dead and then of Frozen. From Dead, Kill only
    // stores the settings again and Freeze does the work.
    case RagdollState::Frozen:
        Kill();
        Freeze();
        return;
    }
}

void ActiveRagdoll::Unpin()
{
    // A puppet that lets go must fall, whatever it was doing.
    if (mode != RagdollMode::Active) SetMode(RagdollMode::Active);
    // The mode switch above applies even to a dead ragdoll, but only a living, still pinned one
    // lets go, so repeated calls notify listeners once.
    if (_state != RagdollState::Alive || _unpinned) return;
    _unpinned = true;
    _pinBlend = 0.0f;
    _repinRate = 0.0f;
    std::vector<Ref<PuppetBehaviour>> listeners = _behaviours;
    for (const auto& b : listeners)
        if (b) b->OnRagdollUnpinned();
}

// Refused unless Alive. A timed repin keeps the current _pinBlend and sets only the rate, 4 for
// 0.25 seconds; any other time, infinity and NaN included, pins fully now.
bool ActiveRagdoll::Repin(float seconds)
{
    if (_state != RagdollState::Alive) return false;
    _unpinned = false;
    if (seconds > 0.0f && std::isfinite(seconds))
        _repinRate = 1.0f / seconds;
    else
    {
        _repinRate = 0.0f;
        _pinBlend = 1.0f;
    }
    return true;
}

// Called last in each transition, so listeners see finished state. _state is read afresh for each
// listener: if one changes it, those after it get the newer state with the old `from`.
void ActiveRagdoll::Notify(RagdollState from)
{
    // Copies: a behaviour's reaction may add or drop listeners.
    std::vector<Ref<PuppetBehaviour>> listeners = _behaviours;
    for (const auto& b : listeners)
        if (b) b->OnRagdollChanged(from, _state);
}

void ActiveRagdoll::Register(TypeRegistry& r)
{
    r.Enum<RagdollMode>("RagdollMode", {{"Active", 0}, {"Kinematic", 1}, {"Disabled", 2}});
    r.Enum<RagdollState>("RagdollState", {{"Alive", 0}, {"Dead", 1}, {"Frozen", 2}});
    r.Record<StateSettings>("StateSettings")
        .Field("killDuration", &StateSettings::killDuration)
        .Field("deadMuscleWeight", &StateSettings::deadMuscleWeight)
        .Field("enableFreezing", &StateSettings::enableFreezing)
        .Field("maxFreezeVelocity", &StateSettings::maxFreezeVelocity)
        .Field("freezeDelay", &StateSettings::freezeDelay);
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
    // The string names are what the registry knows these members by, so they must stay stable even
    // if a member is renamed. Kill and SetMode are overloaded, and the casts pick the versions
    // that use the component's own stateSettings and blendTime.
    r.Component<ActiveRagdoll>("ActiveRagdoll")
        .Field("mode", &ActiveRagdoll::mode)
        .Field("pinWeight", &ActiveRagdoll::pinWeight)
        .Field("muscleWeight", &ActiveRagdoll::muscleWeight)
        .Field("mappingWeight", &ActiveRagdoll::mappingWeight)
        .Field("unpinnedMuscleWeight", &ActiveRagdoll::unpinnedMuscleWeight)
        .Field("repinTime", &ActiveRagdoll::repinTime)
        .Field("blendTime", &ActiveRagdoll::blendTime)
        .Field("stateSettings", &ActiveRagdoll::stateSettings)
        .Field("totalMass", &ActiveRagdoll::totalMass)
        .Field("kinematicCollides", &ActiveRagdoll::kinematicCollides)
        .Field("layer", &ActiveRagdoll::layer)
        .Field("ignoreLayers", &ActiveRagdoll::ignoreLayers)
        .Field("muscles", &ActiveRagdoll::muscles)
        .Op("Kill", static_cast<void (ActiveRagdoll::*)()>(&ActiveRagdoll::Kill))
        .Op("Resurrect", &ActiveRagdoll::Resurrect)
        .Op("Freeze", &ActiveRagdoll::Freeze)
        .Op("SetState", &ActiveRagdoll::SetState)
        .Op("Unpin", &ActiveRagdoll::Unpin)
        .Op("SetMode", static_cast<void (ActiveRagdoll::*)(RagdollMode)>(&ActiveRagdoll::SetMode))
        .Op("SetPinWeight", &ActiveRagdoll::SetPinWeight)
        .Op("SetMuscleWeight", &ActiveRagdoll::SetMuscleWeight)
        .Op("SetMappingWeight", &ActiveRagdoll::SetMappingWeight);
}
} // namespace engine
