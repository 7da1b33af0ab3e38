// Animation controller: parameters, layers of states with lengths, transitions and timed events that
// call bound operations on the animator's object. Controllers are shared assets authored in content.
#pragma once
#include "engine/Component.h"
#include "engine/ComponentList.h"
#include "engine/Systems.h"
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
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
    float exitTime = 1.0f;
};

/// An event at `time` seconds into the state calls operation `function` with the given argument.
struct AnimEvent
{
    float time = 0.0f;
    std::string function;
    std::string stringParameter;
    float floatParameter = 0.0f;
    int intParameter = 0;
    /// Which parameter the receiving operation takes: "none", "int", "float", "bool" (intParameter != 0) or "string".
    std::string argument = "none";
};

struct AnimState
{
    std::string name;
    /// Clip length in seconds at speed 1.
    float length = 1.0f;
    float speed = 1.0f;
    bool loop = false;
    std::vector<AnimEvent> events;
    std::vector<AnimTransition> transitions;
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
};

enum class AnimatorUpdateMode
{
    Normal,       // scaled time
    UnscaledTime, // keeps playing while the game is paused
};

class Animator : public Component
{
public:
    std::shared_ptr<AnimatorController> controller;
    float speed = 1.0f;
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
    const std::string& CurrentStateName(int layer = 0) const;
    /// Seconds played in the current state of a layer.
    float CurrentStateTime(int layer = 0) const;
    bool IsInState(const std::string& state, int layer = 0) const;
    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;
    int layerCount() const { return static_cast<int>(_layers.size()); }

    /// Advances by `seconds` of animation time (the system calls it once per frame).
    void Advance(float seconds);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct LayerState
    {
        int state = -1;
        float time = 0.0f;
        float weight = 1.0f;
        bool entered = false; // events at time 0 fire on the first advance after entering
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
    void FireEvents(const AnimState& s, float from, float to, bool includeFrom);
    int FindState(int layer, const std::string& name) const;

    std::map<std::string, Param, std::less<>> _params;
    std::vector<LayerState> _layers;
};

/// Advances every enabled animator in the frame's animation phase.
class AnimatorSystem final : public System
{
public:
    explicit AnimatorSystem(World& world) : _world(world) {}
    void Animation() override;
    ComponentList<Animator>& animators() { return _animators; }

private:
    World& _world;
    ComponentList<Animator> _animators;
};
} // namespace engine
