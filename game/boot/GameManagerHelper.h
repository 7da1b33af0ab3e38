// A small status holder: is the game running (started and not finished)?
#pragma once
#include "engine/Component.h"
#include "engine/Registry.h"

namespace game
{
enum class GameStatus : int32_t
{
    Idle = 0,
    Play = 1,
    Finish = 2,
    Win = 3,
    Fail = 4,
};

class GameManagerHelper : public engine::Component
{
public:
    GameStatus gameStatus = GameStatus::Idle;
    bool IsGameFinish = false;
    bool IsGameStarted = false;
    /// Invoked when the game starts, is won, is lost.
    engine::Event GameStart;
    engine::Event GameWin;
    engine::Event GameFail;

    /// The registered holder: the first live one; a destroyed holder reads as absent.
    static GameManagerHelper* Instance() { return _instance.Get(); }
    static void SetInstance(GameManagerHelper* holder) { _instance = holder; }
    GameStatus GetGameStatus() const { return gameStatus; }
    void SetGameStatus(GameStatus status) { gameStatus = status; }
    bool ExecuteGame() const { return IsGameStarted && !IsGameFinish; }

    void Initialize() { IsGameStarted = true; }
    void Game_Win() { IsGameFinish = true; }
    void Game_Fail() { IsGameFinish = true; }

    void Awake() override;

    static void Register(engine::TypeRegistry& r);

private:
    static engine::Ref<GameManagerHelper> _instance;
};
} // namespace game
