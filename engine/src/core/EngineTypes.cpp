// Registration of the engine's own component and record types.
#include "engine/Registry.h"

namespace engine
{
void RegisterPhysicsTypes(TypeRegistry& r);
void RegisterTweenTypes(TypeRegistry& r);
void RegisterSplineTypes(TypeRegistry& r);
void RegisterCameraTypes(TypeRegistry& r);
void RegisterRenderTypes(TypeRegistry& r);
void RegisterUiTypes(TypeRegistry& r);
void RegisterAudioTypes(TypeRegistry& r);
void RegisterPlatformTypes(TypeRegistry& r);

namespace
{
void RegisterAnimation(TypeRegistry& r)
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
        .Field("exitTime", &AnimTransition::exitTime);
    r.Record<AnimEvent>("AnimEvent")
        .Field("time", &AnimEvent::time)
        .Field("function", &AnimEvent::function)
        .Field("stringParameter", &AnimEvent::stringParameter)
        .Field("floatParameter", &AnimEvent::floatParameter)
        .Field("intParameter", &AnimEvent::intParameter)
        .Field("argument", &AnimEvent::argument);
    r.Record<AnimState>("AnimState")
        .Field("name", &AnimState::name)
        .Field("length", &AnimState::length)
        .Field("speed", &AnimState::speed)
        .Field("loop", &AnimState::loop)
        .Field("events", &AnimState::events)
        .Field("transitions", &AnimState::transitions);
    r.Record<AnimLayer>("AnimLayer")
        .Field("name", &AnimLayer::name)
        .Field("defaultWeight", &AnimLayer::defaultWeight)
        .Field("defaultState", &AnimLayer::defaultState)
        .Field("states", &AnimLayer::states)
        .Field("anyState", &AnimLayer::anyState);
    r.Record<AnimatorController>("AnimatorController")
        .Field("parameters", &AnimatorController::parameters)
        .Field("layers", &AnimatorController::layers);
    r.Component<Animator>("Animator")
        .Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed)
        .Field("applyRootMotion", &Animator::applyRootMotion)
        .Field("updateMode", &Animator::updateMode)
        .Op("SetTrigger", &Animator::SetTrigger)
        .Op("ResetTrigger", &Animator::ResetTrigger);
void RegisterAnimationTypes(TypeRegistry& r);
void RegisterNavTypes(TypeRegistry& r);
void RegisterRagdollTypes(TypeRegistry& r);
void RegisterIkTypes(TypeRegistry& r);

namespace
{
void RegisterUi(TypeRegistry& r)
{
    r.Component<Text>("Text").Field("text", &Text::text).Field("color", &Text::color).Field("fontSize", &Text::fontSize);
    r.Component<Image>("Image")
        .Field("color", &Image::color)
        .Field("fillAmount", &Image::fillAmount)
        .Field("sprite", &Image::sprite);
}
} // namespace

void RegisterEngineTypes()
{
    static bool done = false;
    if (done) return;
    done = true;
    TypeRegistry& r = Registry();
    RegisterAnimation(r);
    RegisterUiTypes(r);
    // Each engine service adds its registration call below (declared at the top of this file).
    RegisterPhysicsTypes(r);
    RegisterTweenTypes(r);
    RegisterSplineTypes(r);
    RegisterCameraTypes(r);
    RegisterRenderTypes(r);
    RegisterAudioTypes(r);
    RegisterPlatformTypes(r);
    RegisterAnimationTypes(r);
    RegisterUi(r);
    // Each engine service adds its registration call below (declared at the top of this file).
    RegisterNavTypes(r);
    RegisterRagdollTypes(r);
    RegisterIkTypes(r);
}
} // namespace engine
