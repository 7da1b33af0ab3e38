// The camera subsystem's types, in registration order.
#include "game/camera/CamShake.h"
#include "game/camera/CamSlowMotionDelay.h"
#include "game/camera/CameraFOVLerp.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/CameraSmoothFollowZefa.h"
#include "game/camera/ConstantRotator.h"
#include "game/camera/ShakeCamera.h"
#include "game/camera/ShakeCurve.h"

namespace game
{
void RegisterCameraTypes(engine::TypeRegistry& r)
{
    ShakeCurveKey::Register(r);
    ShakeCurve::Register(r);
    CameraFollow::Register(r);
    CamSlowMotionDelay::Register(r);
    CamShake::Register(r);
    ShakeCamera::Register(r);
    CameraFOVLerp::Register(r);
    CameraSmoothFollowZefa::Register(r);
    ConstantRotator::Register(r);
}
} // namespace game
