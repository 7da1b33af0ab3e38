// The full-screen touch catcher that starts the game on the first press: it hides the steering hints
// and the progress dots, starts the status holder and takes itself away.
#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "game/boot/GameManagerHelper.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
class GameManager;

class CanvasManager : public engine::Component, public engine::PointerHandler
{
  public:
    /// The registered status holder, taken on the first frame.
    engine::Ref<GameManagerHelper> gameManagerHelper;
    /// The level orchestrator, found on the first frame.
    engine::Ref<GameManager> _gameManager;

    void Start() override;
    /// A press on the surface; ignored while the game is already running.
    void OnPointerDown(const engine::PointerEvent& e) override;

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
