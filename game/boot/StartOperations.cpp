// Start-up of the record: first-start values, the download date, login time and the session clocks.
#include "game/boot/StartOperations.h"
#include "engine/DateTime.h"
#include "engine/PreferenceStore.h"
#include "engine/Registry.h"
#include "engine/World.h"

namespace game
{
engine::Ref<StartOperations> StartOperations::_live;

StartOperations* StartOperations::Live()
{
    return _live.Get();
}

namespace
{
std::chrono::system_clock::time_point Now(engine::World& w)
{
    return w.services.clock ? w.services.clock->Now() : std::chrono::system_clock::now();
}
} // namespace

void StartOperations::Awake()
{
    // One owner per run: a second instance would load the stored copy over the live record.
    if (StartOperations* live = Live(); live && live != this)
    {
        world().log.LogWarning("StartOperations: another instance owns the player record; '" + name() +
                               "' stays idle");
        return;
    }
    _live = this;
    if (!gameData) gameData = std::make_shared<GameDatas>();
    engine::PreferenceStore* prefs = world().services.prefs.get();
    if (prefs && !prefs->HasKey("DownloadDate"))
        prefs->SetString("DownloadDate", engine::FormatLocalTime(Now(world()), "yyyyMMdd"));
    LoadData();
    gameData->lastLoginTime = engine::FormatLocalTime(Now(world()), "yyyyMMddHHmmss");
    gameData->sessionSeconds = 0.0f;
    gameData->secretButtonClickCount = 0;
}

void StartOperations::LoadData()
{
    // Members an older record lacks keep the values a new player starts with, so an old record never
    // silences the game or empties the wallet.
    SetFirstStartValues(*gameData, gameConfig.get());
    engine::PreferenceStore* prefs = world().services.prefs.get();
    if (prefs && prefs->HasKey("GameDatas"))
    {
        const std::string text = prefs->GetString("GameDatas");
        std::string warnings;
        if (gameData->OverwriteFromJson(text, &warnings))
        {
            if (!warnings.empty()) world().log.LogWarning("GameDatas: " + warnings);
        }
        else
        {
            // Unreadable text is kept aside for inspection and the player starts afresh.
            prefs->SetString("GameDatas.corrupt", text);
            world().log.LogWarning("GameDatas: stored record is not valid JSON (" + warnings +
                                   "); kept under \"GameDatas.corrupt\", starting as a first start");
        }
    }
    gameData->ClampToUsableRange(gameConfig ? static_cast<int32_t>(gameConfig->levelOrder.size()) : 0);
}

void StartOperations::SetFirstStartValues(GameDatas& data, const GameConfig* config)
{
    data.levelInd = 1;
    data.musicVolume = 0.5f;
    data.soundFXVolume = 1.0f;
    data.soundOn = data.music = data.haptic = data.notification = true;
    data.coinCount = config ? config->dynamicConfig.startCoinCount : 0;
    data.gemCount = config ? config->dynamicConfig.startGemCount : 0;
    data.lastPlayedLevelInd = 10;
    data.randomizeLevel = false;
    data.totalSeconds = 0.0f;
    data.sessionSeconds = 0.0f;
    data.lastLoginTime = "";
}

void StartOperations::SaveData()
{
    engine::PreferenceStore* prefs = world().services.prefs.get();
    if (!prefs || !gameData) return;
    prefs->SetString("GameDatas", gameData->ToJson());
    if (!prefs->Flush()) world().log.LogWarning("GameDatas: the preference store could not be written");
}

void StartOperations::Update()
{
    if (IsLive() && gameData) gameData->AdvanceSessionClocks(world().time.deltaTime);
}

void StartOperations::OnApplicationPause(bool paused)
{
    if (paused && IsLive()) SaveData();
}

void StartOperations::OnApplicationQuit()
{
    if (IsLive()) SaveData();
}

void StartOperations::Register(engine::TypeRegistry& r)
{
    r.Component<StartOperations>("StartOperations")
        .Field("gameData", &StartOperations::gameData)
        .Field("gameConfig", &StartOperations::gameConfig)
        .Op("LoadData", &StartOperations::LoadData)
        .Op("SaveData", &StartOperations::SaveData);
}
} // namespace game
