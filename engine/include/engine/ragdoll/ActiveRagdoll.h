// Active ragdoll: physical bodies (muscles) joined like a skeleton that follow the animated bones while
// alive and pinned, and fall as a ragdoll when unpinned or dead; the drawn bones follow the bodies.
// Includes the puppet behaviour that loses balance and gets up.
#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace engine
{
class TypeRegistry;
class Rigidbody;
class Joint;

enum class RagdollMode
{
    Active,    // bodies simulated: driven toward the targets by pins and muscles, bones follow them
    Kinematic, // bodies copy the targets exactly (kinematic), no simulation
    Disabled,  // bodies out of the physics world; the animated bones are left alone
};

enum class RagdollState
{
    Alive,  // muscles at full strength; pinned unless unpinned
    Dead,   // no pins, muscles faded to the dead weight over the kill duration
    Frozen, // dead and at rest: bodies held still (kinematic) where they lie
};

/// What a kill does; the first member is its duration.
struct StateSettings
{
    /// Seconds over which the muscles fade to deadMuscleWeight (0 = at once).
    float killDuration = 1.0f;
    /// Muscle strength left in a dead body, 0..1.
    float deadMuscleWeight = 0.01f;
    /// A dead ragdoll whose bodies all stay within maxFreezeVelocity * freezeDelay metres of where they
    /// lay for freezeDelay seconds freezes (a slow creep counts as rest).
    bool enableFreezing = true;
    float maxFreezeVelocity = 0.05f;
    float freezeDelay = 1.0f;
};

/// Per-muscle factors, each 0..1 (values outside are clamped where used).
struct MuscleProps
{
    /// How strongly the body's position is pinned to its target.
    float pinWeight = 1.0f;
    /// How strongly the muscle turns its body toward the target's rotation.
    float muscleWeight = 1.0f;
    /// How much of the body's pose is copied onto the drawn bone while active.
    float mappingWeight = 1.0f;
    /// Mapping copies the position too (else only the rotation).
    bool mapPosition = true;
};

struct Muscle
{
    std::string name;
    /// The animated bone this muscle follows (drawn; scaled to 0.01 it hides a broken limb).
    Ref<Transform> target;
    /// The physical transform: the body's own object (not a child of the character).
    Ref<Transform> joint;
    /// The body; built with the ragdoll, or authored in content.
    Ref<Rigidbody> rigidbody;
    MuscleProps props;
    /// Metres per second of the body, as of the last fixed step it was in the world (run time).
    glm::vec3 velocity{0.0f};

    /// The physical transform: `joint`, else the rigidbody's transform.
    Transform* bone() const;
    /// The joint holding this body to its parent muscle's body; null for the root (pelvis).
    Joint* connection() const;
};

class PuppetBehaviour;

/// Builds the bodies at Awake (from the humanoid bones under its object when `muscles` is empty),
/// drives them in FixedUpdate before the physics step and maps them onto the drawn bones in
/// LateUpdate, after the animation. Humanoid muscle order: 0 Pelvis, 1-3 left upper leg, lower leg,
/// foot, 4-6 the right leg, 7 Spine (carries the chest), 8-10 left upper arm, lower arm, hand,
/// 11-13 the right arm, 14 Head.
class ActiveRagdoll : public Component
{
  public:
    static void Register(TypeRegistry& r);

    RagdollMode mode = RagdollMode::Active;
    /// Master weights 0..1, multiplied with each muscle's props.
    float pinWeight = 1.0f;
    float muscleWeight = 1.0f;
    float mappingWeight = 1.0f;
    /// Muscle strength while alive but unpinned (a puppet that lost its balance).
    float unpinnedMuscleWeight = 0.3f;
    /// Seconds the pins take to blend back in after Resurrect.
    float repinTime = 0.5f;
    /// Seconds a switch between kinematic and active takes to blend the drawn pose (0 = at once).
    float blendTime = 0.1f;
    StateSettings stateSettings;
    /// Kilograms of the whole humanoid, shared out over the bodies by a fixed table.
    float totalMass = 70.0f;
    /// While kinematic, the bodies stay in the physics world as moving colliders (dynamic bodies
    /// bounce off the animated limbs). Off, a kinematic ragdoll takes its bodies out of the world
    /// once it has blended onto the animation, still placing them on it, until it turns active:
    /// what a crowd of characters that only tumble when hit wants.
    bool kinematicCollides = true;
    /// Layer of the bodies (project.json name). The bodies never collide with each other, with the
    /// character's own layer, nor with `ignoreLayers`, so they do not fight the character's collider.
    std::string layer = "Ragdoll";
    std::vector<std::string> ignoreLayers{"Player", "Enemy", "Trigger", "Collectible", "UI"};
    std::vector<Muscle> muscles;

    RagdollState state() const { return _state; }
    /// 0 while unpinned or dead, rising to 1 while pins blend back in.
    float pinBlend() const { return _pinBlend; }
    /// Muscle strength factor of the life state: 1 alive, fading to the dead weight after a kill.
    float muscleStrength() const;
    /// Whether the ragdoll holds its pins (alive and not unpinned).
    bool pinned() const { return _state == RagdollState::Alive && !_unpinned; }

    /// Dies with `stateSettings`: pins off, muscles fade out over its kill duration. The mode is
    /// left as it is (a kinematic body stays kinematic).
    void Kill();
    /// Dies with these settings (they become the ragdoll's `stateSettings`).
    void Kill(const StateSettings& settings);
    /// Back to life from dead or frozen; pins blend in over repinTime and puppet behaviours get up.
    void Resurrect();
    /// Holds a dead body still where it lies (no effect while alive).
    void Freeze();
    /// Alive (resurrects, pins at once when repinTime is 0), Dead (kills) or Frozen (kills and freezes).
    void SetState(RagdollState value);
    /// Lets go of the pins, switching a kinematic or disabled ragdoll to active so that it falls.
    void Unpin();
    /// Pins back in over `seconds` (0 = at once); false when dead.
    bool Repin(float seconds);
    void SetMode(RagdollMode value);
    /// Switches mode; a switch from active to kinematic glides the bodies onto the animation over
    /// `blendSeconds` instead of blendTime.
    void SetMode(RagdollMode value, float blendSeconds);
    /// Stored clamped to 0..1.
    void SetPinWeight(float weight);
    void SetMuscleWeight(float weight);
    void SetMappingWeight(float weight);
    /// The muscle of that name, or null.
    Muscle* GetMuscle(const std::string& name);
    /// The ragdoll's object holding the bodies (created at Awake), or null.
    GameObject* bodiesRoot() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;

  private:
    friend class PuppetBehaviour;
    /// Run-time state kept beside each muscle.
    struct Track
    {
        int parent = -1;
        glm::vec3 lastTarget{0.0f}; // target position at the previous fixed step
        glm::vec3 targetVelocity{0.0f};
        glm::vec3 fromPosition{0.0f}; // pose the kinematic blend starts from
        glm::quat fromRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 restPosition{0.0f};     // where the body lay when the dead ragdoll last seemed still
        glm::vec3 animatedPosition{0.0f}; // the target's local pose before mapping moved it
        glm::quat animatedRotation{1.0f, 0.0f, 0.0f, 0.0f};
        bool tracked = false;
    };
    void Build();
    void Notify(RagdollState from);
    void ApplyMode();
    void ApplyModeToBodies(RagdollMode from, bool first);
    /// Whether the mode keeps the bodies in the physics world now.
    bool BodiesInWorld() const;
    void PlaceBodiesAtTargets(bool withVelocity);
    /// Each target's velocity since the last step; `carrierOnly` tracks the character's object alone.
    void TrackTargets(float dt, bool carrierOnly);
    void DriveMuscles(float dt);
    void FollowTargetsKinematically();
    void UpdateFreezing(float dt);
    void RestoreTargets();
    void MapBones();
    bool Connected(std::size_t index) const;
    RagdollState _state = RagdollState::Alive;
    bool _unpinned = false;
    bool _built = false;
    float _pinBlend = 1.0f;
    float _repinRate = 0.0f;    // pin blend per second while it rises
    float _killBlend = 1.0f;    // 1 alive, falls to 0 over the kill duration
    float _modeBlend = 1.0f;    // 0..1 through a kinematic/active switch
    float _blendSeconds = 0.0f; // length of the switch under way
    float _stillTime = 0.0f;    // seconds every body of a dead ragdoll has stayed put (0: not watching)
    RagdollMode _appliedMode = RagdollMode::Disabled;
    bool _modeApplied = false;
    bool _mapped = false; // the drawn bones hold the bodies' pose instead of the animation's
    glm::vec3 _carrierLast{0.0f};     // the character's position at the previous step, out of the world
    glm::vec3 _carrierVelocity{0.0f}; // and its velocity since, which untracked bodies take on
    bool _carrierTracked = false;
    Ref<GameObject> _bodies;
    std::vector<Track> _tracks;
    std::vector<Ref<PuppetBehaviour>> _behaviours;
};
} // namespace engine

// The puppet behaviour, for code that names either.
#include "engine/ragdoll/PuppetBehaviour.h"
