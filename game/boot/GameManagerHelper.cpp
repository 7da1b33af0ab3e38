// Status holder registration: the first live holder wins.
#include "game/boot/GameManagerHelper.h"

namespace game
{
engine::Ref<GameManagerHelper> GameManagerHelper::_instance;

void GameManagerHelper::Awake()
{
    // A destroyed holder reads as empty, so a later holder's Awake can take its place. While one
    // is live, newcomers leave it registered but still wire their own events below.
    if (!_instance) _instance = this;
    // Invoking the events only moves the two flags that ExecuteGame reads; gameStatus changes
    // separately, through SetGameStatus or direct writes.
    GameStart.AddListener([this] { Initialize(); });
    GameWin.AddListener([this] { Game_Win(); });
    GameFail.AddListener([this] { Game_Fail(); });
}

void GameManagerHelper::Register(engine::TypeRegistry& r)
{
    r.Enum<GameStatus>("GameStatus", {{"Idle", 0}, {"Play", 1}, {"Finish", 2}, {"Win", 3}, {"Fail", 4}});
    r.Component<GameManagerHelper>("GameManagerHelper")
        .Field("gameStatus", &GameManagerHelper::gameStatus)
        .Field("GameStart", &GameManagerHelper::GameStart)
        .Field("GameWin", &GameManagerHelper::GameWin)
        .Field("GameFail", &GameManagerHelper::GameFail)
        .Op("Initialize", &GameManagerHelper::Initialize)
        .Op("Game_Win", &GameManagerHelper::Game_Win)
        .Op("Game_Fail", &GameManagerHelper::Game_Fail);
}
} // namespace game
