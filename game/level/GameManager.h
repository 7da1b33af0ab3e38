// The level orchestrator of the "Level" scene: one per scene load. It starts the level, sets up the
// stages, ends them, keeps the level's totals and cameras, and plays pooled effects.
#pragma once
#include "engine/Component.h"
#include "engine/render/Light.h"
#include "game/boot/ZefaPrefab.h"
#include "game/level/Partners.h"
#include <chrono>
#include <string>
#include <vector>

namespace engine
{
class TypeRegistry;
}

namespace game
{
class DuelArena;
class LevelManagerSimple;
class ZefaPlayerController;
struct StageZefa;

enum class LevelEndOfferType : int32_t
{
    Coin = 0,
    Gem = 1,
};

enum class GameSection : int32_t
{
    Running = 0,
    X1X2 = 1,
    ArrowReleased = 2,
};

/// How the level ended; the first result of a level wins and later ones are ignored.
enum class LevelOutcome : int32_t
{
    None = 0,
    Succeeded = 1,
    Failed = 2,
};

class GameManager : public engine::Component
{
  public:
    engine::Ref<ZefaPrefab> _zefaPrefab;
    engine::Ref<ZefaPlayerController> _zefaPlayerController;
    std::vector<engine::Ref<engine::GameObject>> _stageTargets;
    engine::Ref<IHud> _gameUIManager;
    engine::Ref<ICameraFollow> _cameraFollow;
    engine::Ref<ICameraShake> _camShake;
    engine::Ref<ISlowMotion> _camSlowMotionDelay;
    engine::Ref<ISoundEffects> _makeNoise;
    engine::Ref<ISlideSounds> _slideNoise;
    engine::Ref<IMusicPlayer> _giveMeTheMusic;
    engine::Ref<IPlayerVoice> _PlayerVoice;
    bool _thereIsNoise = false;
    /// True once player input has begun.
    bool _playerInput = false;
    engine::Ref<LevelManagerSimple> _levelManager;
    int32_t _targetKilledCoinCount = 0;
    int32_t _collectedGemCount = 0;
    int32_t _collectedCoinCount = 0;
    int32_t _collectedKeyCount = 0;
    int32_t _levelCompletedCoinCount = 0;
    int32_t _levelFailedCoinCount = 0;
    int32_t _totalCoinCount = 0;
    int32_t _levelCompletedGemCount = 0;
    int32_t _levelFailedGemCount = 0;
    int32_t _totalGemCount = 0;
    int32_t _levelCompletedKeyCount = 0;
    int32_t _levelFailedKeyCount = 0;
    int32_t _totalKeyCount = 0;
    int32_t _videoBonusCoinCount = 0;
    int32_t _videoBonusGemCount = 0;
    int32_t _videoBonusKeyCount = 0;
    LevelEndOfferType _offerType = LevelEndOfferType::Coin;
    engine::Ref<engine::Transform> rain;
    engine::Ref<engine::Light> sun;
    bool musicStart = false;
    int32_t _X1X2Value = 1;
    /// Test scene: the level is already in the scene and no analytics events are sent.
    bool test = false;
    /// The level has ended; stops the level clocks and most input handling.
    bool levelFinished = false;
    engine::Ref<IFovTransition> cameraFovLerp;
    engine::Ref<ICameraMover> cameraSmoothFollowZefa;
    std::chrono::system_clock::time_point now;

    // Effect pools: objects and the index of the next slot.
    std::vector<engine::Ref<engine::GameObject>> _collectGoldFX;
    int32_t _collectGoldFXIndex = 0;
    std::vector<engine::Ref<engine::GameObject>> _moneyParFX;
    int32_t _moneyParFXIndex = 0;
    std::vector<engine::Ref<engine::GameObject>> _buyFX;
    int32_t _buyFXIndex = 0;
    std::vector<engine::Ref<engine::GameObject>> _goldCollectedFX;
    int32_t _goldCollectedFXIndex = 0;
    std::vector<engine::Ref<engine::GameObject>> _jewelCollectedFX_Red;
    int32_t _jewelCollectedFXIndex_Red = 0;
    std::vector<engine::Ref<engine::GameObject>> _jewelCollectedFX_Blue;
    int32_t _jewelCollectedFXIndex_Blue = 0;
    std::vector<engine::Ref<engine::GameObject>> _jewelCollectedFX_Green;
    int32_t _jewelCollectedFXIndex_Green = 0;
    std::vector<engine::Ref<engine::GameObject>> _jewelFinishFX;
    int32_t _jewelFinishFXIndex = 0;
    std::vector<engine::Ref<engine::GameObject>> _jewelDropFX;
    int32_t _jewelDropFXIndex = 0;
    std::vector<engine::Ref<engine::GameObject>> _TetrisCollectionFX;
    int32_t _TetrisCollectionFXIndex = 0;
    std::vector<engine::Ref<engine::GameObject>> _waterSplashFX;
    int32_t _waterSplashFXIndex = 0;
    std::vector<engine::Ref<engine::GameObject>> _clubGateHitFX;
    int32_t _clubGateHitFXIndex = 0;
    std::vector<engine::Ref<engine::GameObject>> _finishConfettiFX;
    int32_t _finishConfettiFXIndex = 0;
    engine::Ref<engine::GameObject> _zombieBloodFX;
    std::vector<engine::Ref<engine::GameObject>> _zombieBlowFXs;
    int32_t _zombieBlowFxIndex = 0;

    engine::Ref<IWomanBig> womanBig;
    engine::Ref<engine::Component> damageIndicator;
    bool optionSelected = false;
    int32_t damageBarHitSpeed = 0;
    bool zefaPlayerCanHit = false;
    bool opponetCanHit = false;
    bool _inputDeactivated = false;
    int32_t handId = 0;
    int32_t fingerId = 0;
    GameSection _gameSection = GameSection::Running;
    int32_t _taptapCount = 0;
    int32_t _taptapCountFinish = 0;
    std::vector<engine::Ref<engine::Component>> _allZombies;
    int32_t activeZombies = 0;
    int32_t jewelColorId = 0;
    std::vector<engine::Ref<engine::GameObject>> floors;
    int32_t upFloorInitialCount = 0;
    glm::vec3 _lastHexPosition{0.0f};
    int32_t questionIndex = 0;
    int32_t winSide = 0;
    int32_t randomOpponentSelection = 0;
    int32_t ourSelection = 0;

    // Level start and stages.
    void Start() override;
    void Update() override;
    void StageSetup(bool loadStage);
    void WritePerformanceLog(std::string text);
    engine::Routine OpenLevelAim();
    void ActivateBlink();
    void StartLevel() {}
    void UpdatePlayerStats() {}
    /// The level resource path of a 1-based level index ("Levels/Lv" + levelOrder[i - 1]).
    std::string LevelResourceOf(int32_t levelIndex) const;
    /// The level number of a 1-based level index as text (levelOrder[i - 1]); empty without an order.
    std::string LevelNumberOf(int32_t levelIndex) const;
    /// The level index chosen at start: the stored counter, clamped to the order, or a random draw.
    int32_t ChooseLevelIndex();
    /// Advances the stored level counter after `currentLevelInd` was completed.
    void ApplyLevelProgression();

    // The level's one outcome: the first of success or failure wins.
    LevelOutcome outcome() const { return _outcome; }
    /// True (and the latch set) when no outcome was recorded yet for this level.
    bool TryFinishLevel(LevelOutcome result);
    /// The level succeeded: the HUD's level-completed handler runs once per level.
    void RequestLevelCompleted();
    /// The level failed: the HUD's failure screen opens once per level, never after a success.
    void RequestGameOver(int colorInd);
    /// A stage-start trigger was reached: the next stage becomes current and is set up.
    void NextStage();

    // Stage end, totals, music, cameras.
    void StageEndNewAfterTime();
    engine::Routine StageEndNewAfterTimeIE();
    void StageEndNew();
    void CheckStageEventing();
    void UpdateLevelCompletedCoinCount();
    void UpdateCoinCount();
    void UpdateGemCount();
    void ActivateKey();
    void StartMusic();
    void StageEndZoomCameraOut();
    engine::Routine StageEndZoomCameraOutIE();
    engine::Routine Thunder();
    void StartThunder();
    void OpenFailCam();
    void Open2XCam();
    void OpenGameCam();
    void OpenFinalCamera();
    void OpenFinalCameraOpponentWin();
    engine::Routine TurnToNormalCameraIE();
    void StartTurnToNormalCamera();
    void OpenSuccessCam() {}
    void TurnToNormalCamera() {}
    void GotoStartCamera() {}
    void ChangeCameraFOV(int fovValueFrom, int fovValueTo, float transitionTime) {}
    engine::Routine ReturnStartPositionIE();

    // Duel rounds and the hand sequence.
    /// The HUD's duel controls and the level's duel arena; null outside duel levels.
    engine::Ref<IDuelHud> _duelHud;
    engine::Ref<DuelArena> _duelArena;
    void RPSAnimationPlayed() {}
    /// Resolves the round once the duel animation ended; `whoCalled` 1 (the opponent's clip) is ignored.
    void WinLoseAnimationFinishedEvent(int whoCalled);
    void OpenDamageIndicator();
    engine::Routine OpenDamageIndicatorIE();
    /// Hides the timing bar 2.5 s after the player's tap.
    void HideDamageIndicator();
    engine::Routine HideDamageIndicatorIE();
    void ActivateGettingHit();
    void PlayBehaivor();
    void SetDamageBarHitSpeed(int hitSpeed);
    void TryChoosingAgain();
    void OpenHairCutCameraOpponentWin();
    void OpenHairCutCameraZefaPlayerWin() {}
    void ActivateRockInOurHand() {}
    void ActivateScissorsInOurHead();
    engine::Routine ActivateScissorsInOurHeadIE();
    /// Turns player input on 1.4 s later, for scenes that start without a swipe.
    void FakeInput();
    engine::Routine FakeInputIE();
    void NextFinger();
    /// The player tapped sign `sign` (0 rock, 1 paper, 2 scissors): the opponent's sign is drawn and
    /// the level's duel plays the round. Ignored while a sign is already chosen or without a duel.
    void ChooseSign(int sign);
    /// The round's outcome by the beating rule: 0 the player wins, 1 the opponent, 2 a draw, -1 when a
    /// sign is outside 0..2.
    static int32_t BeatingRule(int32_t ours, int32_t theirs);

    // Effect pools.
    void PlayFinishConfettiFX(glm::vec3 position);
    void MoneyParPuff(glm::vec3 position);
    void BuyFX(glm::vec3 position);
    void GoldCollectedFX(glm::vec3 position);
    void JewelFinishFX(glm::vec3 position);
    void JewelDropFX(glm::vec3 position);
    void JewelCollectedFX(glm::vec3 position);
    void TetrisDropFx(glm::vec3 position);
    /// The common pool rule: move the slot's object 0.2 above `position`, activate it, advance the index.
    static void PlayFromPool(std::vector<engine::Ref<engine::GameObject>>& pool, int32_t& index,
                             glm::vec3 position);

    /// The haptics front end of the root, when there is one.
    IHaptics* Haptics() const;
    /// The GameDatas and GameConfig of the root.
    GameDatas* gameData() const;
    GameConfig* gameConfig() const;

    /// Registers LevelEndOfferType and GameManager.
    static void Register(engine::TypeRegistry& r);

  private:
    // The start sequence's steps, in the order Start runs them.
    void BeginPerformanceLog();
    bool FindPersistentRoot();
    void StartAtFullSpeed();
    void ResumeOrderedPlay();
    void ShowHudAndFadeIn();
    void FindPartners();
    void ChooseLevel();
    void LoadLevel();
    void ResetLevelState();
    void CreateStartPools();
    bool FindLevelDescription();
    void ResumeContinuedStage();
    void FindSun();
    void WireStages();
    void BringInPlayer();
    void FindCameraEffects();
    void HideStageObjects();
    void FindCameraMovers();
    /// The big woman, the duel HUD, the timing bar and the duel arena, when the level has them.
    void FindScenePartners();
    void ResetLevelTotals();
    /// Logs one "ZefaPerfTest - " checkpoint: label, wall time and milliseconds since the start.
    void LogCheckpoint(const char* label);
    void WireStage(int j);
    void PlaceZombies(StageZefa& stage);
    void BlinkUp();
    void BlinkDown();
    void SetBlinkRate(float value);
    std::chrono::steady_clock::time_point _steadyStart;
    LevelOutcome _outcome = LevelOutcome::None;
    int32_t _setUpStage = -1;
};
} // namespace game
