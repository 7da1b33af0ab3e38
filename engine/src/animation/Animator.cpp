// Animator state machine: transitions by conditions or exit time, events fired as time crosses them.
#include "engine/Animator.h"
#include "engine/AnimationClip.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/camera/Camera.h"
#include <algorithm>
#include <cmath>
#include <optional>

namespace engine
{
namespace
{
// Plays a controller's states on one or more layers and drives events, root motion and poses from
// them. Reset copies the controller into per-animator parameters and clips, resolves names to
// pointers and enters the default states; the rest works on those copies. Each frame AfterUpdate
// calls Advance on the enabled animators, which for each layer takes condition transitions, moves
// time while firing events, then tries exit-time transitions, and finally samples curves and pose.
// Event receivers may change the animator in mid-step, so _generation marks each state entry or
// rebuild and stops work based on the old state.
const std::string g_none;
}

void Animator::Awake()
{
    Reset();
}

void Animator::OnEnable()
{
    // Re-enabling plays from the default states again, as overlays such as the fade expect.
    Reset();
    world().GetSystem<AnimatorSystem>().animators().Add(this);
}

void Animator::OnDisable()
{
    // Looks the system up with a null test, so disabling also works in a world that has no
    // animator system.
    if (auto* system = world().FindSystem<AnimatorSystem>()) system->animators().Remove(this);
}

// Rebuilds all runtime data from the controller. The order matters: parameters first, then clips,
// then overrides, then the pointers into both, and last the default states, since Enter needs its
// layer to exist. Current parameter values and layer weights are lost.
void Animator::Reset()
{
    // Tells an event walk further up the call stack that its clips and layers are gone.
    ++_generation;
    _params.clear();
    _layers.clear();
    _clips.clear();
    _conditionParams.clear();
    if (!controller) return;
    for (const auto& p : controller->parameters)
    {
        Param value{p.name, p.type, p.defaultFloat, p.defaultInt, p.defaultBool};
        if (Param* same = FindParam(p.name))
            *same = std::move(value); // a name given twice keeps its last definition
        else
            _params.push_back(std::move(value));
    }
    for (const AnimLayer& layer : controller->layers)
    {
        // _clips is indexed by layer and state exactly like the controller, so one pair of indices
        // serves both.
        auto& clips = _clips.emplace_back();
        for (const AnimState& st : layer.states)
            clips.push_back(MakeClip(st, st.clip));
    }
    // The shared override asset goes first, so the animator's own overrides win where both name
    // the same state.
    if (overrideController) ApplyOverrides(overrideController->clips);
    ApplyOverrides(overrides);
    for (std::size_t l = 0; l < _clips.size(); ++l)
        for (std::size_t s = 0; s < _clips[l].size(); ++s)
        {
            Clip& clip = _clips[l][s];
            // Bound only after both override passes, so it works on the final motion, events and
            // length.
            BindClip(clip);
            const std::string& speedParameter = controller->layers[l].states[s].speedParameter;
            // The pointer stays in the clip, so nothing may be added to _params after this point
            // without resolving it again. The same holds for the condition pointers below.
            if (!speedParameter.empty()) clip.speedParam = FindParam(speedParameter);
        }
    for (const AnimLayer& layer : controller->layers)
    {
        auto& lists = _conditionParams.emplace_back();
        // Entry 0 belongs to the any-state transitions and entry s + 1 to state s, which is how
        // Advance picks its list.
        lists.push_back(ResolveConditions(layer.anyState));
        for (const AnimState& st : layer.states)
            lists.push_back(ResolveConditions(st.transitions));
    }
    for (std::size_t l = 0; l < controller->layers.size(); ++l)
    {
        const AnimLayer& layer = controller->layers[l];
        _layers.push_back({});
        // The base layer starts at full weight whatever its defaultWeight says.
        _layers.back().weight = l == 0 ? 1.0f : std::clamp(layer.defaultWeight, 0.0f, 1.0f);
        int state = FindState(static_cast<int>(l), layer.defaultState);
        // A missing or unknown default falls back to the first state. A layer without states
        // enters none, and Advance skips it while its state is negative.
        if (state < 0 && !layer.states.empty()) state = 0;
        if (state >= 0) Enter(static_cast<int>(l), state, 0.0f);
    }
}

// Applies each override to the first state of that name in each layer, so one entry can change
// several layers. Entries run in list order and build on each other, and _clips must already match
// the controller's layers and states.
void Animator::ApplyOverrides(const std::vector<AnimClipOverride>& list)
{
    for (const AnimClipOverride& o : list)
    {
        bool matched = false;
        for (std::size_t l = 0; l < controller->layers.size(); ++l)
        {
            const int s = FindState(static_cast<int>(l), o.state);
            if (s < 0) continue;
            matched = true;
            Clip& clip = _clips[l][static_cast<std::size_t>(s)];
            if (o.clip) SetMotion(clip, controller->layers[l].states[static_cast<std::size_t>(s)], o.clip);
            if (o.replaceEvents) clip.events = o.events;
            // A negative length keeps the present one. The scale is measured after any new motion
            // is set: going from length 2 to 3 gives 1.5 and moves an event at 1 to 1.5.
            // Replacement events are left at the times they were given.
            if (o.length >= 0.0f && std::isfinite(o.length))
            {
                // Events keep their place in the clip: a longer variant reaches them later.
                const float scale = clip.length > 0.0f ? o.length / clip.length : 1.0f;
                if (!o.replaceEvents)
                    for (AnimEvent& e : clip.events)
                        e.time *= scale;
                clip.length = o.length;
            }
            if (o.speed >= 0.0f && std::isfinite(o.speed)) clip.speed = o.speed;
        }
        if (!matched && gameObject())
            world().log.LogWarning("animator override names no state '" + o.state + "' on '" + name() + "'");
    }
}

// Searches layer by layer and returns the first name that leads nowhere, or an empty string when
// all resolve. At run time such names fail quietly, as a condition that does not hold or a
// transition that is skipped, so the asset load check is where they are reported.
std::string AnimatorController::UnresolvedName() const
{
    auto hasParameter = [&](const std::string& name)
    {
        return std::any_of(parameters.begin(), parameters.end(),
                           [&](const AnimParameter& p) { return p.name == name; });
    };
    for (std::size_t l = 0; l < layers.size(); ++l)
    {
        const AnimLayer& layer = layers[l];
        auto hasState = [&](const std::string& name)
        {
            return std::any_of(layer.states.begin(), layer.states.end(),
                               [&](const AnimState& st) { return st.name == name; });
        };
        const std::string where = "layer \"" + layer.name + "\"";
        // An empty default is accepted because Reset then starts on the first state.
        if (!layer.defaultState.empty() && !hasState(layer.defaultState))
            return where + ": defaultState \"" + layer.defaultState + "\" names no state of the layer";
        auto checkTransitions = [&](const std::vector<AnimTransition>& list,
                                    const std::string& from) -> std::string
        {
            for (const AnimTransition& t : list)
            {
                if (!hasState(t.to))
                    return where + ", " + from + ": transition to \"" + t.to + "\", a state the layer lacks";
                for (const AnimCondition& c : t.conditions)
                    if (!hasParameter(c.parameter))
                        return where + ", " + from + ": a condition names \"" + c.parameter +
                               "\", which is not a parameter of the controller";
            }
            return {};
        };
        if (std::string fault = checkTransitions(layer.anyState, "any state"); !fault.empty()) return fault;
        for (const AnimState& st : layer.states)
        {
            if (std::string fault = checkTransitions(st.transitions, "state \"" + st.name + "\"");
                !fault.empty())
                return fault;
            // The type is checked here as well as the name, unlike for conditions, which may test
            // parameters of any type.
            if (!st.speedParameter.empty() &&
                !std::any_of(parameters.begin(), parameters.end(),
                             [&](const AnimParameter& p)
                             { return p.name == st.speedParameter && p.type == AnimParamType::Float; }))
                return where + ", state \"" + st.name + "\": speedParameter \"" + st.speedParameter +
                       "\" is not a float parameter of the controller";
        }
    }
    return {};
}

// Returns the first state with the name, or -1 for a bad layer, an unknown name or no controller.
// Play and CrossFade rely on this as their only range check before indexing _layers.
int Animator::FindState(int layer, const std::string& name) const
{
    if (!controller || layer < 0 || layer >= static_cast<int>(controller->layers.size())) return -1;
    const auto& states = controller->layers[static_cast<std::size_t>(layer)].states;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

// Switches the state and restarts its clock but leaves the fade fields alone, so callers set those
// afterwards. A caller that fades must copy the old state and time first, because they are
// overwritten here.
void Animator::Enter(int layer, int state, float time)
{
    ++_generation;
    LayerState& ls = _layers[static_cast<std::size_t>(layer)];
    ls.state = state;
    ls.time = time;
    ls.loops = 0;
    // Makes the next AdvanceLayer include an event lying exactly at the start time, which the
    // half-open span would otherwise miss.
    ls.entered = true;
}

// Returns null for an unknown name; the setters then do nothing and the getters return false or 0.
Animator::Param* Animator::FindParam(std::string_view name)
{
    for (Param& p : _params)
        if (p.name == name) return &p;
    return nullptr;
}

// Triggers share the b field with bools. A raised trigger stays raised over frames until a
// transition uses it, ResetTrigger lowers it or Reset restores the default.
void Animator::SetTrigger(const std::string& name)
{
    if (Param* p = FindParam(name)) p->b = true;
}
void Animator::ResetTrigger(const std::string& name)
{
    if (Param* p = FindParam(name)) p->b = false;
}
void Animator::SetBool(const std::string& name, bool value)
{
    if (Param* p = FindParam(name)) p->b = value;
}
// Writes f without looking at the type. Holds reads f only for Float parameters, so setting an Int
// parameter this way has no effect on its conditions.
void Animator::SetFloat(const std::string& name, float value)
{
    if (Param* p = FindParam(name)) p->f = value;
}
void Animator::SetInteger(const std::string& name, int value)
{
    if (Param* p = FindParam(name)) p->i = value;
}
bool Animator::GetBool(const std::string& name) const
{
    const Param* p = FindParam(name);
    return p && p->b;
}
float Animator::GetFloat(const std::string& name) const
{
    const Param* p = FindParam(name);
    return p ? p->f : 0.0f;
}
int Animator::GetInteger(const std::string& name) const
{
    const Param* p = FindParam(name);
    return p ? p->i : 0;
}

// Cuts straight to a state and drops a running fade. The start is a fraction of the clip: 0.25 of
// a clip of length 2 starts at 0.5. An unknown state leaves everything as it was.
void Animator::Play(const std::string& state, int layer, float normalizedTime)
{
    const int s = FindState(layer, state);
    if (s < 0) return;
    const float length = ClipOf(static_cast<std::size_t>(layer), s).length;
    Enter(layer, s, std::clamp(normalizedTime, 0.0f, 1.0f) * length);
    LayerState& ls = _layers[static_cast<std::size_t>(layer)];
    ls.transitionLeft = 0.0f;
    ls.fromState = -1;
}

// Enters the state at once and lets the former one fade out over the given seconds. Only one
// outgoing state is kept, so calling this during a fade replaces the older one. Zero, negative or
// non-finite seconds give a plain cut.
void Animator::CrossFade(const std::string& state, float seconds, int layer)
{
    const int s = FindState(layer, state);
    if (s < 0) return;
    LayerState& ls = _layers[static_cast<std::size_t>(layer)];
    const int from = ls.state;
    const float fromTime = ls.time;
    Enter(layer, s, 0.0f);
    const float fade = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    ls.transitionLeft = fade;
    ls.fadeDuration = fade;
    ls.fromState = fade > 0.0f ? from : -1;
    ls.fromTime = fromTime;
}

// The reference points into the controller, or at g_none when the layer does not exist or plays
// nothing, so it must not outlive the controller's state list.
const std::string& Animator::CurrentStateName(int layer) const
{
    if (layer < 0 || layer >= static_cast<int>(_layers.size()) ||
        _layers[static_cast<std::size_t>(layer)].state < 0)
        return g_none;
    const auto& ls = _layers[static_cast<std::size_t>(layer)];
    return controller->layers[static_cast<std::size_t>(layer)]
        .states[static_cast<std::size_t>(ls.state)]
        .name;
}

// Time is in clip seconds within the current loop, not a total since the state was entered.
float Animator::CurrentStateTime(int layer) const
{
    return layer >= 0 && layer < static_cast<int>(_layers.size())
               ? _layers[static_cast<std::size_t>(layer)].time
               : 0.0f;
}

bool Animator::IsInState(const std::string& state, int layer) const
{
    return CurrentStateName(layer) == state;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const
{
    AnimatorStateInfo info;
    if (layer < 0 || layer >= static_cast<int>(_layers.size())) return info;
    const LayerState& ls = _layers[static_cast<std::size_t>(layer)];
    if (ls.state < 0) return info;
    const AnimState& st =
        controller->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(ls.state)];
    const Clip& clip = ClipOf(static_cast<std::size_t>(layer), ls.state);
    info.name = st.name;
    info.length = clip.length;
    info.speed = clip.speed;
    info.loop = st.loop;
    // Whole loops plus the fraction of the current one: 2 loops and time 0.5 of length 2 give
    // 2.25. A clip of length 0 counts as played through once, in agreement with the exit-time test
    // in TryTransitions.
    info.normalizedTime = static_cast<float>(ls.loops) + (clip.length > 0.0f ? ls.time / clip.length : 1.0f);
    return info;
}

bool Animator::IsInTransition(int layer) const
{
    return layer >= 0 && layer < static_cast<int>(_layers.size()) &&
           _layers[static_cast<std::size_t>(layer)].transitionLeft > 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight)
{
    // NaN is refused because clamp would let it through. Unlike Reset, this lets the base layer be
    // lowered too.
    if (layer >= 0 && layer < static_cast<int>(_layers.size()) && !std::isnan(weight))
        _layers[static_cast<std::size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}
float Animator::GetLayerWeight(int layer) const
{
    return layer >= 0 && layer < static_cast<int>(_layers.size())
               ? _layers[static_cast<std::size_t>(layer)].weight
               : 0.0f;
}

// Flattens the conditions of a transition list into one pointer list in the same order. Unknown
// parameters stay in as null, because dropping them would shift all later entries against their
// conditions.
std::vector<Animator::Param*> Animator::ResolveConditions(const std::vector<AnimTransition>& list)
{
    std::vector<Param*> params;
    for (const AnimTransition& t : list)
        for (const AnimCondition& c : t.conditions)
            params.push_back(FindParam(c.parameter));
    return params;
}

// An unknown parameter fails every mode, including IfNot. If and IfNot read the flag, while the
// other modes compare f for Float parameters and the integer for the rest, converted to float.
bool Animator::Holds(const AnimCondition& c, const Param* param)
{
    if (!param) return false;
    const Param& p = *param;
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

// Takes the first transition in list order that is ready and returns whether one fired. exitPhase
// adds the exit-time transitions; those without exit time are tested in both phases, so a
// parameter set by an event can act in the same frame. params must come from ResolveConditions on
// the same list.
bool Animator::TryTransitions(int layer, const std::vector<AnimTransition>& list,
                              const std::vector<Param*>& params, bool exitPhase)
{
    const LayerState& ls = _layers[static_cast<std::size_t>(layer)];
    const Clip& current = ClipOf(static_cast<std::size_t>(layer), ls.state);
    std::size_t next = 0; // the first condition parameter of the transition after this one
    for (const AnimTransition& t : list)
    {
        Param* const* conditionParams = params.data() + next;
        // Advanced before any continue, so skipped transitions still use up their share.
        // Transitions with 2, 0 and 1 conditions start at offsets 0, 2 and 2.
        next += t.conditions.size();
        if (t.hasExitTime)
        {
            if (!exitPhase) continue;
            const float played =
                static_cast<float>(ls.loops) + (current.length > 0.0f ? ls.time / current.length : 1.0f);
            // The small margin absorbs rounding, so an exit time of 0.9 on a length of 2 is met at
            // time 1.8 even if the sum falls slightly short. Completed loops count, so on a
            // looping state the test stays true once passed.
            if (played + 1e-5f < t.exitTime) continue;
        }
        if (t.conditions.empty() && !t.hasExitTime) continue; // would fire every frame
        bool ok = true;
        for (std::size_t c = 0; c < t.conditions.size(); ++c)
            ok = ok && Holds(t.conditions[c], conditionParams[c]);
        if (!ok) continue;
        // Looked up before the triggers are lowered, so a transition without a valid target does
        // not use them up.
        const int target = FindState(layer, t.to);
        if (target < 0) continue;
        bool triggered = false;
        for (std::size_t c = 0; c < t.conditions.size(); ++c)
            if (Param* p = conditionParams[c]; p && p->type == AnimParamType::Trigger)
            {
                p->b = false; // a trigger is used up by the transition it fires
                triggered = true;
            }
        // A condition that merely holds would restart the playing state every frame.
        if (target == ls.state && !t.hasExitTime && !triggered) continue;
        // Copied now because Enter overwrites both through the same layer entry.
        const int from = ls.state;
        const float fromTime = ls.time;
        Enter(layer, target, 0.0f);
        LayerState& now = _layers[static_cast<std::size_t>(layer)];
        now.transitionLeft = std::max(0.0f, t.duration);
        now.fadeDuration = now.transitionLeft;
        // A duration of 0 leaves no outgoing state, so nothing is blended. The new state starts at
        // 0; time played beyond the exit point is not carried over.
        now.fromState = now.fadeDuration > 0.0f ? from : -1;
        now.fromTime = fromTime;
        return true;
    }
    return false;
}

// Sends the events of the layer's current state that lie in the span. Returns false when a
// receiver has changed the animator, after which the caller must not rely on the state or clip it
// held before. For a span from 0.5 to 1.0, an event at 0.5 belongs to the previous step and one at
// 1.0 to this step.
bool Animator::FireEvents(std::size_t layer, float from, float to, bool includeFrom)
{
    // An event at time t fires when the played span (from, to] holds it, or at `from` itself right after
    // entering. The span is exact: the end of a clip is snapped onto its length before this is called.
    const uint32_t generation = _generation;
    const int state = _layers[layer].state;
    Ref<Animator> self; // taken at the first event: most frames cross none
    // eventTimes runs parallel to events, so one index serves both.
    for (std::size_t i = 0; i < ClipOf(layer, state).eventTimes.size(); ++i)
    {
        const float time = ClipOf(layer, state).eventTimes[i];
        const bool crossed = (includeFrom ? time >= from : time > from) && time <= to;
        if (!crossed) continue;
        const AnimEvent& e = ClipOf(layer, state).events[i];
        // Stays as constructed when argument is none of the four names. Bool has no field of its
        // own and is taken from intParameter.
        OpArg arg;
        if (e.argument == "int")
            arg = {ArgKind::Int, e.intParameter, 0.0f, false, {}};
        else if (e.argument == "float")
            arg = {ArgKind::Float, 0, e.floatParameter, false, {}};
        else if (e.argument == "bool")
            arg = {ArgKind::Bool, 0, 0.0f, e.intParameter != 0, {}};
        else if (e.argument == "string")
            arg = {ArgKind::String, 0, 0.0f, false, e.stringParameter};
        // Copied because a receiver may rebuild the clips, and the warning below still needs the
        // name after the call.
        const std::string function = e.function;
        if (!self) self = this;
        if (gameObject()->SendMessage(function, arg) == 0)
            world().log.LogWarning("animation event '" + function + "' on '" + name() + "' has no receiver");
        // A receiver that changed the state, rebound, disabled or destroyed the animator ends this walk.
        if (!self || !isActiveAndEnabled() || generation != _generation) return false;
    }
    return true;
}

// Moves one layer by a frame: the fade, the outgoing state, the current state with its events,
// then root motion. Returns false as soon as a receiver has interfered, which also skips root
// motion for the step.
bool Animator::AdvanceLayer(std::size_t l, float seconds)
{
    const Clip& clip = ClipOf(l, _layers[l].state);
    const AnimState& def = controller->layers[l].states[static_cast<std::size_t>(_layers[l].state)];
    const float length = clip.length;
    const bool loop = def.loop && length > 0.0f;
    const glm::vec3 rootMotion = def.rootMotion;
    float advance = seconds * ClipSpeed(clip);
    // Time does not run backwards: a negative or non-finite step becomes 0, and the layer still
    // gets its entry events.
    if (!(advance > 0.0f) || !std::isfinite(advance)) advance = 0.0f;
    // The tolerance grows with the clip, 1e-5 up to a length of 1 and 1e-4 at 10, because float
    // steps get coarser at larger times.
    const float snap = 1e-5f * std::max(1.0f, length);
    LayerState& ls = _layers[l];
    // The fade runs on the animator's time and is not stretched by the clip's own speed.
    ls.transitionLeft = std::max(0.0f, ls.transitionLeft - seconds);
    if (ls.fromState >= 0)
    {
        // The state fading out keeps moving so its pose does not freeze while it blends away.
        if (ls.transitionLeft <= 0.0f)
            ls.fromState = -1;
        else
        {
            const Clip& from = ClipOf(l, ls.fromState);
            const bool fromLoops = controller->layers[l].states[static_cast<std::size_t>(ls.fromState)].loop;
            float t = ls.fromTime + std::max(0.0f, seconds * ClipSpeed(from));
            if (!std::isfinite(t)) t = 0.0f;
            // The outgoing state only moves its clock and fires no events. A looping one wraps,
            // any other holds at its end.
            ls.fromTime =
                fromLoops && from.length > 0.0f ? std::fmod(t, from.length) : std::min(t, from.length);
        }
    }
    const bool includeFrom = ls.entered;
    // Cleared before events are sent, so that a receiver entering a state sets it again and that
    // state gets its own start event.
    ls.entered = false;
    float played = advance;
    if (loop)
    {
        // Each cycle fires its events once, also when one step covers several cycles.
        constexpr int kMaxCyclesPerStep = 64;
        // Example with length 1, time 0.75 and advance 1.5: the span (0.75, 1] fires, then [0, 1],
        // then [0, 0.25], leaving time 0.25 and two more loops.
        float pos = ls.time;
        float rest = advance;
        bool first = includeFrom;
        for (int cycle = 0;; ++cycle)
        {
            const float end = pos + rest;
            // An end within the tolerance counts as a finished cycle. The loop then runs once more
            // with nothing left, so an event at 0 fires now and is excluded by the open start next
            // frame.
            if (end < length - snap)
            {
                _layers[l].time = end;
                if (!FireEvents(l, pos, end, first)) return false;
                break;
            }
            // Stored before the events go out, so a receiver that asks for the time sees the end
            // of the clip. The members are reached by index again after each call.
            _layers[l].time = length;
            if (!FireEvents(l, pos, length, first)) return false;
            rest = std::max(0.0f, end - length);
            pos = 0.0f;
            first = true;
            _layers[l].time = 0.0f;
            ++_layers[l].loops;
            // Bounds the work when a step is huge beside the clip. What remains is folded into one
            // position, without events or added loops for those cycles.
            if (cycle == kMaxCyclesPerStep)
            {
                _layers[l].time = std::fmod(rest, length);
                break;
            }
        }
    }
    else
    {
        const float from = ls.time;
        // The limit is the larger of length and the present time, so a state already past its end
        // stays where it is and is not pulled back.
        float to = std::min(from + advance, std::max(length, from));
        if (to < length && length - to <= snap) to = length;
        // Only the distance really covered moves the character, so root motion stops with the clip
        // even when the step was longer.
        played = to - from;
        ls.time = to;
        if (!FireEvents(l, from, to, includeFrom)) return false;
    }
    if (applyRootMotion && played > 0.0f && rootMotion != glm::vec3(0.0f))
    {
        Transform* t = transform();
        // rootMotion is a velocity in the character's own axes per clip second. A forward 2 with
        // played 0.5 and weight 0.5 moves it 0.5 along its facing.
        t->Translate(t->rotation() * (rootMotion * played * _layers[l].weight));
    }
    return true;
}

// Runs one frame for all layers. Receivers may disable, rebuild or destroy the animator during it,
// so self and the enabled state are tested again before each further layer and before sampling.
void Animator::Advance(float seconds, bool pose)
{
    if (!controller || !isActiveAndEnabled()) return;
    // A bad step becomes 0 and does not end the call, so transitions, entry events and sampling
    // still happen.
    if (!(seconds >= 0.0f) || !std::isfinite(seconds)) seconds = 0.0f;
    Ref<Animator> self(this);
    for (std::size_t l = 0; l < _layers.size() && self && isActiveAndEnabled(); ++l)
    {
        const int layer = static_cast<int>(l);
        if (_layers[l].state < 0) continue;
        // Condition transitions first (any state, then the current state's), a few hops at most.
        for (int hop = 0; hop < 4; ++hop)
        {
            const AnimLayer& def = controller->layers[l];
            const auto state = static_cast<std::size_t>(_layers[l].state);
            const auto& params = _conditionParams[l];
            if (!TryTransitions(layer, def.anyState, params[0], false) &&
                !TryTransitions(layer, def.states[state].transitions, params[state + 1], false))
                break;
        }
        if (!AdvanceLayer(l, seconds))
        {
            // A receiver changed this animator; the rest of the frame continues only if it still plays.
            if (!self || !isActiveAndEnabled() || l >= _layers.size()) return;
            continue;
        }
        // Read again, because the hops above may have moved the layer to another state.
        const auto state = static_cast<std::size_t>(_layers[l].state);
        TryTransitions(layer, controller->layers[l].states[state].transitions, _conditionParams[l][state + 1],
                       true);
    }
    if (self && isActiveAndEnabled())
    {
        // Curves are sampled even when the pose is skipped, so culling affects only the bones.
        SampleCurves();
        if (pose) SamplePose();
    }
}

// Steps the registered animators once per frame, each on scaled or unscaled time multiplied by its
// own speed. Culling decides only about the pose; state, events and root motion go on off screen,
// so a character is in the right state when it comes into view.
void AnimatorSystem::AfterUpdate()
{
    const Time& t = _world.time;
    // The view is taken once a frame; without a main camera every character is posed.
    const Camera* camera = Camera::Main(_world);
    const std::optional<ViewVolume> view =
        camera ? std::optional<ViewVolume>(camera->viewVolume()) : std::nullopt;
    _posed = 0;
    _animators.ForEach(
        [&](Animator& a)
        {
            const float dt =
                a.updateMode == AnimatorUpdateMode::UnscaledTime ? t.unscaledDeltaTime : t.deltaTime;
            bool pose = true;
            if (a.cullingMode == AnimatorCullingMode::CullUpdateTransforms && view)
            {
                const Transform* at = a.transform();
                // The sphere's centre follows the transform, but the radius is used as given and
                // is not scaled with the object.
                pose = view->IsSphereVisible(at->TransformPoint(a.cullingCenter),
                                             std::max(0.0f, a.cullingRadius));
            }
            _posed += pose ? 1 : 0;
            a.Advance(dt * a.speed, pose);
        });
}

// The controller's records and enums are registered with the component that plays them.
void Animator::Register(TypeRegistry& r)
{
    r.Enum<AnimParamType>("AnimParamType", {{"Float", 0}, {"Int", 1}, {"Bool", 2}, {"Trigger", 3}});
    r.Enum<ConditionMode>(
        "ConditionMode",
        {{"If", 0}, {"IfNot", 1}, {"Greater", 2}, {"Less", 3}, {"Equals", 4}, {"NotEqual", 5}});
    // Chooses the clock in AfterUpdate: UnscaledTime takes unscaledDeltaTime, Normal takes
    // deltaTime.
    r.Enum<AnimatorUpdateMode>("AnimatorUpdateMode", {{"Normal", 0}, {"UnscaledTime", 1}});
    r.Enum<AnimatorCullingMode>("AnimatorCullingMode", {{"AlwaysAnimate", 0}, {"CullUpdateTransforms", 1}});
    r.Record<AnimParameter>("AnimParameter")
        .Field("name", &AnimParameter::name)
        .Field("type", &AnimParameter::type)
        .Field("defaultFloat", &AnimParameter::defaultFloat)
        .Field("defaultInt", &AnimParameter::defaultInt)
        .Field("defaultBool", &AnimParameter::defaultBool);
    r.Record<AnimCondition>("AnimCondition")
        .Field("parameter", &AnimCondition::parameter)
        .Field("mode", &AnimCondition::mode)
        .Field("threshold", &AnimCondition::threshold);
    r.Record<AnimTransition>("AnimTransition")
        .Field("to", &AnimTransition::to)
        .Field("conditions", &AnimTransition::conditions)
        .Field("hasExitTime", &AnimTransition::hasExitTime)
        .Field("exitTime", &AnimTransition::exitTime)
        .Range(0.0, 1000.0) // normalised time: loops of the state
        .Field("duration", &AnimTransition::duration)
        .Range(0.0, 3600.0);
    r.Record<AnimEvent>("AnimEvent")
        .Field("time", &AnimEvent::time)
        .Range(0.0, 3600.0)
        .Field("function", &AnimEvent::function)
        .Field("stringParameter", &AnimEvent::stringParameter)
        .Field("floatParameter", &AnimEvent::floatParameter)
        .Field("intParameter", &AnimEvent::intParameter)
        .Field("argument", &AnimEvent::argument);
    r.Record<AnimKey>("AnimKey")
        .Field("time", &AnimKey::time)
        .Range(0.0, 3600.0)
        .Field("value", &AnimKey::value)
        .Field("ease", &AnimKey::ease);
    // The property name is checked on load through IsAnimCurveProperty, and a non-empty result is
    // the error text.
    r.Record<AnimCurve>("AnimCurve")
        .Field("property", &AnimCurve::property)
        .CheckString([](const std::string& name, const std::filesystem::path&) -> std::string
                     { return IsAnimCurveProperty(name) ? "" : "no curve property \"" + name + "\""; })
        .Field("keys", &AnimCurve::keys);
    r.Record<AnimState>("AnimState")
        .Field("name", &AnimState::name)
        .Field("length", &AnimState::length)
        .Range(0.0, 3600.0)
        .Field("speed", &AnimState::speed)
        .Field("loop", &AnimState::loop)
        .Field("rootMotion", &AnimState::rootMotion)
        .Field("events", &AnimState::events)
        .Field("transitions", &AnimState::transitions)
        .Field("curves", &AnimState::curves)
        .Field("clip", &AnimState::clip)
        .Field("speedParameter", &AnimState::speedParameter);
    r.Enum<AnimLayerBlending>("AnimLayerBlending", {{"Override", 0}, {"Additive", 1}});
    r.Record<AnimLayer>("AnimLayer")
        .Field("name", &AnimLayer::name)
        .Field("defaultWeight", &AnimLayer::defaultWeight)
        .Range(0.0, 1.0)
        .Field("defaultState", &AnimLayer::defaultState)
        .Field("states", &AnimLayer::states)
        .Field("anyState", &AnimLayer::anyState)
        .Field("blending", &AnimLayer::blending);
    // The name check runs after loading, when parameters and layers are both filled and can be
    // compared.
    r.Record<AnimatorController>("AnimatorController")
        .Field("parameters", &AnimatorController::parameters)
        .Field("layers", &AnimatorController::layers)
        .info()
        .assetLoaded = [](void* asset, std::string_view, const std::filesystem::path&)
    { return static_cast<AnimatorController*>(asset)->UnresolvedName(); };
    r.Record<AnimClipOverride>("AnimClipOverride")
        .Field("state", &AnimClipOverride::state)
        .Field("clip", &AnimClipOverride::clip)
        .Field("length", &AnimClipOverride::length)
        .Range(-1.0, 3600.0) // negative keeps the controller's
        .Field("speed", &AnimClipOverride::speed)
        .Field("replaceEvents", &AnimClipOverride::replaceEvents)
        .Field("events", &AnimClipOverride::events);
    r.Record<AnimatorOverride>("AnimatorOverride").Field("clips", &AnimatorOverride::clips);
    // The op called Play is bound to PlayState, not to the three-argument Play above.
    r.Component<Animator>("Animator")
        .Field("controller", &Animator::controller)
        .Field("overrideController", &Animator::overrideController)
        .Field("overrides", &Animator::overrides)
        .Field("speed", &Animator::speed)
        .Field("applyRootMotion", &Animator::applyRootMotion)
        .Field("updateMode", &Animator::updateMode)
        .Field("cullingMode", &Animator::cullingMode)
        .Field("cullingCenter", &Animator::cullingCenter)
        .Field("cullingRadius", &Animator::cullingRadius)
        .Range(0.0, 100.0)
        .Op("SetTrigger", &Animator::SetTrigger)
        .Op("ResetTrigger", &Animator::ResetTrigger)
        .Op("Play", &Animator::PlayState)
        .Op("Rebind", &Animator::Rebind);
}
} // namespace engine
