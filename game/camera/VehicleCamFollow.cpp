// Trails a vehicle from behind and above, at half its sideways travel, eased each physics step.
#include "game/camera/VehicleCamFollow.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include <algorithm>

namespace game
{
void VehicleCamFollow::Awake()
{
    _cameraTransform = transform();
}

// The offsets run along the world axes, not the vehicle's heading: a vehicle at x = 4 gives a goal
// at x = 2.
void VehicleCamFollow::FixedUpdate()
{
    if (!_player || !_cameraTransform) return;
    const glm::vec3 v = _player->position();
    const glm::vec3 goal(0.5f * v.x, v.y + _heightOffset, v.z - _distanceToTarget);
    // A step of 0.02 s with `_damp` 5 gives 0.1, a tenth of the remaining gap. The clamp makes a
    // large rate land on the goal instead of passing it.
    const float t = std::clamp(world().time.fixedDeltaTime * _damp, 0.0f, 1.0f);
    const glm::vec3 p = _cameraTransform->position();
    _cameraTransform->SetPosition(p + (goal - p) * t);
}

void VehicleCamFollow::Register(engine::TypeRegistry& r)
{
    r.Component<VehicleCamFollow>("VehicleCamFollow")
        .Field("_player", &VehicleCamFollow::_player)
        .Field("_distanceToTarget", &VehicleCamFollow::_distanceToTarget)
        .Field("_heightOffset", &VehicleCamFollow::_heightOffset)
        .Field("_damp", &VehicleCamFollow::_damp);
}
} // namespace game
