// Camera brain: follows the live virtual camera and eases the pose and field of view on switches.
#include "engine/camera/CameraBrain.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include <algorithm>
#include <array>
#include <glm/gtc/quaternion.hpp>

namespace engine
{
namespace
{
// Drives a camera from whichever virtual camera is live. LateUpdate asks CameraSystem for the live
// one, starts a cut or a blend when it has changed, mixes the pose stored at the switch with the
// live camera's current pose, and hands the result to Apply. The curves turn linear progress into
// a weight, where 0 is the old pose and 1 the new one.
float Linear(float t)
{
    return t;
}
float EaseInOut(float t)
{
    // 0.25 gives 0.0625 * 2.5 = 0.156; the slope is zero at both ends.
    return t * t * (3.0f - 2.0f * t);
}
float EaseIn(float t)
{
    return t * t;
}
float EaseOut(float t)
{
    return 1.0f - (1.0f - t) * (1.0f - t);
}
float HardIn(float t)
{
    return t * t * t;
}
float HardOut(float t)
{
    const float u = 1.0f - t;
    return 1.0f - u * u * u;
}
float CutCurve(float)
{
    return 1.0f;
}

// Indexed by CameraBlendStyle.
constexpr std::array<float (*)(float), 7> kCurves{CutCurve, EaseInOut, EaseIn, EaseOut,
                                                  HardIn,   HardOut,   Linear};
} // namespace

float EvaluateBlend(CameraBlendStyle style, float t)
{
    const auto index = static_cast<std::size_t>(style);
    // A style value outside the table gives full weight, the same as a cut.
    if (index >= kCurves.size()) return 1.0f;
    return kCurves[index](std::clamp(t, 0.0f, 1.0f));
}

float CameraBrain::ActiveBlendProgress() const
{
    if (!_blending) return 1.0f;
    // _blending is set only when time is above zero, so this does not divide by zero.
    return std::clamp(_elapsed / _blend.time, 0.0f, 1.0f);
}

void CameraBrain::LateUpdate()
{
    const World& w = world();
    const float dt = ignoreTimeScale ? w.time.unscaledDeltaTime : w.time.deltaTime;
    VirtualCamera* live = world().GetSystem<CameraSystem>().LiveVirtualCamera();

    if (live != _live.Get())
    {
        _live = live;
        if (!live)
        {
            // Nothing to show: the camera stays where the last frame left it.
            _blending = false;
            return;
        }
        const CameraBlendDefinition blend = _nextBlend.value_or(defaultBlend);
        _nextBlend.reset();
        // A cut is forced for the first pose shown, which has nothing to ease from. Writing !(time
        // > 0) also catches NaN.
        const bool cut = !_hasShown || blend.style == CameraBlendStyle::Cut || !(blend.time > 0.0f);
        _blending = !cut;
        _blend = blend;
        // Blending starts from the last pose applied, so a switch halfway through another blend
        // does not jump.
        _from = _pose;
        _elapsed = 0.0f;
    }
    else if (!live)
        return;
    else if (_blending)
        _elapsed += dt;

    // Read again each frame, so a blend keeps heading for a target that moves.
    const CameraPose target = live->UpdatePose();
    if (_blending && _elapsed >= _blend.time) _blending = false;
    if (_blending)
    {
        const float weight = EvaluateBlend(_blend.style, _elapsed / _blend.time);
        _pose.position = glm::mix(_from.position, target.position, weight);
        _pose.rotation = glm::normalize(glm::slerp(_from.rotation, target.rotation, weight));
        _pose.fieldOfView = _from.fieldOfView + (target.fieldOfView - _from.fieldOfView) * weight;
    }
    else
        _pose = target;
    _hasShown = true;
    Apply();
}

void CameraBrain::Apply()
{
    transform()->SetPosition(_pose.position);
    transform()->SetRotation(_pose.rotation);
    if (auto* camera = GetComponent<Camera>()) camera->fieldOfView = _pose.fieldOfView;
}

// The blend record and its style are registered with the brain that blends.
void CameraBrain::Register(TypeRegistry& r)
{
    // These numbers are positions in kCurves, so the two lists must change together.
    r.Enum<CameraBlendStyle>("CameraBlendStyle", {{"Cut", 0},
                                                  {"EaseInOut", 1},
                                                  {"EaseIn", 2},
                                                  {"EaseOut", 3},
                                                  {"HardIn", 4},
                                                  {"HardOut", 5},
                                                  {"Linear", 6}});
    r.Record<CameraBlendDefinition>("CameraBlendDefinition")
        .Field("style", &CameraBlendDefinition::style)
        .Field("time", &CameraBlendDefinition::time);
    r.Component<CameraBrain>("CameraBrain")
        .Field("defaultBlend", &CameraBrain::defaultBlend)
        .Field("ignoreTimeScale", &CameraBrain::ignoreTimeScale);
}
} // namespace engine
