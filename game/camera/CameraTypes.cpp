// The camera subsystem's types, in registration order.
#include "game/camera/CamShake.h"
#include "game/camera/CamSlowMotionDelay.h"
#include "game/camera/CameraFOVLerp.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/CameraMovement.h"
#include "game/camera/CameraSmoothFollowZefa.h"
#include "game/camera/ConstantRotator.h"
#include "game/camera/FogFollowScript.h"
#include "game/camera/FollowAnObject.h"
#include "game/camera/FollowObject.h"
#include "game/camera/FollowTransform.h"
#include "game/camera/LookAtObject.h"
#include "game/camera/PropellerRotationSc.h"
#include "game/camera/RotateAround.h"
#include "game/camera/ShakeCamera.h"
#include "game/camera/ShakeCurve.h"
#include "game/camera/ToCornerOfScreen.h"
#include "game/camera/TrashMoveZeroSc.h"
#include "game/camera/VehicleCamFollow.h"

namespace game
{
// Hands one registry to the static `Register` of each camera type in turn. Those methods hold the
// details: `CameraFollow`, for example, enters its default record, its damping multiplier and two
// callable operations under its class name. Nothing is created here, and a type without a call in
// this list isn't registered through this function.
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
    CameraMovement::Register(r);
    VehicleCamFollow::Register(r);
    FollowObject::Register(r);
    FollowTransform::Register(r);
    FollowAnObject::Register(r);
    LookAtObject::Register(r);
    ToCornerOfScreen::Register(r);
    RotateAround::Register(r);
    PropellerRotationSc::Register(r);
    TrashMoveZeroSc::Register(r);
    FogFollowScript::Register(r);
}
} // namespace game
