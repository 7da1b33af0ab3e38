// Registration of the camera rig, the camera effects, the camera mover and the constant rotator.
#include "engine/Registry.h"
#include "game/camera/CamShake.h"
#include "game/camera/CamSlowMotionDelay.h"
#include "game/camera/CameraFOVLerp.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/CameraSmoothFollowZefa.h"
#include "game/camera/ConstantRotator.h"
#include "game/camera/ShakeCamera.h"

namespace game
{
void RegisterCameraTypes(engine::TypeRegistry& r)
{
    r.Record<ShakeCurveKey>("ShakeCurveKey")
        .Field("time", &ShakeCurveKey::time)
        .Field("value", &ShakeCurveKey::value)
        .Field("inTangent", &ShakeCurveKey::inTangent)
        .Field("outTangent", &ShakeCurveKey::outTangent);
    r.Record<ShakeCurve>("ShakeCurve").Field("keys", &ShakeCurve::keys);

    r.Component<CameraFollow>("CameraFollow")
        .Field("_defaultCamSetup", &CameraFollow::_defaultCamSetup)
        .Field("dampMultiplier", &CameraFollow::dampMultiplier)
        .Op("Staring", &CameraFollow::Staring)
        .Op("CheckPlayerInView", &CameraFollow::CheckPlayerInView);
    r.Component<CamSlowMotionDelay>("CamSlowMotionDelay")
        .Field("slowMotionTimeScale", &CamSlowMotionDelay::slowMotionTimeScale)
        .Op("SlowMotionEffect", &CamSlowMotionDelay::SlowMotionEffect)
        .Op("EndMotionEffect", &CamSlowMotionDelay::EndMotionEffect)
        .Op("StartSlowMotionDelay", &CamSlowMotionDelay::StartSlowMotionDelay)
        .Op("StartSlowMotionDelayNew", &CamSlowMotionDelay::StartSlowMotionDelayNew);
    r.Component<CamShake>("CamShake")
        .Field("camShakeY", &CamShake::camShakeY)
        .Field("camShakeX", &CamShake::camShakeX)
        .Field("camShakeZ", &CamShake::camShakeZ)
        .Field("randomize", &CamShake::randomize);
    r.Component<ShakeCamera>("ShakeCamera")
        .Field("myValue", &ShakeCamera::myValue)
        .Op("SetupSC", &ShakeCamera::SetupSC)
        .Op("ShakeCam", &ShakeCamera::ShakeCam)
        .Op("ShakeCamMyValue", &ShakeCamera::ShakeCamMyValue);
    r.Component<CameraFOVLerp>("CameraFOVLerp")
        .Field("FovStart", &CameraFOVLerp::FovStart)
        .Field("FovEnd", &CameraFOVLerp::FovEnd)
        .Field("TransitionTime", &CameraFOVLerp::TransitionTime);
    r.Component<CameraSmoothFollowZefa>("CameraSmoothFollowZefa")
        .Field("target", &CameraSmoothFollowZefa::target)
        .Field("movementTime", &CameraSmoothFollowZefa::movementTime)
        .Field("rotationSpeed", &CameraSmoothFollowZefa::rotationSpeed);
    r.Component<ConstantRotator>("ConstantRotator")
        .Field("rotationSpeed", &ConstantRotator::rotationSpeed)
        .Op("SetRotationSpeedX", &ConstantRotator::SetRotationSpeedX);
}
} // namespace game
