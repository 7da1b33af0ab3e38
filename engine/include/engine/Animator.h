// Animation controller: parameters, layers of states with lengths, transitions and timed events that
// call bound operations on the animator's object. Controllers are shared assets authored in content.
#pragma once
#include "engine/Component.h"
#include "engine/ComponentList.h"
#include "engine/Systems.h"
#include "engine/tween/Ease.h"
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
};

struct AnimLayer
{
    std::string name = "Base Layer";
    float defaultWeight = 1.0f;
    std::string defaultState;
    std::vector<AnimState> states;
    /// Transitions taken from whatever state plays.
    std::vector<AnimTransition> anyState;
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
    /// Puts a clip into the slot `clip.state` now, keeping parameters and the playing state; it is also
    /// kept in `overrides`, so a later Rebind plays it too.
    void OverrideClip(const AnimClipOverride& clip);

    /// Advances by `seconds` of animation time (the system calls it once per frame with speed applied).
    /// Negative time does not play backwards: it is ignored.
    void Advance(float seconds);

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
    };
    /// A state after overrides.
    struct Clip
    {
        float length = 1.0f;
        float speed = 1.0f;
        std::vector<AnimEvent> events;
    };
    struct Param
    {
        AnimParamType type;
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    void Reset();
    bool Holds(const AnimCondition& c) const;
    bool TryTransitions(int layer, const std::vector<AnimTransition>& list, bool exitPhase);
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

    std::map<std::string, Param, std::less<>> _params;
    std::vector<LayerState> _layers;
    std::vector<std::vector<Clip>> _clips; // per layer, per state
    uint32_t _generation = 0;              // bumped on every state entry and reset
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

  private:
    World& _world;
    ComponentList<Animator> _animators;
};
} // namespace engine
