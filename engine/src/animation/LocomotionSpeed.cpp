// Ground speed measured from the object's own world motion, smoothed, written to an animator float.
#include "engine/LocomotionSpeed.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{
// Faster than any character runs: a jump of the object is a placement, not a stride.
constexpr float kTeleportSpeed = 60.0f;
} // namespace

void LocomotionSpeed::Start()
{
    _animator = GetComponent<Animator>();
    if (!_animator) _animator = GetComponentInParent<Animator>();
    _last = transform()->position();
}

void LocomotionSpeed::LateUpdate()
{
    const float dt = world().time.deltaTime;
    const glm::vec3 now = transform()->position();
    const glm::vec3 moved = now - _last;
    _last = now;
    if (!(dt > 0.0f)) return; // paused: keep the pace the clip had
    const float measured = std::sqrt(moved.x * moved.x + moved.z * moved.z) / dt;
    if (!(measured < kTeleportSpeed)) return;
    const float k = smoothing > 0.0f ? std::clamp(dt * smoothing, 0.0f, 1.0f) : 1.0f;
    _speed += (measured - _speed) * k;
    if (Animator* a = _animator.Get())
        a->SetFloat(parameter, referenceSpeed > 0.0f ? _speed / referenceSpeed : _speed);
}

void LocomotionSpeed::Register(TypeRegistry& r)
{
    r.Component<LocomotionSpeed>("LocomotionSpeed")
        .Field("parameter", &LocomotionSpeed::parameter)
        .Field("referenceSpeed", &LocomotionSpeed::referenceSpeed)
        .Range(0.0, 100.0)
        .Field("smoothing", &LocomotionSpeed::smoothing)
        .Range(0.0, 1000.0);
}
} // namespace engine
