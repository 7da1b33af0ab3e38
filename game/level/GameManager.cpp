// Level start: the persistent root, the level choice, the level template, the stages and the player.
#include "game/level/GameManager.h"
#include "engine/Content.h"
#include "engine/DateTime.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/platform/Analytics.h"
#include "engine/tween/Tween.h"
#include "game/Saturating.h"
#include "game/boot/Black.h"
#include "game/boot/GameManagerHelper.h"
#include "game/enemies/ZombieController.h"
#include "game/level/CutSceneScript.h"
#include "game/level/EventingScript.h"
#include "game/level/LevelManagerSimple.h"
#include "game/level/StageSetupSimple.h"
#include "game/level/StaticZombieSetup.h"
#include "game/player/ZefaPlayerController.h"
#include <algorithm>
#include <limits>

namespace game
{
namespace
{
/// A boss stands this much taller than the other zombies.
constexpr float kBossScale = 1.6f;

// Looks a partner up by interface, so whichever component in the scene implements T is found. The
// reference is empty when there is none, and the code that uses it has to test for that.
template <class T> engine::Ref<T> FindRole(engine::World& w)
{
    return engine::Ref<T>(w.FindObjectOfType<T>());
}
} // namespace

// Null without the persistent root. After FindPersistentRoot has succeeded, later steps of Start
// dereference the data and config directly, so that check must stay ahead of them.
GameDatas* GameManager::gameData() const { return _zefaPrefab ? _zefaPrefab->gameData.get() : nullptr; }
GameConfig* GameManager::gameConfig() const { return _zefaPrefab ? _zefaPrefab->gameConfig.get() : nullptr; }

IHaptics* GameManager::Haptics() const
{
    return _zefaPrefab ? dynamic_cast<IHaptics*>(_zefaPrefab->gameObject()->GetComponent<IHaptics>()) : nullptr;
}

void GameManager::WritePerformanceLog(std::string text) { world().log.Log("ZefaPerfTest - " + text); }

namespace
{
// Uses two clocks: the wall clock for the readable stamp and the steady clock for the difference,
// which therefore does not jump when the system time is changed. A checkpoint 250 ms after the
// start ends in "diff: 250".
std::string PerfLine(engine::World& w, const char* label, std::chrono::steady_clock::time_point start)
{
    const auto wall = w.services.clock ? w.services.clock->Now() : std::chrono::system_clock::now();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    return std::string(label) + engine::FormatLocalTime(wall, "yyyyMMddHHmmssfff") + "diff: " +
           std::to_string(ms.count());
}
} // namespace

// Maps a 1-based index to its entry in levelOrder, clamping at both ends. With an order of 4, 7,
// 2, index 2 gives "7", 0 gives "4" and 9 gives "2". No config or an empty order gives an empty
// string, which also keeps clamp from getting an upper bound below 1.
std::string GameManager::LevelNumberOf(int32_t levelIndex) const
{
    const GameConfig* config = gameConfig();
    if (!config || config->levelOrder.empty()) return {};
    const auto count = static_cast<int32_t>(config->levelOrder.size());
    const int32_t i = std::clamp(levelIndex, 1, count);
    return std::to_string(config->levelOrder[static_cast<std::size_t>(i - 1)]);
}

std::string GameManager::LevelResourceOf(int32_t levelIndex) const
{
    const std::string number = LevelNumberOf(levelIndex);
    return number.empty() ? std::string() : "Levels/Lv" + number;
}

// Picks the 1-based position in levelOrder to play and, on the way, writes the corrected counter
// and possibly randomizeLevel back to the game data. In ordered play the result is levelInd
// itself; in random play the counter stays put and just the returned index is drawn.
int32_t GameManager::ChooseLevelIndex()
{
    GameDatas* data = gameData();
    const GameConfig* config = gameConfig();
    if (!data || !config || config->levelOrder.empty()) return 1;
    const auto count = static_cast<int32_t>(config->levelOrder.size());
    // A record without the counter reads 0, and a shorter order after an update leaves it past the
    // end: the counter is clamped, and past the end means the player has seen every level.
    if (data->levelInd > count) data->randomizeLevel = true;
    data->levelInd = std::clamp(data->levelInd, 1, count);
    int32_t index = data->levelInd;
    if (data->randomizeLevel)
    {
        // Keeps the lower bound inside the order: a minRandomLevelStart of 12 with 8 levels
        // becomes 8, so the bounds passed on are 8 and 9 and not inverted.
        const int32_t lo = std::clamp(config->minRandomLevelStart, 1, count);
        index = world().random.Range(lo, count + 1);
    }
    return index;
}

// Moves the counter one past the level just played. With 5 levels, finishing index 3 while
// levelInd is 3 gives 4; finishing index 5 gives 6, which is pulled back to 5 and switches on
// random play.
void GameManager::ApplyLevelProgression()
{
    GameDatas* data = gameData();
    const GameConfig* config = gameConfig();
    if (!data || !config || !_zefaPrefab) return;
    const int32_t next = _zefaPrefab->currentLevelInd + 1;
    if (next <= data->levelInd) return; // replaying an earlier level does not move the counter
    if (!_levelManager || !_levelManager->dontIncreaseLevelId) data->levelInd = next;
    const auto count = static_cast<int32_t>(config->levelOrder.size());
    if (data->levelInd > count)
    {
        data->levelInd = count;
        data->randomizeLevel = true;
    }
}

// Lets the first outcome win. A failure arriving after a success, or a repeated success, returns
// false, so the callers skip their log, HUD and bookkeeping.
bool GameManager::TryFinishLevel(LevelOutcome result)
{
    if (_outcome != LevelOutcome::None || result == LevelOutcome::None) return false;
    // Stored before the events fire, so a listener that asks for another end during Invoke is
    // turned away.
    _outcome = result;
    // The game-state holder of the simple runner hears the end too, so what runs while the game runs
    // stops with the level.
    if (GameManagerHelper* holder = GameManagerHelper::Instance())
        (result == LevelOutcome::Succeeded ? holder->GameWin : holder->GameFail).Invoke();
    return true;
}

// The order carries dependencies: ResumeOrderedPlay clears randomizeLevel before ChooseLevel reads
// it, LoadLevel creates what FindLevelDescription searches for, FindPartners supplies the sound
// player WireStages hands out, and StageSetup comes last because it needs wired stages and hidden
// stage objects. A missing root or level description ends the start early.
void GameManager::Start()
{
    BeginPerformanceLog();
    if (!FindPersistentRoot()) return;
    StartAtFullSpeed();
    ResumeOrderedPlay();
    ShowHudAndFadeIn();
    FindPartners();
    ChooseLevel();
    LoadLevel();
    ResetLevelState();
    CreateStartPools();
    if (!FindLevelDescription()) return;
    ResumeContinuedStage();
    FindSun();
    WireStages();
    StartCoroutine(OpenLevelAim());
    BringInPlayer();
    FindCameraEffects();
    HideStageObjects();
    FindCameraMovers();
    FindScenePartners();
    ResetLevelTotals();
    ActivateBlink();
    for (const char* label : {"55-", "56-", "57-", "58-"})
        LogCheckpoint(label);
    StageSetup(false);
    LogCheckpoint("59-");
}

void GameManager::LogCheckpoint(const char* label)
{
    WritePerformanceLog(PerfLine(world(), label, _steadyStart));
}

void GameManager::BeginPerformanceLog()
{
    engine::World& w = world();
    now = w.services.clock ? w.services.clock->Now() : std::chrono::system_clock::now();
    _steadyStart = std::chrono::steady_clock::now();
    LogCheckpoint("01-");
}

bool GameManager::FindPersistentRoot()
{
    engine::World& w = world();
    w.content().UnloadUnusedAssets();
    LogCheckpoint("02-");
    // "Level" started directly, without the splash, makes the root itself.
    if (!w.FindObjectOfType<ZefaPrefab>()) w.Instantiate("ZefaPrefab");
    LogCheckpoint("03-");
    // Searched again instead of using the result of Instantiate, so a root that was already there
    // and a new one take the same path.
    _zefaPrefab = w.FindObjectOfType<ZefaPrefab>();
    LogCheckpoint("04-");
    if (_zefaPrefab && gameData() && gameConfig()) return true;
    w.log.LogError("GameManager: the persistent root \"ZefaPrefab\" is missing or incomplete");
    return false;
}

void GameManager::StartAtFullSpeed()
{
    // A slow motion the previous scene was in ends with that scene: every level starts at full speed.
    world().time.timeScale = 1.0f;
    _zefaPrefab->slowMotionEffect = false;
}

// Runs before ChooseLevelIndex reads the flag. Example: a player at 5 of 5 levels is in random
// play; when the order grows to 8, 5 is below 8, the flag clears and index 5 is chosen again,
// after which 6 can follow.
void GameManager::ResumeOrderedPlay()
{
    // A longer level order after an update brings back the levels not yet played.
    if (gameData()->levelInd < static_cast<int32_t>(gameConfig()->levelOrder.size()))
        gameData()->randomizeLevel = false;
    LogCheckpoint("05-");
}

void GameManager::ShowHudAndFadeIn()
{
    if (_zefaPrefab->gameUI) _zefaPrefab->gameUI->SetActive(true);
    if (_zefaPrefab->black) _zefaPrefab->black->BlackOut();
    LogCheckpoint("06-");
}

void GameManager::FindPartners()
{
    engine::World& w = world();
    _makeNoise = FindRole<ISoundEffects>(w);
    _slideNoise = FindRole<ISlideSounds>(w);
    _giveMeTheMusic = FindRole<IMusicPlayer>(w);
    if (_giveMeTheMusic) _giveMeTheMusic->SetMusicEnd(true);
    _PlayerVoice = FindRole<IPlayerVoice>(w);
    LogCheckpoint("07-");
    _gameUIManager = FindRole<IHud>(w);
    LogCheckpoint("08-");
}

void GameManager::ChooseLevel()
{
    if (_gameUIManager) _gameUIManager->SetGameManager(this);
    _zefaPrefab->currentLevelInd = ChooseLevelIndex();
    LogCheckpoint("09-");
}

// A failed Instantiate is logged but does not stop here; Start ends at FindLevelDescription if no
// LevelManagerSimple is found. Analytics receives the index in the order, not the number in the
// resource name: index 3 with an order of 5, 2, 9 loads "Levels/Lv9" and reports "3".
void GameManager::LoadLevel()
{
    // A test scene holds its level already and reports nothing.
    if (!test)
    {
        engine::World& w = world();
        gameData()->lastPlayedLevelInd = _zefaPrefab->currentLevelInd;
        const std::string resource = LevelResourceOf(_zefaPrefab->currentLevelInd);
        if (!w.Instantiate(resource)) w.log.LogError("GameManager: level \"" + resource + "\" could not be made");
        if (auto* analytics = w.services.analytics.get())
            analytics->GameStarted(std::to_string(_zefaPrefab->currentLevelInd));
    }
    LogCheckpoint("10-");
}

void GameManager::ResetLevelState()
{
    levelFinished = false;
    gameData()->levelGameOverSeconds = 0.0f;
    questionIndex = 0;
    handId = 0;
    fingerId = 0;
    _gameSection = GameSection::Running;
    _taptapCount = 0;
    if (!_zefaPrefab->restartLevel) _zefaPrefab->levelRestartCount = 0;
    LogCheckpoint("11-");
}

bool GameManager::FindLevelDescription()
{
    _levelManager = world().FindObjectOfType<LevelManagerSimple>();
    if (!_levelManager)
    {
        world().log.LogError("GameManager: the level has no LevelManagerSimple");
        return false;
    }
    // Gives stages one blank entry per level stage, so WireStage can use the same index for both
    // vectors.
    _levelManager->stages.assign(_levelManager->levelStages.size(), StageZefa{});
    return true;
}

void GameManager::ResumeContinuedStage()
{
    if (test) return;
    // A continue may carry a stage of another level (random play draws anew): keep it in range,
    // so a continue never completes a level that was not played.
    const auto stageCount = static_cast<int32_t>(_levelManager->stages.size());
    // A carried stage of 4 in a level of 3 stages becomes 2. The inner max keeps the upper bound
    // at 0 for a level without stages, since std::clamp is undefined when the upper bound is below
    // the lower.
    _levelManager->stageIndex = std::clamp(_zefaPrefab->currentStage, 0, std::max(0, stageCount - 1));
    _zefaPrefab->currentStage = 0;
}

void GameManager::FindSun()
{
    if (engine::GameObject* sunObject = world().Find("Sun")) sun = sunObject->GetComponent<engine::Light>();
}

void GameManager::WireStages()
{
    for (int j = 0; j < static_cast<int>(_levelManager->levelStages.size()); ++j) WireStage(j);
    LogCheckpoint("43-");
}

// A player already in the scene is used; otherwise one is made. The voice gets the player before
// Setup runs and the camera after it. With hasPlayer off no controller is assigned here, and stage
// scripts skip their player steps when it is empty.
void GameManager::BringInPlayer()
{
    engine::World& w = world();
    if (_levelManager->hasPlayer)
    {
        if (!w.FindObjectOfType<ZefaPlayerController>())
        {
            w.log.Log("Yok");
            w.Instantiate("ZefaPlayer");
        }
        LogCheckpoint("44-");
        _zefaPlayerController = w.FindObjectOfType<ZefaPlayerController>();
        LogCheckpoint("45-");
        if (_PlayerVoice) _PlayerVoice->SetPlayer(_zefaPlayerController.Get());
        if (_zefaPlayerController) _zefaPlayerController->Setup();
        // The stage camera follows the player from its first frame.
        if (!_cameraFollow) _cameraFollow = FindRole<ICameraFollow>(w);
        if (_cameraFollow && _zefaPlayerController) _cameraFollow->Setup(_zefaPlayerController.Get());
    }
    LogCheckpoint("46-");
}

void GameManager::FindCameraEffects()
{
    _camShake = FindRole<ICameraShake>(world());
    _camSlowMotionDelay = FindRole<ISlowMotion>(world());
    LogCheckpoint("48-");
}

// Hides the objects of the wired stages so that StageSetup, which runs later in Start, shows just
// the current stage.
void GameManager::HideStageObjects()
{
    for (auto& stage : _levelManager->stages)
        if (stage.stageObjects) stage.stageObjects->SetActive(false);
    LogCheckpoint("54-");
}

void GameManager::FindCameraMovers()
{
    engine::World& w = world();
    cameraSmoothFollowZefa = FindRole<ICameraMover>(w);
    cameraFovLerp = FindRole<IFovTransition>(w);
    if (!_cameraFollow) _cameraFollow = FindRole<ICameraFollow>(w);
}

// Clears the level's tallies but seeds the totals from the counters already held: 40 collected and
// 15 target coins start _totalCoinCount at 55, while gems start from the collected count alone.
void GameManager::ResetLevelTotals()
{
    _levelCompletedKeyCount = _levelFailedKeyCount = _totalKeyCount = 0;
    _videoBonusCoinCount = _videoBonusGemCount = _videoBonusKeyCount = 0;
    _levelCompletedGemCount = _levelFailedGemCount = _collectedKeyCount = 0;
    _levelCompletedCoinCount = _levelFailedCoinCount = 0;
    _totalGemCount = _collectedGemCount;
    _totalCoinCount = SaturatingAdd(_collectedCoinCount, _targetKilledCoinCount);
}

// Fills stages[j] from the objects under levelStages[j]; both vectors must already have the same
// size. A missing root leaves a blank entry, which StageSetup can pass through because it tests
// stageObjects and loops over an empty zombie list.
void GameManager::WireStage(int j)
{
    engine::World& w = world();
    auto perf = [this](const char* label) { LogCheckpoint(label); };
    engine::GameObject* root = _levelManager->levelStages[static_cast<std::size_t>(j)].Get();
    StageZefa& stage = _levelManager->stages[static_cast<std::size_t>(j)];
    perf("16-");
    stage = StageZefa{};
    perf("18-");
    perf("17-");
    if (!root)
    {
        w.log.LogWarning("GameManager: stage " + std::to_string(j) + " has no root object");
        return;
    }
    for (auto* holder : root->GetComponentsInChildren<StaticZombieSetup>()) stage.staticZombies.push_back(holder->staticZombie);
    perf("18-");
    ISoundEffects* sfx = _makeNoise.Get();
    for (auto* s : root->GetComponentsInChildren<IStagePlaySound>()) s->SetSoundPlayer(sfx);
    perf("25-");
    IHaptics* haptics = Haptics();
    for (auto* v : root->GetComponentsInChildren<IStageVibrate>()) v->SetHaptics(haptics);
    perf("26-");
    for (auto* s : root->GetComponentsInChildren<IStageShakeCamera>()) s->SetupSC();
    perf("26-");
    for (auto* c : root->GetComponentsInChildren<CutSceneScript>()) c->_gameManager = this;
    perf("27-");
    for (auto* e : root->GetComponentsInChildren<EventingScript>()) e->SetupE(this);
    perf("32-");
    auto* setup = root->GetComponent<StageSetupSimple>();
    if (setup) stage.musicType = setup->musicType;
    perf("34-");
    if (setup) stage.stageObjects = setup->stageObjects;
    perf("36-");
    if (setup)
    {
        // The child pass above covers scripts under the root; setup->eventing may refer to one
        // elsewhere, so it is set up here as well. Repeating SetupE on the same script stores the
        // same values.
        stage.eventing = setup->eventing;
        if (stage.eventing) stage.eventing->SetupE(this);
    }
    perf("37-");
}

// Enters the stage at stageIndex, or completes the level when the index has reached the stage
// count: with 3 stages, indices 0 to 2 are set up and 3 means done. A level with no stages
// therefore completes at once. The bool argument is ignored.
void GameManager::StageSetup(bool)
{
    _thereIsNoise = false;
    if (!_levelManager) return;
    LevelManagerSimple& level = *_levelManager;
    const auto count = static_cast<int32_t>(level.stages.size());
    if (level.stageIndex < count)
    {
        // A second "ST" contact with the current stage sets up nothing again.
        if (_setUpStage == level.stageIndex) return;
        _setUpStage = level.stageIndex;
        if (level.stageIndex > 0)
        {
            if (auto& prev = level.stages[static_cast<std::size_t>(level.stageIndex - 1)].stageObjects) prev->SetActive(false);
            if (_makeNoise) _makeNoise->PlaySFX(Sfx::Checkpoint);
        }
        StageZefa& stage = level.stages[static_cast<std::size_t>(level.stageIndex)];
        if (stage.stageObjects) stage.stageObjects->SetActive(true);
        // Emptied before PlaceZombies appends, so targets of the previous stage do not carry over.
        _allZombies.clear();
        _stageTargets.clear();
        PlaceZombies(stage);
        return;
    }
    // Coins are updated before the completion request, so the HUD is told of the end with the
    // count already settled.
    UpdateLevelCompletedCoinCount();
    RequestLevelCompleted();
    if (IHaptics* h = Haptics()) h->Vibrate(HapticKind::MediumImpact);
}

// The levelFinished check keeps the index from growing after the level has ended. Stepping past
// the last stage leads to the win: StageSetup sees the index equal to the count and requests
// completion.
void GameManager::NextStage()
{
    if (!_levelManager || levelFinished) return;
    _levelManager->stageIndex += 1;
    StageSetup(false);
}

void GameManager::PlaceZombies(StageZefa& stage)
{
    for (StaticZombie& z : stage.staticZombies)
    {
        engine::GameObject* go = z.zombieGO.Get();
        if (!go) continue;
        ZombieController* c = go->GetComponentInChildren<ZombieController>(true);
        if (c) c->boss = z.boss;
        // Sets the scale outright rather than multiplying, so placing the same boss again does not
        // grow it.
        if (z.boss) go->transform()->SetLocalScale(glm::vec3(kBossScale));
        if (c)
        {
            // Place runs before the transform is moved below, so the height is taken from the
            // position marker; without one the zombie's current height is used.
            c->Place(z, z.position ? z.position->position().y : go->transform()->position().y);
            c->SetZombieSkin();
        }
        if (z.position)
        {
            go->transform()->SetPosition(z.position->position());
            go->transform()->SetRotation(z.position->rotation());
        }
        // Activated after it has been moved, so the zombie appears at its final position. Inactive
        // ones are not counted in activeZombies but still join _stageTargets.
        go->SetActive(!z.deactiveOnStart);
        if (go->activeSelf()) activeZombies += 1;
        _stageTargets.push_back(z.zombieGO);
    }
}

void GameManager::Update()
{
    if (levelFinished) return;
    if (GameDatas* data = gameData()) data->AdvanceLevelClocks(world().time.deltaTime);
}

// Counts the raised floor tiles two seconds after the start. upFloorInitialCount keeps its old
// value until then, so code that needs the count must not read it earlier.
engine::Routine GameManager::OpenLevelAim()
{
    co_await engine::WaitForSeconds(2.0f);
    upFloorInitialCount = 0;
    for (auto& floor : floors)
        if (floor)
            if (auto* tile = floor->GetComponent<IFloorTile>(); tile && tile->IsUp()) ++upFloorInitialCount;
}

// TryFinishLevel gates everything below, so the HUD hears of one end per level. With a HUD,
// setting levelFinished and advancing the counter are left to it.
void GameManager::RequestLevelCompleted()
{
    if (!TryFinishLevel(LevelOutcome::Succeeded)) return;
    world().log.Log("GameManager: level " + std::to_string(_zefaPrefab ? _zefaPrefab->currentLevelInd : 0) + " completed");
    if (_gameUIManager)
        _gameUIManager->LevelCompleted();
    else
    {
        // Without a HUD the level-end bookkeeping that the success screen would run is still due.
        levelFinished = true;
        ApplyLevelProgression();
    }
}

// Unlike the success path, the branch without a HUD marks the level finished but does not apply
// progression, so levelInd stays where it was.
void GameManager::RequestGameOver(int colorInd)
{
    if (!TryFinishLevel(LevelOutcome::Failed)) return;
    world().log.Log("GameManager: level " + std::to_string(_zefaPrefab ? _zefaPrefab->currentLevelInd : 0) + " failed");
    if (_gameUIManager)
        _gameUIManager->GameOver(colorInd);
    else
        levelFinished = true;
}
} // namespace game

namespace game
{
// The level material's "_Rate" rises with a flash ease and falls with an out-quad ease, one second
// per cycle, until the level is unloaded (the tweens die with this component).
void GameManager::ActivateBlink() { BlinkUp(); }

// The callbacks capture this, so SetTarget(this) matters: it ties the tween to the component they
// write through.
void GameManager::BlinkUp()
{
    auto& tweens = world().GetSystem<engine::TweenSystem>();
    tweens.Value(0.0f, 1.0f, 0.5f, [this](float v) { SetBlinkRate(v); })
        .SetEase(engine::Ease::InOutFlash)
        .SetTarget(this)
        .OnComplete([this] { BlinkDown(); });
}

void GameManager::BlinkDown()
{
    auto& tweens = world().GetSystem<engine::TweenSystem>();
    tweens.Value(1.0f, 0.0f, 0.5f, [this](float v) { SetBlinkRate(v); })
        .SetEase(engine::Ease::OutQuad)
        .SetTarget(this)
        .OnComplete([this] { ActivateBlink(); });
}

void GameManager::SetBlinkRate(float value)
{
    if (_levelManager && _levelManager->material) _levelManager->material->SetFloat("_Rate", value);
}

// Some operation names differ from their method: "Thunder" calls StartThunder and
// "TurnToNormalCameraIE" calls StartTurnToNormalCamera. A caller that goes by the registered name
// depends on the string, so renaming a method must leave it alone.
void GameManager::Register(engine::TypeRegistry& r)
{
    r.Enum<LevelEndOfferType>("LevelEndOfferType", {{"Coin", 0}, {"Gem", 1}});
    r.Component<GameManager>("GameManager")
        .Field("_targetKilledCoinCount", &GameManager::_targetKilledCoinCount)
        .Field("_collectedGemCount", &GameManager::_collectedGemCount)
        .Field("_collectedCoinCount", &GameManager::_collectedCoinCount)
        .Field("_collectedKeyCount", &GameManager::_collectedKeyCount)
        .Field("_offerType", &GameManager::_offerType)
        .Field("rain", &GameManager::rain)
        .Field("_X1X2Value", &GameManager::_X1X2Value)
        .Range(0, 1000) // gems are multiplied, never taken
        .Field("test", &GameManager::test)
        .Field("_collectGoldFX", &GameManager::_collectGoldFX)
        .Field("_moneyParFX", &GameManager::_moneyParFX)
        .Field("_buyFX", &GameManager::_buyFX)
        .Field("_jewelCollectedFX_Red", &GameManager::_jewelCollectedFX_Red)
        .Field("_jewelCollectedFX_Blue", &GameManager::_jewelCollectedFX_Blue)
        .Field("_jewelCollectedFX_Green", &GameManager::_jewelCollectedFX_Green)
        .Field("_jewelFinishFX", &GameManager::_jewelFinishFX)
        .Field("_jewelDropFX", &GameManager::_jewelDropFX)
        .Field("_TetrisCollectionFX", &GameManager::_TetrisCollectionFX)
        .Field("_waterSplashFX", &GameManager::_waterSplashFX)
        .Field("_clubGateHitFX", &GameManager::_clubGateHitFX)
        .Field("_zombieBloodFX", &GameManager::_zombieBloodFX)
        .Field("_zombieBlowFXs", &GameManager::_zombieBlowFXs)
        .Field("_inputDeactivated", &GameManager::_inputDeactivated)
        .Field("floors", &GameManager::floors)
        .Op("StageSetup", &GameManager::StageSetup)
        .Op("NextStage", &GameManager::NextStage)
        .Op("WritePerformanceLog", &GameManager::WritePerformanceLog)
        .Op("ActivateBlink", &GameManager::ActivateBlink)
        .Op("StartLevel", &GameManager::StartLevel)
        .Op("UpdatePlayerStats", &GameManager::UpdatePlayerStats)
        .Op("StageEndNewAfterTime", &GameManager::StageEndNewAfterTime)
        .Op("StageEndNew", &GameManager::StageEndNew)
        .Op("CheckStageEventing", &GameManager::CheckStageEventing)
        .Op("UpdateLevelCompletedCoinCount", &GameManager::UpdateLevelCompletedCoinCount)
        .Op("UpdateCoinCount", &GameManager::UpdateCoinCount)
        .Op("UpdateGemCount", &GameManager::UpdateGemCount)
        .Op("ActivateKey", &GameManager::ActivateKey)
        .Op("StartMusic", &GameManager::StartMusic)
        .Op("StageEndZoomCameraOut", &GameManager::StageEndZoomCameraOut)
        .Op("Thunder", &GameManager::StartThunder)
        .Op("OpenFailCam", &GameManager::OpenFailCam)
        .Op("Open2XCam", &GameManager::Open2XCam)
        .Op("OpenGameCam", &GameManager::OpenGameCam)
        .Op("OpenFinalCamera", &GameManager::OpenFinalCamera)
        .Op("OpenFinalCameraOpponentWin", &GameManager::OpenFinalCameraOpponentWin)
        .Op("TurnToNormalCameraIE", &GameManager::StartTurnToNormalCamera)
        .Op("OpenSuccessCam", &GameManager::OpenSuccessCam)
        .Op("TurnToNormalCamera", &GameManager::TurnToNormalCamera)
        .Op("GotoStartCamera", &GameManager::GotoStartCamera)
        .Op("RPSAnimationPlayed", &GameManager::RPSAnimationPlayed)
        .Op("WinLoseAnimationFinishedEvent", &GameManager::WinLoseAnimationFinishedEvent)
        .Op("OpenDamageIndicator", &GameManager::OpenDamageIndicator)
        .Op("HideDamageIndicator", &GameManager::HideDamageIndicator)
        .Op("ActivateGettingHit", &GameManager::ActivateGettingHit)
        .Op("PlayBehaivor", &GameManager::PlayBehaivor)
        .Op("SetDamageBarHitSpeed", &GameManager::SetDamageBarHitSpeed)
        .Op("TryChoosingAgain", &GameManager::TryChoosingAgain)
        .Op("OpenHairCutCameraOpponentWin", &GameManager::OpenHairCutCameraOpponentWin)
        .Op("OpenHairCutCameraZefaPlayerWin", &GameManager::OpenHairCutCameraZefaPlayerWin)
        .Op("ActivateRockInOurHand", &GameManager::ActivateRockInOurHand)
        .Op("ActivateScissorsInOurHead", &GameManager::ActivateScissorsInOurHead)
        .Op("FakeInput", &GameManager::FakeInput)
        .Op("NextFinger", &GameManager::NextFinger)
        .Op("ChooseSign", &GameManager::ChooseSign);
}
} // namespace game
