// Opens the HUD's country bar and fills the quiz panels of a hex-tile stage once the orchestrator has
// counted the stage's raised tiles.
#pragma once
#include "engine/Component.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
class GameManager;

class HexStageStarter : public engine::Component
{
  public:
    engine::Ref<GameManager> _gameManager;

    void Start() override;

    static void Register(engine::TypeRegistry& r);

  private:
    engine::Routine OpenCountryBarIE();
};
} // namespace game
