// Turns its object once about its own y axis every 5 s, for ever, at an even speed.
#include "game/camera/RotateAround.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/tween/Tween.h"

namespace game
{
void RotateAround::Start()
{
    world()
        .GetSystem<engine::TweenSystem>()
        .LocalRotate(transform(), glm::vec3(0.0f, 360.0f, 0.0f), 5.0f)
        .SetRelative()
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental);
}

void RotateAround::Register(engine::TypeRegistry& r)
{
    r.Component<RotateAround>("RotateAround");
}
} // namespace game
