/*
 * Late each frame, turns the centre of a HUD rectangle into a fraction of the screen and moves
 * this object to the world point behind it, depth away from the main camera.
 */
#include "game/ui/CounterTarget.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/camera/Camera.h"

namespace game
{
void CounterTarget::LateUpdate()
{
    engine::World& w = world();
    engine::Camera* cam = engine::Camera::Main(w);
    if (!cam || !counter) return;
    const engine::Rect rect = counter->ScreenRect();
    const glm::vec2 screen(w.input.screenWidth, w.input.screenHeight);
    // Guards the division below; without a screen size the object keeps its last position.
    if (screen.x <= 0.0f || screen.y <= 0.0f) return;
    const glm::vec2 viewport = rect.center() / screen;
    transform()->SetPosition(cam->ViewportToWorldPoint(glm::vec3(viewport, depth)));
}

void CounterTarget::Register(engine::TypeRegistry& r)
{
    r.Component<CounterTarget>("CounterTarget")
        .Field("counter", &CounterTarget::counter)
        .Field("depth", &CounterTarget::depth);
}
} // namespace game
