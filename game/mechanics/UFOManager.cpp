// Straight flight of the simple formation.
#include "game/mechanics/UFOManager.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/camera/Camera.h"
#include "game/level/GameManager.h"
#include "game/mechanics/UFOSteering.h"
#include <algorithm>

namespace game
{
void UFOManager::Start()
{
    _gameManager = world().FindObjectOfType<GameManager>();
    if (engine::Camera* cam = engine::Camera::Main(world())) _mainCameraTransform = cam->transform();
    _myTransform = transform();
    _bloodParticle = world().Instantiate("BloodParticle");
    if (_bloodParticle) _bloodParticle->SetActive(false);
    // Both lists grow together, so one index means one saucer in each. A child without a rigid
    // body adds an empty reference, which MoveIE skips.
    for (int i = 0; i < transform()->childCount(); ++i)
    {
        engine::Transform* child = transform()->GetChild(i);
        if (child->gameObject()->name == "StillCam") continue;
        UFOS.emplace_back(child);
        UFOSRB.emplace_back(child->gameObject()->GetComponentInChildren<engine::Rigidbody>(true));
    }
}

void UFOManager::Update()
{
    if (!run) return;
    _h = world().input.GetAxis("Horizontal");
    _v = world().input.GetAxis("Vertical");
    // Squared length, so the 0.1 threshold below means a deflection of about 0.32: 0.3 on one axis
    // gives 0.09 and does not count, 0.4 gives 0.16 and does.
    _magnitude = _h * _h + _v * _v;
    if (_magnitude > 0.1f && _gameManager && !_gameManager->_playerInput) HidePointerHints(*_gameManager);
    // Each running frame starts a routine of its own, which makes a single step and then ends.
    StartCoroutine(MoveIE());
}

engine::Routine UFOManager::MoveIE()
{
    if (!stopCharacter)
    {
        moveDirection = glm::vec3(0.0f, 0.0f, 1.0f);
        for (auto& body : UFOSRB)
            if (body) body->velocity = glm::vec3(0.0f, 0.0f, 10.0f);
        const glm::vec3 p = transform()->position();
        // At 1/60 s the factor is 0.5, so the manager moves half a metre; from 1/30 s upwards the
        // clamp holds it to one metre a frame.
        transform()->SetPosition(glm::mix(p, p + glm::vec3(0.0f, 0.0f, 1.0f),
                                          std::clamp(world().time.deltaTime * 30.0f, 0.0f, 1.0f)));
    }
    co_await engine::NextFrame();
}

void UFOManager::Register(engine::TypeRegistry& r)
{
    r.Component<UFOManager>("UFOManager")
        .Field("stopCharacter", &UFOManager::stopCharacter)
        .Field("run", &UFOManager::run);
}
} // namespace game
