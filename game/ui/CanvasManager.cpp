// The first press starts the game once; later presses never reach this object again.
#include "game/ui/CanvasManager.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "game/level/GameManager.h"

namespace game
{
void CanvasManager::Start()
{
    gameManagerHelper = GameManagerHelper::Instance();
    _gameManager = world().FindObjectOfType<GameManager>();
}

void CanvasManager::OnPointerDown(const engine::PointerEvent&)
{
    // This test comes first so that a press during a running game changes nothing: the hints, the
    // status holder and this object all stay as they are.
    if (gameManagerHelper && gameManagerHelper->ExecuteGame()) return;
    if (_gameManager && _gameManager->_gameUIManager)
    {
        IHud& hud = *_gameManager->_gameUIManager;
        // Each of the three HUD objects may be null, hence the test inside the loop.
        for (engine::GameObject* go :
             {hud.HandPointerMovementDrag(), hud.HandPointerMovementSwipe(), hud.LevelProgressHolder()})
            if (go) go->SetActive(false);
    }
    if (gameManagerHelper) gameManagerHelper->GameStart.Invoke();
    // Comes last, after the start event has gone out, because it switches off the object this
    // handler belongs to.
    gameObject()->SetActive(false);
}

void CanvasManager::Register(engine::TypeRegistry& r)
{
    r.Component<CanvasManager>("CanvasManager");
}
} // namespace game
