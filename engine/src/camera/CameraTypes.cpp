// The camera types, one line per type; each registers itself beside its source.
#include "engine/Registry.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"

namespace engine
{
void RegisterCameraTypes(TypeRegistry& r)
{
    Camera::Register(r);
    VirtualCamera::Register(r);
    CameraBrain::Register(r);
}
} // namespace engine
