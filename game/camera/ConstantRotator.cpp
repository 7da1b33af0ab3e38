// Constant spin in scaled time.
#include "game/camera/ConstantRotator.h"
#include "engine/Registry.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace game
{
// Turns the object each frame by its speed times the frame's scaled time, so 90 degrees per second
// over 0.02 s adds 1.8 degrees; a zero speed leaves the transform untouched.
void ConstantRotator::Update()
{
    if (rotationSpeed == glm::vec3(0.0f)) return;
    transform()->Rotate(rotationSpeed * world().time.deltaTime);
}

void ConstantRotator::Register(engine::TypeRegistry& r)
{
    r.Component<ConstantRotator>("ConstantRotator")
        .Field("rotationSpeed", &ConstantRotator::rotationSpeed)
        .Op("SetRotationSpeedX", &ConstantRotator::SetRotationSpeedX);
}
} // namespace game
