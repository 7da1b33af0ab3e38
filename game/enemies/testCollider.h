// A hex floor tile: raised ones sink under the runner and fill the HUD's country bar.
#pragma once
#include "engine/Component.h"
#include "game/level/Partners.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
class GameManager;

class testCollider : public engine::Component, public IFloorTile
{
  public:
    engine::Ref<GameManager> _gameManager;
    /// The tile stands raised and waits for the runner.
    bool isUp = false;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    bool IsUp() const override { return isUp; }

    static void Register(engine::TypeRegistry& r);

  private:
    void SetRate(float rate);
};
} // namespace game
