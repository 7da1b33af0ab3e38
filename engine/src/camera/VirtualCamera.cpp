// Virtual camera poses and the choice of the live one.
#include "engine/camera/VirtualCamera.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/camera/CameraSystem.h"

namespace engine
{
// Produces virtual camera poses and picks the one that CameraBrain shows. Enabling a camera stamps
// it and adds it to the system's list; LiveVirtualCamera walks that list for the highest priority.
// On a tie the larger stamp wins, which is why a stamp is taken each time a camera is enabled.
void VirtualCamera::OnEnable()
{
    CameraSystem& system = world().GetSystem<CameraSystem>();
    _activationStamp = system.NextActivationStamp();
    system.virtualCameras().Add(this);
}

void VirtualCamera::OnDisable()
{
    if (auto* system = world().FindSystem<CameraSystem>()) system->virtualCameras().Remove(this);
}

CameraPose VirtualCamera::UpdatePose()
{
    Transform* t = transform();
    if (follow) t->SetPosition(follow->position() + followOffset);
    // The move comes first, because the direction to lookAt depends on the new position.
    if (lookAt) t->LookAt(lookAt->position());
    return {t->position(), t->rotation(), fieldOfView};
}

bool VirtualCamera::IsLive() const
{
    auto* system = world().FindSystem<CameraSystem>();
    return system && system->LiveVirtualCamera() == this;
}

VirtualCamera* CameraSystem::LiveVirtualCamera()
{
    VirtualCamera* best = nullptr;
    _virtualCameras.ForEach(
        [&](VirtualCamera& v)
        {
            // Skipped so that the brain does not follow a camera on its way out.
            if (v.IsDestroying()) return;
            if (!best || v.priority > best->priority ||
                (v.priority == best->priority && v.activationStamp() > best->activationStamp()))
                best = &v;
        });
    return best;
}

void VirtualCamera::Register(TypeRegistry& r)
{
    r.Component<VirtualCamera>("VirtualCamera")
        .Field("priority", &VirtualCamera::priority)
        .Field("fieldOfView", &VirtualCamera::fieldOfView)
        .Field("follow", &VirtualCamera::follow)
        .Field("followOffset", &VirtualCamera::followOffset)
        .Field("lookAt", &VirtualCamera::lookAt);
}
} // namespace engine
