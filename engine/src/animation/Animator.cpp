// Animator state machine: transitions by conditions or exit time, events fired as time crosses them.
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include <cmath>

namespace engine
{
namespace
{
const std::string g_none;
}

void Animator::Awake() { Reset(); }

void Animator::OnEnable()
{
    // Re-enabling plays from the default states again, as overlays such as the fade expect.
    Reset();
    world().GetSystem<AnimatorSystem>().animators().Add(this);
}

void Animator::OnDisable()
{
    if (auto* system = world().FindSystem<AnimatorSystem>()) system->animators().Remove(this);
}

void Animator::Reset()
{
    _params.clear();
    _layers.clear();
    if (!controller) return;
    for (const auto& p : controller->parameters)
        _params[p.name] = Param{p.type, p.defaultFloat, p.defaultInt, p.defaultBool};
    for (std::size_t l = 0; l < controller->layers.size(); ++l)
    {
        const AnimLayer& layer = controller->layers[l];
        _layers.push_back({});
        _layers.back().weight = l == 0 ? 1.0f : layer.defaultWeight;
        int state = FindState(static_cast<int>(l), layer.defaultState);
        if (state < 0 && !layer.states.empty()) state = 0;
        if (state >= 0) Enter(static_cast<int>(l), state, 0.0f);
    }
}

int Animator::FindState(int layer, const std::string& name) const
{
    if (!controller || layer < 0 || layer >= static_cast<int>(controller->layers.size())) return -1;
    const auto& states = controller->layers[static_cast<std::size_t>(layer)].states;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

void Animator::Enter(int layer, int state, float time)
{
    LayerState& ls = _layers[static_cast<std::size_t>(layer)];
    ls.state = state;
    ls.time = time;
    ls.entered = true;
}

void Animator::SetTrigger(const std::string& name)
{
    if (auto it = _params.find(name); it != _params.end()) it->second.b = true;
}
void Animator::ResetTrigger(const std::string& name)
{
    if (auto it = _params.find(name); it != _params.end()) it->second.b = false;
}
void Animator::SetBool(const std::string& name, bool value)
{
    if (auto it = _params.find(name); it != _params.end()) it->second.b = value;
}
void Animator::SetFloat(const std::string& name, float value)
{
    if (auto it = _params.find(name); it != _params.end()) it->second.f = value;
}
void Animator::SetInteger(const std::string& name, int value)
{
    if (auto it = _params.find(name); it != _params.end()) it->second.i = value;
}
bool Animator::GetBool(const std::string& name) const
{
    auto it = _params.find(name);
    return it != _params.end() && it->second.b;
}
float Animator::GetFloat(const std::string& name) const
{
    auto it = _params.find(name);
    return it == _params.end() ? 0.0f : it->second.f;
}
int Animator::GetInteger(const std::string& name) const
{
    auto it = _params.find(name);
    return it == _params.end() ? 0 : it->second.i;
}

void Animator::Play(const std::string& state, int layer, float normalizedTime)
{
    const int s = FindState(layer, state);
    if (s < 0) return;
    const float length = controller->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(s)].length;
    Enter(layer, s, normalizedTime * length);
}

const std::string& Animator::CurrentStateName(int layer) const
{
    if (layer < 0 || layer >= static_cast<int>(_layers.size()) || _layers[static_cast<std::size_t>(layer)].state < 0)
        return g_none;
    const auto& ls = _layers[static_cast<std::size_t>(layer)];
    return controller->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(ls.state)].name;
}

float Animator::CurrentStateTime(int layer) const
{
    return layer >= 0 && layer < static_cast<int>(_layers.size()) ? _layers[static_cast<std::size_t>(layer)].time : 0.0f;
}

bool Animator::IsInState(const std::string& state, int layer) const { return CurrentStateName(layer) == state; }

void Animator::SetLayerWeight(int layer, float weight)
{
    if (layer >= 0 && layer < static_cast<int>(_layers.size())) _layers[static_cast<std::size_t>(layer)].weight = weight;
}
float Animator::GetLayerWeight(int layer) const
{
    return layer >= 0 && layer < static_cast<int>(_layers.size()) ? _layers[static_cast<std::size_t>(layer)].weight : 0.0f;
}

bool Animator::Holds(const AnimCondition& c) const
{
    auto it = _params.find(c.parameter);
    if (it == _params.end()) return false;
    const Param& p = it->second;
    const float v = p.type == AnimParamType::Float ? p.f : static_cast<float>(p.i);
    switch (c.mode)
    {
    case ConditionMode::If:
        return p.b;
    case ConditionMode::IfNot:
        return !p.b;
    case ConditionMode::Greater:
        return v > c.threshold;
    case ConditionMode::Less:
        return v < c.threshold;
    case ConditionMode::Equals:
        return v == c.threshold;
    case ConditionMode::NotEqual:
        return v != c.threshold;
    }
    return false;
}

bool Animator::TryTransitions(int layer, const std::vector<AnimTransition>& list, bool exitPhase)
{
    const LayerState& ls = _layers[static_cast<std::size_t>(layer)];
    const AnimState& current = controller->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(ls.state)];
    for (const AnimTransition& t : list)
    {
        if (t.hasExitTime)
        {
            if (!exitPhase) continue;
            const float played = current.length > 0.0f ? ls.time / current.length : 1.0f;
            if (played + 1e-5f < t.exitTime) continue;
        }
        if (t.conditions.empty() && !t.hasExitTime) continue; // would fire every frame
        bool ok = true;
        for (const auto& c : t.conditions) ok = ok && Holds(c);
        if (!ok) continue;
        const int target = FindState(layer, t.to);
        if (target < 0) continue;
        for (const auto& c : t.conditions)
            if (auto it = _params.find(c.parameter); it != _params.end() && it->second.type == AnimParamType::Trigger)
                it->second.b = false; // a trigger is used up by the transition it fires
        Enter(layer, target, 0.0f);
        return true;
    }
    return false;
}

void Animator::FireEvents(const AnimState& s, float from, float to, bool includeFrom)
{
    for (const AnimEvent& e : s.events)
    {
        // The tolerance matches the exit-time check, so an event at the clip's end fires before it exits.
        const bool crossed = (includeFrom ? e.time >= from - 1e-5f : e.time > from + 1e-5f) && e.time <= to + 1e-5f;
        if (!crossed) continue;
        OpArg arg;
        if (e.argument == "int") arg = {ArgKind::Int, e.intParameter, 0.0f, false, {}};
        else if (e.argument == "float") arg = {ArgKind::Float, 0, e.floatParameter, false, {}};
        else if (e.argument == "bool") arg = {ArgKind::Bool, 0, 0.0f, e.intParameter != 0, {}};
        else if (e.argument == "string") arg = {ArgKind::String, 0, 0.0f, false, e.stringParameter};
        Ref<Animator> self(this);
        if (gameObject()->SendMessage(e.function, arg) == 0)
            world().log.LogWarning("animation event '" + e.function + "' on '" + name() + "' has no receiver");
        if (!self || !isActiveAndEnabled()) return;
    }
}

void Animator::Advance(float seconds)
{
    if (!controller) return;
    Ref<Animator> self(this);
    for (std::size_t l = 0; l < _layers.size() && self && isActiveAndEnabled(); ++l)
    {
        const int layer = static_cast<int>(l);
        const AnimLayer& def = controller->layers[l];
        if (_layers[l].state < 0) continue;
        // Condition transitions first (any state, then the current state's), a few hops at most.
        for (int hop = 0; hop < 4; ++hop)
        {
            const AnimState& s = def.states[static_cast<std::size_t>(_layers[l].state)];
            if (!TryTransitions(layer, def.anyState, false) && !TryTransitions(layer, s.transitions, false)) break;
        }
        LayerState& ls = _layers[l];
        const AnimState& s = def.states[static_cast<std::size_t>(ls.state)];
        const float from = ls.time;
        const bool includeFrom = ls.entered;
        ls.entered = false;
        float to = from + seconds * s.speed;
        if (s.loop && s.length > 0.0f && to > s.length)
        {
            FireEvents(s, from, s.length, includeFrom);
            if (!self || !isActiveAndEnabled()) return;
            to = std::fmod(to, s.length);
            _layers[l].time = to;
            FireEvents(s, 0.0f, to, true);
        }
        else
        {
            if (!s.loop) to = std::min(to, std::max(s.length, from));
            _layers[l].time = to;
            FireEvents(s, from, to, includeFrom);
        }
        if (!self || !isActiveAndEnabled()) return;
        if (_layers[l].state >= 0)
        {
            const AnimState& now = def.states[static_cast<std::size_t>(_layers[l].state)];
            TryTransitions(layer, now.transitions, true);
        }
    }
}

void AnimatorSystem::Animation()
{
    const Time& t = _world.time;
    _animators.ForEach([&](Animator& a) {
        const float dt = a.updateMode == AnimatorUpdateMode::UnscaledTime ? t.unscaledDeltaTime : t.deltaTime;
        a.Advance(dt * a.speed);
    });
}
} // namespace engine
