// Places a gem in the screen's top-right corner, or a key in its top-left, 24 m in front of the main camera.
#include "game/camera/ToCornerOfScreen.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/camera/Camera.h"

namespace game
{
namespace
{
/// Viewport corner and the nudge back onto the screen, per type; types without a row stay put.
struct Corner
{
    CollectibleType type;
    glm::vec3 viewport;
    glm::vec3 nudge;
};
constexpr Corner kCorners[] = {
    {CollectibleType::Gem, {1.0f, 1.0f, 24.0f}, {-1.0f, -1.0f, 0.0f}},
    {CollectibleType::Key, {0.0f, 1.0f, 24.0f}, {1.0f, -2.0f, 0.0f}},
};
} // namespace

void ToCornerOfScreen::Start()
{
    engine::Camera* cam = engine::Camera::Main(world());
    if (!cam) return;
    for (const Corner& c : kCorners)
        if (c.type == collectibleType)
            transform()->SetPosition(cam->ViewportToWorldPoint(c.viewport) + c.nudge);
}

void ToCornerOfScreen::Register(engine::TypeRegistry& r)
{
    r.Component<ToCornerOfScreen>("ToCornerOfScreen")
        .Field("collectibleType", &ToCornerOfScreen::collectibleType);
}
} // namespace game
