// On every saucer of the gate game: a strike on a breakable target announces the next multiplier and
// drops the saucer out of the formation.
#pragma once
#include "engine/Component.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
class GameManager;
class X1X2GameController;

class UFOCollisionChecker : public engine::Component
{
  public:
    engine::Ref<engine::Transform> _myTransform;
    engine::Ref<GameManager> _gameManager;
    engine::Ref<X1X2GameController> _X1X2GameController;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    /// Waits 0.1 s, takes the saucer out of the formation and lets it fall.
    engine::Routine RemoveFromFormationIE();

    static void Register(engine::TypeRegistry& r);

  private:
    engine::Ref<engine::Rigidbody> _body;
};
} // namespace game
