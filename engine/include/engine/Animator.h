// Animation controller: parameters, layers of states with lengths, transitions and timed events that
// call bound operations on the animator's object. Controllers are shared assets authored in content.
#pragma once
#include "engine/Component.h"
#include "engine/ComponentList.h"
#include "engine/Ref.h"
#include "engine/Systems.h"
#include "engine/tween/Ease.h"
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class TypeRegistry;
class Transform;
struct AnimationClip;

/// A bone's offset from its rest pose: a rotation applied after the rest rotation and metres added to the
/// rest position.
struct BonePose
{
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 position{0.0f};
};

enum class AnimParamType
{
    Float,
    Int,
    Bool,
    Trigger
};

struct AnimParameter
{
    std::string name;
    AnimParamType type = AnimParamType::Trigger;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class ConditionMode
{
    If,    // bool or trigger set
    IfNot, // bool clear
    Greater,
    Less,
    Equals,
    NotEqual
};

struct AnimCondition
{
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;
};

struct AnimTransition
{
    std::string to;
    std::vector<AnimCondition> conditions;
    /// With an exit time the transition waits until the state has played that fraction of its length.
    bool hasExitTime = false;
    /// Normalised time (loops included: 2 = after the second cycle of a looping state).
    float exitTime = 1.0f;
    /// Seconds the change is reported as a crossfade by IsInTransition; the new state plays at once.
    float duration = 0.0f;
};

/// An event at `time` seconds into the state calls operation `function` with the given argument.
struct AnimEvent
{
    float time = 0.0f;
    std::string function;
    std::string stringParameter;
    float floatParameter = 0.0f;
    int intParameter = 0;
    /// Which parameter the receiving operation takes: "none", "int", "float", "bool" (intParameter != 0) or
    /// "string".
    std::string argument = "none";
};

/// A key of a curve: `value` at `time` seconds into the state; `ease` shapes the way to the next key.
struct AnimKey
{
    float time = 0.0f;
    float value = 0.0f;
    Ease ease = Ease::InOutSine;
};

/// A property of the animator's own object driven over a state's time, keys in time order. Properties:
/// "alpha" (its CanvasGroup's alpha, else its Image's or Text's colour alpha), "scale" (local x and y
/// scale, times the scale it had when first driven), "scaleX", "scaleY", "x" and "y" (offsets from its
/// first driven position: the UIRect's anchored position, else the local position) and "rotation" (local
/// z angle in degrees). Before the first key the first value holds, after the last the last.
struct AnimCurve
{
    std::string property;
    std::vector<AnimKey> keys;
};

/// The curve's value at `time` seconds.
float EvaluateCurve(const std::vector<AnimKey>& keys, float time);
/// True for a property name a curve can drive.
bool IsAnimCurveProperty(std::string_view name);

struct AnimState
{
    std::string name;
    /// Clip length in seconds at speed 1.
    float length = 1.0f;
    float speed = 1.0f;
    bool loop = false;
    /// Root motion: velocity in metres per second of state time, in the object's local space; moves the
    /// transform while the state plays when the animator's applyRootMotion is on.
    glm::vec3 rootMotion{0.0f};
    std::vector<AnimEvent> events;
    std::vector<AnimTransition> transitions;
    /// Properties the state drives while it plays (in clip seconds; an override's length stretches them).
    std::vector<AnimCurve> curves;
    /// Bone motion the state plays. With a clip the state takes the clip's length (its own `length` is
    /// not used), and its own events, in seconds of the clip, fire together with the clip's.
    std::shared_ptr<AnimationClip> clip;
    /// A float parameter multiplying the state's speed (negative counts as 0), say the ground speed over
    /// the speed a run clip was keyed for, so the feet keep pace; empty for none.
    std::string speedParameter;
};

/// How a layer's pose meets the layers below it: Override moves the bones its clips key toward the
/// layer's pose by its weight (bones it does not key are left to the layers below); Additive adds its
/// offsets from the rest pose, scaled by the weight, on top.
enum class AnimLayerBlending
{
    Override,
    Additive,
};

struct AnimLayer
{
    std::string name = "Base Layer";
    float defaultWeight = 1.0f;
    std::string defaultState;
    std::vector<AnimState> states;
    /// Transitions taken from whatever state plays. One that leads to the state already playing is taken
    /// only when a trigger of it is set (a fresh trigger restarts the state; a bool that merely holds
    /// does not restart it every frame).
    std::vector<AnimTransition> anyState;
    AnimLayerBlending blending = AnimLayerBlending::Override;
};

struct AnimatorController
{
    std::vector<AnimParameter> parameters;
    std::vector<AnimLayer> layers;
    /// The first name that resolves to nothing (a condition's parameter, a transition's or a layer's
    /// default state), as a content fault; empty when every name resolves. Loading refuses such a
    /// controller, since the animator would otherwise wait for ever on a parameter nobody sets.
    std::string UnresolvedName() const;
};

/// Replaces the clip of a state (by state name, in every layer) for one character variant. A negative
/// length or speed keeps the controller's; without replaceEvents the events keep their place in the clip
/// (their times scale with the new length).
struct AnimClipOverride
{
    std::string state;
    /// Bone motion played instead of the state's clip (its length comes with it); null keeps the clip.
    std::shared_ptr<AnimationClip> clip;
    float length = -1.0f;
    float speed = -1.0f;
    bool replaceEvents = false;
    std::vector<AnimEvent> events;
};

/// A shared set of clip overrides (asset "type": "AnimatorOverride").
struct AnimatorOverride
{
    std::vector<AnimClipOverride> clips;
};

/// What a layer plays now.
struct AnimatorStateInfo
{
    std::string name;
    /// Fraction of the clip played; a looping state adds one per completed cycle.
    float normalizedTime = 0.0f;
    /// Clip length in seconds after overrides, at speed 1.
    float length = 0.0f;
    float speed = 1.0f;
    bool loop = false;
};

enum class AnimatorUpdateMode
{
    Normal,       // scaled time
    UnscaledTime, // keeps playing while the game is paused
};

enum class AnimatorCullingMode
{
    AlwaysAnimate,        // the bones are posed every frame
    CullUpdateTransforms, // out of the main camera's view the bones hold; states, events and curves go on
};

/// Every layer runs and fires its events whatever its weight: the weight only says how much of the pose a
/// layer contributes (and scales its root motion), so a layer faded to 0 keeps its timeline and callbacks.
/// A disabled animator (or one on an inactive object) neither advances nor fires events.
class Animator : public Component
{
  public:
    static void Register(TypeRegistry& r);

    std::shared_ptr<AnimatorController> controller;
    /// Clip overrides applied when the animator (re)starts: the asset's first, then the inline list.
    std::shared_ptr<AnimatorOverride> overrideController;
    std::vector<AnimClipOverride> overrides;
    float speed = 1.0f;
    /// Moves the transform by the playing states' rootMotion velocities.
    bool applyRootMotion = false;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;
    /// The sphere judged against the view when culling: its centre in the object's own space and its
    /// radius in metres. Wide enough to hold the character and the shadow it casts into view.
    glm::vec3 cullingCenter{0.0f, 1.0f, 0.0f};
    float cullingRadius = 2.5f;

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    void SetFloat(const std::string& name, float value);
    void SetInteger(const std::string& name, int value);
    bool GetBool(const std::string& name) const;
    float GetFloat(const std::string& name) const;
    int GetInteger(const std::string& name) const;
    /// Jumps to a state by name at once.
    void Play(const std::string& state, int layer = 0, float normalizedTime = 0.0f);
    /// Starts a state and blends its pose in over `seconds` from the pose playing now.
    void CrossFade(const std::string& state, float seconds, int layer = 0);
    /// Plays `clip` in the state named `state` (in every layer) from now on, say one of a zombie's walk
    /// variants; the state's own events keep their place in it. Null restores the authored clip. A
    /// state playing it now continues at the same fraction of its length.
    void OverrideClip(const std::string& state, std::shared_ptr<AnimationClip> clip);
    /// The bone a curve named `name` drives (bound when the animator starts), or null.
    Transform* BoundBone(const std::string& name) const;
    /// Bindable form of Play: the state of layer 0, from its start.
    void PlayState(const std::string& state) { Play(state, 0, 0.0f); }
    const std::string& CurrentStateName(int layer = 0) const;
    /// Seconds played in the current state of a layer.
    float CurrentStateTime(int layer = 0) const;
    bool IsInState(const std::string& state, int layer = 0) const;
    /// Name, progress and clip facts of a layer's state (an empty name when the layer plays nothing).
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    /// True during a transition's crossfade duration after it was taken.
    bool IsInTransition(int layer = 0) const;
    /// Weight clamped to 0..1; events of every layer fire whatever the weight.
    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;
    int layerCount() const { return static_cast<int>(_layers.size()); }
    /// Re-reads the controller and overrides: parameters and states back to their defaults.
    void Rebind() { Reset(); }

    /// Advances by `seconds` of animation time (the system calls it once per frame with speed applied).
    /// Negative time does not play backwards: it is ignored. Without `pose` the bones keep the pose
    /// they have (a culled character); the states, events and curves advance all the same.
    void Advance(float seconds, bool pose = true);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    struct LayerState
    {
        int state = -1;
        float time = 0.0f;
        int loops = 0; // completed cycles of a looping state
        float weight = 1.0f;
        float transitionLeft = 0.0f;
        bool entered = false; // events at time 0 fire on the first advance after entering
        // The state blending out during a crossfade (pose only: its events no longer fire).
        int fromState = -1;
        float fromTime = 0.0f;
        float fadeDuration = 0.0f;
    };
    struct Param
    {
        std::string name;
        AnimParamType type;
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    /// A bone of a clip's samples with the animator's bone it drives, found once when the clip is bound.
    struct ClipBone
    {
        uint16_t bone;   // in _bones
        uint16_t sample; // in the clip's baked bones
        uint8_t keyed;
    };
    /// A state after overrides.
    struct Clip
    {
        float length = 1.0f;
        float speed = 1.0f;
        std::vector<AnimEvent> events;
        /// The events' times in their order, kept beside them by BindClip: a frame scans these and touches
        /// an event only when it fires.
        std::vector<float> eventTimes;
        std::shared_ptr<AnimationClip> motion;
        std::vector<ClipBone> bones;
        const Param* speedParam = nullptr;
    };
    /// A bone the clips drive and its rest pose, taken the first time it is bound, so rebinding a posed
    /// character does not drift.
    struct Bone
    {
        std::string name;
        Ref<Transform> transform;
        glm::vec3 restPosition{0.0f};
        glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    void Reset();
    Clip MakeClip(const AnimState& state, std::shared_ptr<AnimationClip> motion) const;
    void SetMotion(Clip& clip, const AnimState& state, std::shared_ptr<AnimationClip> motion);
    /// Finds the bones of a clip's samples (string look-ups happen here, never per frame) and notes its
    /// event times.
    void BindClip(Clip& clip);
    int BindBone(const std::string& name);
    float ClipSpeed(const Clip& clip) const;
    /// Samples one clip at a state time into `out` and marks the bones it keys in `mask`.
    void SampleMotion(const Clip& clip, float stateTime, BonePose* out, uint8_t* mask);
    /// Blends every layer's clips and writes the bones.
    void SamplePose();
    /// The parameters of a list's conditions in order (null where a name resolves to nothing).
    std::vector<Param*> ResolveConditions(const std::vector<AnimTransition>& list);
    static bool Holds(const AnimCondition& c, const Param* p);
    bool TryTransitions(int layer, const std::vector<AnimTransition>& list, const std::vector<Param*>& params,
                        bool exitPhase);
    void Enter(int layer, int state, float time);
    void ApplyOverrides(const std::vector<AnimClipOverride>& list);
    bool FireEvents(std::size_t layer, float from, float to, bool includeFrom);
    bool AdvanceLayer(std::size_t layer, float seconds);
    /// Writes the curves of every layer's state at its current time.
    void SampleCurves();
    /// The pose curves are relative to, taken when a curve first drives the object.
    struct RestPose
    {
        bool taken = false;
        glm::vec3 scale{1.0f};
        glm::vec2 anchored{0.0f};
        glm::vec3 position{0.0f};
    };
    RestPose _rest;
    int FindState(int layer, const std::string& name) const;
    const Clip& ClipOf(std::size_t layer, int state) const
    {
        return _clips[layer][static_cast<std::size_t>(state)];
    }

    /// The parameter named `name`, or null. A handful per controller: a scan of one array beats a tree.
    Param* FindParam(std::string_view name);
    const Param* FindParam(std::string_view name) const
    {
        return const_cast<Animator*>(this)->FindParam(name);
    }
    // Made at reset and never resized until the next, so pointers into it hold (speed and conditions).
    std::vector<Param> _params;
    std::vector<LayerState> _layers;
    std::vector<std::vector<Clip>> _clips; // per layer, per state
    // Per layer: the any-state transitions' condition parameters, then each state's, found at reset so a
    // frame does no look-up by name.
    std::vector<std::vector<std::vector<Param*>>> _conditionParams;
    uint32_t _generation = 0; // bumped on every state entry and reset
    std::vector<Bone> _bones;
    // Scratch poses of SamplePose, one entry per bone, kept to spare allocations.
    std::vector<BonePose> _pose, _layerPose, _fromPose;
    std::vector<uint8_t> _layerMask, _fromMask;
    std::vector<float> _boneWeight; // share of the layer's weight each bone takes during a cross-fade
};

/// Advances every enabled animator after Update, the timed sequences and the tweens, so LateUpdate
/// sees this frame's pose.
class AnimatorSystem final : public System
{
  public:
    static constexpr SystemRanks kRanks{.afterUpdate = 30};

    explicit AnimatorSystem(World& world) : _world(world) {}
    void AfterUpdate() override;
    ComponentList<Animator>& animators() { return _animators; }
    /// Animators that posed their bones in the last frame (the others were culled out of view).
    int posedCount() const { return _posed; }

  private:
    World& _world;
    ComponentList<Animator> _animators;
    int _posed = 0;
};
} // namespace engine
