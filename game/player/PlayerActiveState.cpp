/*
 * Caches the character's controller when an animation state is entered.
 */
#include "game/player/PlayerActiveState.h"
#include "engine/Registry.h"
#include "game/player/ZefaPlayerController.h"

namespace game
{
void PlayerActiveState::OnStateEnter()
{
    // A controller set in the scene, or found on an earlier entry, is kept.
    if (!_playerController) _playerController = GetComponent<ZefaPlayerController>();
}

void PlayerActiveState::Register(engine::TypeRegistry& r)
{
    r.Component<PlayerActiveState>("PlayerActiveState")
        .Field("_playerController", &PlayerActiveState::_playerController)
        .Op("OnStateEnter", &PlayerActiveState::OnStateEnter);
}
} // namespace game
