/*
 * Looks up the level's GameManager once at start and, on request, plays the next entry of its
 * gold-collect pool at a given point. The other puffs in the header forward to GoldPuff, so they
 * share its effect and its pool index.
 */
#include "game/player/PlayerColliderChecking.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "game/level/GameManager.h"
#include "game/player/ZefaPlayerController.h"

namespace game
{
void PlayerColliderChecking::Start()
{
    _gameManager = world().FindObjectOfType<GameManager>();
}

void PlayerColliderChecking::GoldPuff(glm::vec3 position)
{
    // Nothing plays before Start has run or in a scene without a GameManager.
    if (GameManager* gm = _gameManager.Get())
        GameManager::PlayFromPool(gm->_collectGoldFX, gm->_collectGoldFXIndex, position);
}

void PlayerColliderChecking::Register(engine::TypeRegistry& r)
{
    r.Component<PlayerColliderChecking>("PlayerColliderChecking")
        .Field("_zefaPlayerController", &PlayerColliderChecking::_zefaPlayerController)
        .Field("isLeft", &PlayerColliderChecking::isLeft)
        .Field("showGizmo", &PlayerColliderChecking::showGizmo)
        .Field("gizmoPosition", &PlayerColliderChecking::gizmoPosition);
}
} // namespace game
