// Joystick steering: the first push over the start magnitude begins the run; every frame the stick's
// axes become a direction on the ground plane seen from the camera.
#include "game/player/DragController.h"
#include "engine/Input.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/camera/Camera.h"
#include "game/camera/CameraMath.h"
#include "game/level/GameManager.h"
#include "game/player/SteeringHints.h"
#include <algorithm>
#include <glm/gtc/quaternion.hpp>

namespace game
{
void DragController::Start()
{
    Init();
}

void DragController::Init()
{
    engine::World& w = world();
    _gameManager = w.FindObjectOfType<GameManager>();
    myTransform = transform();
    joystick = w.FindObjectOfType<engine::Joystick>();
    if (!joystick) w.log.Log("nulll");
    if (engine::Camera* cam = engine::Camera::Main(w)) _mainCameraTransform = cam->transform();
    if (_gameManager) ShowDragHint(*_gameManager);
}

void DragController::Update()
{
    GameManager* gm = _gameManager.Get();
    if (gm && gm->levelFinished)
    {
        // The stick leaves with the run: it would show through the end screens.
        if (engine::Joystick* stick = joystick.Get(); stick && stick->gameObject()->activeSelf())
            stick->gameObject()->SetActive(false);
        return;
    }
    if (world().input.GetKeyDown(engine::KeyCode::P))
        if (IHud* hud = gm ? gm->_gameUIManager.Get() : nullptr) hud->Pause();
    // The push read last frame starts the run, so the first frame of a push only arms it.
    if (gm && !gm->_playerInput && _magnitude > kStartMagnitude) BeginPlayerInput(*gm, "geldiiii");
    TakeInput();
}

void DragController::TakeInput()
{
    const engine::Joystick* stick = joystick.Get();
    _h = stick ? stick->Horizontal() : 0.0f;
    _v = stick ? stick->Vertical() : 0.0f;
    _magnitude = _h * _h + _v * _v;
    glm::vec3 f(0.0f, 0.0f, 1.0f);
    if (const engine::Transform* cam = _mainCameraTransform.Get())
    {
        const glm::vec3 flat(cam->forward().x, 0.0f, cam->forward().z);
        // A camera looking straight down has no ground forward; world forward stands in.
        if (glm::length(flat) > 1e-4f) f = glm::normalize(flat);
    }
    const glm::vec3 r(f.z, 0.0f, -f.x);
    _direction = r * _h + f * _v;
}

void DragController::SetLookatPoint(engine::Transform* target)
{
    engine::Transform* point = _lookatPoint.Get();
    if (!point || !target) return;
    const float k = std::clamp(world().time.deltaTime * 10.0f, 0.0f, 1.0f);
    point->SetPosition(point->position() + (target->position() - point->position()) * k);
}

void DragController::Looking()
{
    const GameManager* gm = _gameManager.Get();
    engine::Transform* t = myTransform.Get();
    const engine::Transform* point = _lookatPoint.Get();
    if (!gm || !gm->_playerInput || !t || !point) return;
    glm::vec3 away = t->position() - point->position();
    away.y = 0.0f;
    if (glm::length(away) < 1e-4f) return; // on the point itself: no way to face away from it
    const glm::quat look = glm::quatLookAtLH(glm::normalize(away), glm::vec3(0.0f, 1.0f, 0.0f));
    t->SetRotation(
        NlerpRotation(t->rotation(), look, std::clamp(world().time.deltaTime * 50.0f, 0.0f, 1.0f)));
}

void DragController::Register(engine::TypeRegistry& r)
{
    r.Component<DragController>("DragController")
        .Field("_lookatPoint", &DragController::_lookatPoint)
        .Op("Looking", &DragController::Looking)
        .Op("Movement", &DragController::Movement);
}
} // namespace game
