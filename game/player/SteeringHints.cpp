// The first input of a level and the drag hint, shared by the steering components.
#include "game/player/SteeringHints.h"
#include "engine/World.h"
#include "game/level/GameManager.h"

namespace game
{
void BeginPlayerInput(GameManager& gm, const char* log)
{
    gm._playerInput = true;
    gm.world().log.Log(log);
    gm.StartMusic();
    if (IHud* hud = gm._gameUIManager.Get())
        for (engine::GameObject* o :
             {hud->HandPointerMovementDrag(), hud->HandPointerMovementSwipe(), hud->LevelProgressHolder()})
            if (o) o->SetActive(false);
}

void ShowDragHint(GameManager& gm)
{
    IHud* hud = gm._gameUIManager.Get();
    if (!hud || gm._playerInput) return;
    engine::GameObject* swipe = hud->HandPointerMovementSwipe();
    engine::GameObject* drag = hud->HandPointerMovementDrag();
    if (!swipe || !drag || !swipe->activeSelf()) return;
    swipe->SetActive(false);
    drag->SetActive(true);
}
} // namespace game
