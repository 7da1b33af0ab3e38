// Dragging and turning an object with the pointer; the press must land on the object's own collider.
#include "game/player/MouseDrag.h"
#include "engine/Input.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/camera/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/level/GameManager.h"
#include "game/player/PrimaryPointer.h"
#include <algorithm>

namespace game
{
void MouseDrag::Start()
{
    _gameManager = world().FindObjectOfType<GameManager>();
    deactivated = false;
    snapped = false;
    // Gives the first turn a real starting point instead of the corner (0, 0).
    LastMousePosition = GetNormalizedMousePosition();
}

glm::vec2 MouseDrag::GetNormalizedMousePosition() const
{
    const engine::InputState& in = world().input;
    glm::vec2 at;
    ReadPrimaryPointer(in, at);
    // Divides pixels by the screen size; the floor of 1 prevents a division by zero while the
    // screen has no size.
    return {at.x / std::max(in.screenWidth, 1.0f), at.y / std::max(in.screenHeight, 1.0f)};
}

glm::vec2 MouseDrag::GetNormalizedDeltaMousePosition() const
{
    // Measured against the position Update last recorded, so it shrinks to zero once Update has
    // stored the current one.
    return GetNormalizedMousePosition() - LastMousePosition;
}

void MouseDrag::TrackPointer()
{
    glm::vec2 at;
    const PointerPress press = ReadPrimaryPointer(world().input, at);
    if (press == PointerPress::Up || press == PointerPress::None)
    {
        _dragging = false;
        return;
    }
    // A pointer that is merely held keeps the drag as it was; only a fresh press casts a ray.
    if (press != PointerPress::Down) return;
    // Cleared first, so a press with no camera or no hit leaves the object undragged.
    _dragging = false;
    const engine::Camera* cam = engine::Camera::Main(world());
    if (!cam) return;
    const engine::Ray ray = cam->ScreenPointToRay(at);
    if (auto hit = world().GetSystem<engine::PhysicsSystem>().Raycast(ray.origin, ray.direction))
        _dragging = hit->collider && hit->collider->gameObject() == gameObject();
    // A finger lands where it lands: the turn counts from the press, not from where the last touch left.
    if (_dragging) LastMousePosition = GetNormalizedMousePosition();
}

void MouseDrag::Update()
{
    // The drag of this frame sees the pointer position the previous update recorded.
    TrackPointer();
    if (_dragging) OnMouseDrag();
    // Once deactivated or snapped, the object ignores the mode keys and stops recording the
    // pointer.
    if (deactivated || snapped) return;
    const engine::InputState& in = world().input;
    // The flags are static, so one active instance switches the mode for all of them, and exactly
    // one flag is left true.
    if (in.GetKeyDown(engine::KeyCode::W))
    {
        Translate = true;
        Rotate = false;
    }
    if (in.GetKeyDown(engine::KeyCode::E))
    {
        Translate = false;
        Rotate = true;
    }
    // Must follow OnMouseDrag, which turns by the difference between the current and the recorded
    // position; recording earlier would make that difference zero.
    LastMousePosition = GetNormalizedMousePosition();
    if (_gameManager && _gameManager->_inputDeactivated) deactivated = true;
}

void MouseDrag::OnMouseDrag()
{
    if (deactivated || snapped) return;
    const engine::Camera* cam = engine::Camera::Main(world());
    if (!cam) return;
    engine::Transform* t = transform();
    if (Translate)
    {
        glm::vec2 at;
        ReadPrimaryPointer(world().input, at);
        // The object's own depth from the camera is needed to turn the 2D pointer back into a
        // world point at the same distance. World z is then kept, and x and y are clamped: with
        // the default bounds, x = 2 becomes 0.92.
        const float z = cam->WorldToScreenPoint(t->position()).z;
        const glm::vec3 w = cam->ScreenToWorldPoint(glm::vec3(at, z));
        t->SetPosition({std::clamp(w.x, playableRadiusXMin, playableRadiusXMax),
                        std::clamp(w.y, playableRadiusYMin, playableRadiusYMax), t->position().z});
    }
    if (Rotate)
    {
        const glm::vec2 v = GetNormalizedMousePosition();
        const float dt = world().time.deltaTime;
        const engine::Transform* view = cam->transform();
        // At sensitivity 10 and a 0.02 second frame, moving a tenth of the viewport gives 0.1 * 10
        // * 1000 * 0.02 = 20 degrees.
        const float pitch = (v.y - LastMousePosition.y) * Sensitivity * 1000.0f * dt;
        const float yaw = (v.x - LastMousePosition.x) * Sensitivity * -1000.0f * dt;
        // The camera's axes, applied on the left, make the turn follow the screen however the
        // object is already rotated. Normalizing stops rounding errors from building up over many
        // frames.
        const glm::quat turn = glm::angleAxis(glm::radians(yaw), view->up()) *
                               glm::angleAxis(glm::radians(pitch), view->right());
        t->SetRotation(glm::normalize(turn * t->rotation()));
    }
}

void MouseDrag::Register(engine::TypeRegistry& r)
{
    r.Component<MouseDrag>("MouseDrag")
        .Field("InformEventSystem", &MouseDrag::InformEventSystem)
        .Field("Sensitivity", &MouseDrag::Sensitivity)
        .Field("playableRadiusXMin", &MouseDrag::playableRadiusXMin)
        .Field("playableRadiusXMax", &MouseDrag::playableRadiusXMax)
        .Field("playableRadiusYMin", &MouseDrag::playableRadiusYMin)
        .Field("playableRadiusYMax", &MouseDrag::playableRadiusYMax)
        .Field("snapped", &MouseDrag::snapped);
}
} // namespace game
