/*
 * A timer coroutine started in Start calls ChangeSign, which toggles the hand through the player
 * controller.
 */
#include "game/mechanics/HandPositionChanger.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "game/level/GameManager.h"
#include "game/player/ZefaPlayerController.h"

namespace game
{
void HandPositionChanger::Register(engine::TypeRegistry& r)
{
    r.Component<HandPositionChanger>("HandPositionChanger")
        .Op("ChangeSign", &HandPositionChanger::ChangeSign);
}

void HandPositionChanger::Start()
{
    _gameManager = world().FindObjectOfType<GameManager>();
    isClosed = false;
    StartCoroutine(ChangeSignIE(world().random.Range(4.0f, 5.0f)));
}

// The loop has no exit of its own. With an interval of 4.5 s the calls come at 3, 7.5 and 12 s;
// those made outside play do nothing, and the rhythm carries on.
engine::Routine HandPositionChanger::ChangeSignIE(float interval)
{
    co_await engine::WaitForSeconds(3.0f);
    for (;;)
    {
        ChangeSign();
        co_await engine::WaitForSeconds(interval);
    }
}

void HandPositionChanger::ChangeSign()
{
    // Returning before isClosed changes keeps the hand's state for the next call that counts.
    if (!_gameManager || _gameManager->levelFinished || !_gameManager->_playerInput) return;
    ZefaPlayerController* player = _gameManager->_zefaPlayerController.Get();
    if (isClosed)
    {
        isClosed = false;
        if (player) player->SignOpen();
        return;
    }
    // The state flips even when no player is found.
    isClosed = true;
    const int sign = world().random.Range(0, 3);
    if (player) player->SignClose(sign);
}
} // namespace game
