// Hands the stage's shake value to the camera shake.
#include "game/camera/ShakeCamera.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "game/camera/CamShake.h"

namespace game
{
// Has to run before the shake calls: until it finds a CamShake, `_camShake` stays empty and
// ShakeCam does nothing.
void ShakeCamera::SetupSC()
{
    _camShake = world().FindObjectOfType<CamShake>();
}

void ShakeCamera::ShakeCam(float value)
{
    // The same number goes in as first and last argument, so one value sets both.
    if (_camShake) _camShake->Shake(value, false, value);
}

void ShakeCamera::ShakeCamMyValue()
{
    ShakeCam(myValue);
}

void ShakeCamera::Register(engine::TypeRegistry& r)
{
    r.Component<ShakeCamera>("ShakeCamera")
        .Field("myValue", &ShakeCamera::myValue)
        .Op("SetupSC", &ShakeCamera::SetupSC)
        .Op("ShakeCam", &ShakeCamera::ShakeCam)
        .Op("ShakeCamMyValue", &ShakeCamera::ShakeCamMyValue);
}
} // namespace game
