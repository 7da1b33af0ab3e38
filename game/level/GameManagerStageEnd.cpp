// Stage end, level totals, stage music, camera switches and moves, the zoom-out and the thunder.
#include "engine/World.h"
#include "game/Saturating.h"
#include "game/level/EventingScript.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManagerSimple.h"

namespace game
{
void GameManager::StageEndNewAfterTime() { StartCoroutine(StageEndNewAfterTimeIE()); }

engine::Routine GameManager::StageEndNewAfterTimeIE()
{
    // The outcome is tested after this wait, so a failure recorded during the 0.2 s wins over the
    // pending success.
    co_await engine::WaitForSeconds(0.2f);
    StageEndNew();
}

void GameManager::StageEndNew()
{
    // A level has one outcome: a second stage-end request, or one after a failure, does nothing.
    if (_outcome != LevelOutcome::None) return;
    // The stage events and the totals come before the completion request, so the coin and gem
    // totals are already current when the HUD's handler runs.
    CheckStageEventing();
    UpdateLevelCompletedCoinCount();
    RequestLevelCompleted();
    if (IHaptics* h = Haptics()) h->Vibrate(HapticKind::MediumImpact);
}

void GameManager::CheckStageEventing()
{
    if (!_levelManager) return;
    // The unsigned cast lets one comparison cover both ends: a negative index becomes a huge value
    // and fails the bound test, as does one past the last stage.
    const auto index = static_cast<std::size_t>(_levelManager->stageIndex);
    if (index < _levelManager->stages.size())
        if (auto& e = _levelManager->stages[index].eventing) e->ExecuteEvents();
}

void GameManager::UpdateLevelCompletedCoinCount()
{
    // Without a configuration the earlier reward amounts stay, and both totals are still rebuilt
    // from them.
    if (const GameConfig* config = gameConfig())
    {
        _levelCompletedCoinCount = config->dynamicConfig.LevelCompletedCC;
        _levelCompletedGemCount = config->dynamicConfig.LevelCompletedGC;
    }
    UpdateCoinCount();
    UpdateGemCount();
}

void GameManager::UpdateCoinCount()
{
    // The total is rebuilt from its parts on every call, so repeated calls cannot count a reward
    // twice. A part changed later shows up only after another call.
    _totalCoinCount = SaturatingSum(_targetKilledCoinCount, _collectedCoinCount, _levelCompletedCoinCount,
                                    _videoBonusCoinCount, _levelFailedCoinCount);
}

void GameManager::UpdateGemCount()
{
    _totalGemCount =
        SaturatingSum(_collectedGemCount, _levelCompletedGemCount, _videoBonusGemCount, _levelFailedGemCount);
}

// Unlike the coin and gem totals, this one takes the collected keys alone.
void GameManager::ActivateKey() { _totalKeyCount = _collectedKeyCount; }

void GameManager::StartMusic()
{
    if (musicStart) return;
    if (_giveMeTheMusic && _levelManager)
    {
        _giveMeTheMusic->SetMusicEnd(false);
        const auto index = static_cast<std::size_t>(_levelManager->stageIndex);
        if (index < _levelManager->stages.size()) _giveMeTheMusic->PlayMusic(_levelManager->stages[index].musicType);
    }
    // Latched even when the music player or the level was not there, so later calls do nothing
    // until the flag is cleared.
    musicStart = true;
}

void GameManager::OpenFailCam()
{
    if (_levelManager) _levelManager->SwitchCamera(_levelManager->gameCam, _levelManager->onFailCam);
}

void GameManager::Open2XCam()
{
    if (_levelManager) _levelManager->SwitchCamera(_levelManager->gameCam, _levelManager->gameCam2X);
}

void GameManager::OpenGameCam()
{
    // Passes the two cameras of Open2XCam in the opposite order, so it reverses that switch and
    // not the one made by OpenFailCam.
    if (_levelManager) _levelManager->SwitchCamera(_levelManager->gameCam2X, _levelManager->gameCam);
}

void GameManager::OpenFinalCamera()
{
    if (cameraSmoothFollowZefa && _levelManager && _levelManager->finalCameraPositionHolder)
        cameraSmoothFollowZefa->MoveTo(_levelManager->finalCameraPositionHolder->transform(), 1.0f, 0.8f);
}

void GameManager::OpenFinalCameraOpponentWin() { OpenFinalCamera(); }

void GameManager::StartTurnToNormalCamera() { StartCoroutine(TurnToNormalCameraIE()); }

engine::Routine GameManager::TurnToNormalCameraIE()
{
    co_await engine::WaitForSeconds(0.8f);
    // Checked after the wait, because the mover or the level may have gone in the meantime.
    if (cameraSmoothFollowZefa && _levelManager && _levelManager->normalCameraPositionKeeper)
        cameraSmoothFollowZefa->MoveTo(_levelManager->normalCameraPositionKeeper->transform(), 0.55f, 0.55f);
}

engine::Routine GameManager::ReturnStartPositionIE() { co_await engine::WaitForSeconds(2.2f); }

void GameManager::StageEndZoomCameraOut() { StartCoroutine(StageEndZoomCameraOutIE()); }

engine::Routine GameManager::StageEndZoomCameraOutIE()
{
    OpenSuccessCam();
    co_await engine::WaitForSeconds(1.5f);
    if (_gameUIManager)
        if (engine::GameObject* bg = _gameUIManager->FillCountryBg()) bg->SetActive(false);
    // The pool adds its usual lift, so the confetti appears at (0, 0.2, -20) whatever the player's
    // position.
    PlayFinishConfettiFX(glm::vec3(0.0f, 0.0f, -20.0f));
    if (_gameUIManager) _gameUIManager->OpenQuestionUI();
}

void GameManager::StartThunder() { StartCoroutine(Thunder()); }

engine::Routine GameManager::Thunder()
{
    engine::Random& random = world().random;
    int i = 0;
    // The bound is drawn again at each test, so the number of flashes is not fixed in advance. The
    // smallest bound is 1, so there is at least one flash.
    while (i < random.Range(1, 4))
    {
        if (sun) sun->intensity = 100.0f;
        co_await engine::WaitForSeconds(random.Range(0.05f, 0.3f));
        // The light returns to a fixed 1.5, not to the intensity it had before the flash.
        if (sun) sun->intensity = 1.5f;
        co_await engine::WaitForSeconds(random.Range(0.05f, 0.3f));
        i += 1;
    }
    co_await engine::WaitForSeconds(random.Range(0.2f, 0.7f));
    if (_makeNoise) _makeNoise->PlaySFX(Sfx::Thunder);
    if (IHaptics* h = Haptics()) h->Vibrate(0.5f, 0.05f);
    co_await engine::WaitForSeconds(random.Range(15.0f, 22.0f));
    // Starts the next storm as a new coroutine, so one StartThunder call keeps the thunder going
    // with 15 to 22 s between storms. A second call would run a second chain beside it.
    StartCoroutine(Thunder());
}
} // namespace game
