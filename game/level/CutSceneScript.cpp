/*
 * Enters or leaves a cut scene, depending on exitCutScene, by driving the player, the camera and
 * the director in turn. SetupCS has to hand over the manager first, since player and camera are
 * reached through it.
 */
#include "game/level/CutSceneScript.h"
#include "engine/Registry.h"
#include "game/level/GameManager.h"
#include "game/player/ZefaPlayerController.h"

namespace game
{
void CutSceneScript::SetupCS(GameManager* gpm)
{
    _gameManager = gpm;
}

void CutSceneScript::CutSceneProc()
{
    // Without a manager an exit does nothing, and an entry only plays the director.
    GameManager* gm = _gameManager.Get();
    ZefaPlayerController* player = gm ? gm->_zefaPlayerController.Get() : nullptr;
    if (exitCutScene)
    {
        if (player) player->CutSceneExit();
        return;
    }
    if (player) player->CutSceneEnter();
    if (gm && gm->_cameraFollow) gm->_cameraFollow->SetCamControlValues(camSetup);
    if (cutScene) cutScene->Play();
}

void CutSceneScript::Register(engine::TypeRegistry& r)
{
    r.Component<CutSceneScript>("CutSceneScript")
        .Field("exitCutScene", &CutSceneScript::exitCutScene)
        .Field("cutScene", &CutSceneScript::cutScene)
        .Field("camSetup", &CutSceneScript::camSetup)
        .Op("CutSceneProc", &CutSceneScript::CutSceneProc);
}
} // namespace game
