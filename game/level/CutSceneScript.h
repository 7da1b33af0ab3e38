// Starts a sequenced cut scene (or leaves one) when its stage's event script runs.
#pragma once
#include "engine/Component.h"
#include "engine/Director.h"
#include "game/level/CamSetup.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
class GameManager;

class CutSceneScript : public engine::Component
{
  public:
    engine::Ref<GameManager> _gameManager;
    bool exitCutScene = false;
    engine::Ref<engine::PlayableDirector> cutScene;
    CamSetup camSetup;

    void SetupCS(GameManager* gpm);
    /// Leaves the cut scene, or enters it: the player stops, the camera takes camSetup, the scene plays.
    void CutSceneProc();

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
