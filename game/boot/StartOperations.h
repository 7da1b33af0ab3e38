// Loads the player record at start, keeps the play clocks running and saves on pause and quit.
#pragma once
#include "engine/Component.h"
#include "game/boot/GameConfig.h"
#include "game/boot/GameDatas.h"
#include <memory>

namespace engine
{
class TypeRegistry;
}

namespace game
{
class StartOperations : public engine::Component
{
  public:
    std::shared_ptr<GameDatas> gameData;
    std::shared_ptr<GameConfig> gameConfig;

    /// Fills the record from the store, or with first-start values when nothing is stored.
    void LoadData();
    /// The first-start values LoadData gives a record when nothing is stored (other fields untouched).
    static void SetFirstStartValues(GameDatas& data, const GameConfig* config);
    /// Writes the record under "GameDatas" and flushes the store.
    void SaveData();

    /// The instance that owns the record for this run (the first one created), or null.
    static StartOperations* Live();

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    static void Register(engine::TypeRegistry& r);

private:
    bool IsLive() const { return Live() == this; }
    static engine::Ref<StartOperations> _live;
};
} // namespace game
