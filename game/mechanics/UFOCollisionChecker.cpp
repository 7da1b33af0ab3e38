// The strike: tag and layer "Breakable", the multiplier on the HUD, the saucer's fall.
#include "game/mechanics/UFOCollisionChecker.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/physics/Physics.h"
#include "game/level/GameManager.h"
#include "game/mechanics/X1X2GameController.h"
#include <string>

namespace game
{
void UFOCollisionChecker::Start()
{
    _myTransform = transform();
    _gameManager = world().FindObjectOfType<GameManager>();
    _X1X2GameController = world().FindObjectOfType<X1X2GameController>();
    _body = GetComponent<engine::Rigidbody>();
}

void UFOCollisionChecker::OnTriggerEnter(engine::Collider& other)
{
    const engine::GameObject* go = other.gameObject();
    if (!go->CompareTag("Breakable") || go->layer != engine::LayerMask::NameToLayer("Breakable")) return;
    world().log.Log("Değdi");
    if (_X1X2GameController)
    {
        X1X2GameController& formation = *_X1X2GameController;
        if (_gameManager)
            if (IHud* hud = _gameManager->_gameUIManager.Get())
                hud->ShowImportantMessage("X" + std::to_string(formation.order));
        formation.order += 1;
    }
    StartCoroutine(RemoveFromFormationIE());
}

engine::Routine UFOCollisionChecker::RemoveFromFormationIE()
{
    co_await engine::WaitForSeconds(0.1f);
    if (X1X2GameController* formation = _X1X2GameController.Get())
    {
        // A saucer already falling can strike a second target: it has left the formation, and the
        // formation must not be told twice (on the last saucer that would end the stage again).
        if (formation->RemoveUFO(transform()))
        {
            formation->ChangeFollowedUFO();
            formation->PlayBloodParticle(transform()->position());
        }
    }
    if (engine::Rigidbody* body = _body.Get())
    {
        body->isKinematic = false;
        body->useGravity = true;
    }
    co_await engine::NextFrame();
}

void UFOCollisionChecker::Register(engine::TypeRegistry& r)
{
    r.Component<UFOCollisionChecker>("UFOCollisionChecker");
}
} // namespace game
