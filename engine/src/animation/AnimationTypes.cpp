// Registration of the animation service's types: animator controllers, overrides and cut-scene timelines.
#include "engine/Animator.h"
#include "engine/Director.h"
#include "engine/Registry.h"

namespace engine
{
void RegisterAnimationTypes(TypeRegistry& r)
{
    r.Enum<AnimParamType>("AnimParamType", {{"Float", 0}, {"Int", 1}, {"Bool", 2}, {"Trigger", 3}});
    r.Enum<ConditionMode>(
        "ConditionMode",
        {{"If", 0}, {"IfNot", 1}, {"Greater", 2}, {"Less", 3}, {"Equals", 4}, {"NotEqual", 5}});
    r.Enum<AnimatorUpdateMode>("AnimatorUpdateMode", {{"Normal", 0}, {"UnscaledTime", 1}});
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
        .Field("duration", &AnimTransition::duration);
    r.Record<AnimEvent>("AnimEvent")
        .Field("time", &AnimEvent::time)
        .Field("function", &AnimEvent::function)
        .Field("stringParameter", &AnimEvent::stringParameter)
        .Field("floatParameter", &AnimEvent::floatParameter)
        .Field("intParameter", &AnimEvent::intParameter)
        .Field("argument", &AnimEvent::argument);
    r.Record<AnimKey>("AnimKey")
        .Field("time", &AnimKey::time)
        .Field("value", &AnimKey::value)
        .Field("ease", &AnimKey::ease);
    r.Record<AnimCurve>("AnimCurve")
        .Field("property", &AnimCurve::property)
        .CheckString([](const std::string& name, const std::filesystem::path&) -> std::string
                     { return IsAnimCurveProperty(name) ? "" : "no curve property \"" + name + "\""; })
        .Field("keys", &AnimCurve::keys);
    r.Record<AnimState>("AnimState")
        .Field("name", &AnimState::name)
        .Field("length", &AnimState::length)
        .Field("speed", &AnimState::speed)
        .Field("loop", &AnimState::loop)
        .Field("rootMotion", &AnimState::rootMotion)
        .Field("events", &AnimState::events)
        .Field("transitions", &AnimState::transitions)
        .Field("curves", &AnimState::curves);
    r.Record<AnimLayer>("AnimLayer")
        .Field("name", &AnimLayer::name)
        .Field("defaultWeight", &AnimLayer::defaultWeight)
        .Field("defaultState", &AnimLayer::defaultState)
        .Field("states", &AnimLayer::states)
        .Field("anyState", &AnimLayer::anyState);
    r.Record<AnimatorController>("AnimatorController")
        .Field("parameters", &AnimatorController::parameters)
        .Field("layers", &AnimatorController::layers);
    r.Record<AnimClipOverride>("AnimClipOverride")
        .Field("state", &AnimClipOverride::state)
        .Field("length", &AnimClipOverride::length)
        .Field("speed", &AnimClipOverride::speed)
        .Field("replaceEvents", &AnimClipOverride::replaceEvents)
        .Field("events", &AnimClipOverride::events);
    r.Record<AnimatorOverride>("AnimatorOverride").Field("clips", &AnimatorOverride::clips);
    r.Component<Animator>("Animator")
        .Field("controller", &Animator::controller)
        .Field("overrideController", &Animator::overrideController)
        .Field("overrides", &Animator::overrides)
        .Field("speed", &Animator::speed)
        .Field("applyRootMotion", &Animator::applyRootMotion)
        .Field("updateMode", &Animator::updateMode)
        .Op("SetTrigger", &Animator::SetTrigger)
        .Op("ResetTrigger", &Animator::ResetTrigger)
        .Op("Play", &Animator::PlayState)
        .Op("Rebind", &Animator::Rebind);

    r.Enum<TimelineTrackKind>("TimelineTrackKind", {{"Activation", 0}, {"Signal", 1}, {"Animation", 2}});
    r.Enum<DirectorWrapMode>("DirectorWrapMode", {{"Hold", 0}, {"Loop", 1}, {"None", 2}});
    r.Enum<DirectorState>("DirectorState", {{"Stopped", 0}, {"Paused", 1}, {"Playing", 2}});
    r.Record<TimelineClip>("TimelineClip")
        .Field("start", &TimelineClip::start)
        .Field("end", &TimelineClip::end)
        .Field("state", &TimelineClip::state)
        .Field("layer", &TimelineClip::layer);
    r.Record<SignalMarker>("SignalMarker")
        .Field("time", &SignalMarker::time)
        .Field("signal", &SignalMarker::signal);
    r.Record<TimelineTrack>("TimelineTrack")
        .Field("name", &TimelineTrack::name)
        .Field("kind", &TimelineTrack::kind)
        .Field("target", &TimelineTrack::target)
        .Field("clips", &TimelineTrack::clips)
        .Field("markers", &TimelineTrack::markers);
    r.Record<Timeline>("Timeline").Field("duration", &Timeline::duration).Field("tracks", &Timeline::tracks);
    r.Record<SignalBinding>("SignalBinding")
        .Field("signal", &SignalBinding::signal)
        .Field("reaction", &SignalBinding::reaction);
    r.Component<PlayableDirector>("PlayableDirector")
        .Field("timeline", &PlayableDirector::timeline)
        .Field("playOnAwake", &PlayableDirector::playOnAwake)
        .Field("wrapMode", &PlayableDirector::wrapMode)
        .Field("unscaledTime", &PlayableDirector::unscaledTime)
        .Field("signals", &PlayableDirector::signals)
        .Field("stopped", &PlayableDirector::stopped)
        .Op("Play", &PlayableDirector::Play)
        .Op("Pause", &PlayableDirector::Pause)
        .Op("Stop", &PlayableDirector::Stop)
        .Op("SetTime", &PlayableDirector::SetTime);
}
} // namespace engine
