// The one field-of-view transition of a scene.
#include "game/camera/CameraFOVLerp.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/camera/CameraBrain.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace game
{
// Finds the main camera once, then each frame moves `_currentFov` along a smooth step and writes
// it out. The blend is recomputed from `FovStart` and the elapsed `_lerpTime`, so rounding doesn't
// build up. Arriving resets the timer, and a later change of `FovEnd` therefore runs a full
// transition from `FovStart` again.
void CameraFOVLerp::Start()
{
    _camera = engine::Camera::Main(world());
}

float CameraFOVLerp::SmootherStep(float t)
{
    return t * t * t * (t * (6.0f * t - 15.0f) + 10.0f);
}

void CameraFOVLerp::Update()
{
    if (std::abs(_currentFov - FovEnd) > std::numeric_limits<float>::denorm_min())
    {
        _lerpTime += world().time.deltaTime;
        // A transition time of 0 (or less) arrives at once instead of dividing by zero.
        float s = TransitionTime > 0.0f ? std::clamp(_lerpTime / TransitionTime, 0.0f, 1.0f) : 1.0f;
        // With the defaults, 0.75 s of 3 s gives 0.25, which eases to 0.15625 and a field of view
        // of 56.875.
        s = s * s * (3.0f - 2.0f * s);
        _currentFov = FovStart + (FovEnd - FovStart) * s;
    }
    else
        _lerpTime = 0.0f;
    if (!_camera) return;
    _camera->fieldOfView = _currentFov;
    if (auto* brain = _camera->gameObject()->GetComponent<engine::CameraBrain>())
        if (engine::VirtualCamera* live = brain->ActiveVirtualCamera()) live->fieldOfView = _currentFov;
}

void CameraFOVLerp::Register(engine::TypeRegistry& r)
{
    r.Component<CameraFOVLerp>("CameraFOVLerp")
        .Field("FovStart", &CameraFOVLerp::FovStart)
        .Field("FovEnd", &CameraFOVLerp::FovEnd)
        .Field("TransitionTime", &CameraFOVLerp::TransitionTime);
}
} // namespace game
