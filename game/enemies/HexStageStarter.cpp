#include "game/enemies/HexStageStarter.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "game/level/GameManager.h"
#include "game/ui/UIManager.h"

namespace game
{
void HexStageStarter::Start()
{
    _gameManager = world().FindObjectOfType<GameManager>();
    if (_gameManager) StartCoroutine(OpenCountryBarIE());
}

engine::Routine HexStageStarter::OpenCountryBarIE()
{
    // Before the count the bar would read every tile as pressed and end the stage at once.
    co_await engine::WaitUntil([this] { return !_gameManager || _gameManager->upFloorInitialCount > 0; });
    if (!_gameManager) co_return;
    if (auto* hud = dynamic_cast<UIManager*>(_gameManager->_gameUIManager.Get()))
    {
        hud->SetQuestionUI();
        hud->OpenCountryFillRate();
    }
}

void HexStageStarter::Register(engine::TypeRegistry& r)
{
    r.Component<HexStageStarter>("HexStageStarter");
}
} // namespace game
