// Status holder registration: the first live holder wins.
#include "game/boot/GameManagerHelper.h"

namespace game
{
engine::Ref<GameManagerHelper> GameManagerHelper::_instance;

void GameManagerHelper::Awake()
{
    if (!_instance) _instance = this;
    GameStart.AddListener([this] { Initialize(); });
    GameWin.AddListener([this] { Game_Win(); });
    GameFail.AddListener([this] { Game_Fail(); });
}
} // namespace game
