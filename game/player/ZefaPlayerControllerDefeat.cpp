// The sequences that end the character's run: smash and unpin, falls, and the victory dance.
#include "engine/World.h"
#include "game/level/GameManager.h"
#include "game/player/ZefaPlayerController.h"

namespace game
{
namespace
{
struct DefeatPose
{
    int choice;
    const char* floatName;
    const char* boolName;
};
// The duel choice picks the defeat pose; choices outside the table have none.
constexpr DefeatPose kDefeatPoses[] = {{0, "DeathInd", "Death"}, {1, "DeathInd", "Death"}, {2, "DefeatedInd", "DefeatedHair"}};
} // namespace

// Shared by WaterTouched, OnUnpinned and PlayerSmash. It has no guard of its own: each call starts
// another WaterFallIE, so each caller tests its own flag first.
void ZefaPlayerController::Unpin()
{
    world().log.Log("Unpin");
    if (ragdollMaster) ragdollMaster->Kill();
    if (ragdollBehaviour) ragdollBehaviour->SetState(engine::PuppetState::Unpinned);
    StartCoroutine(WaterFallIE());
}

// The delayed half of Unpin: the vibration comes at 0.05 s and the game over at 1.05 s after the
// start. The manager is tested again after each wait instead of being held in a raw pointer across
// it.
engine::Routine ZefaPlayerController::WaterFallIE()
{
    co_await engine::WaitForSeconds(0.05f);
    if (_gameManager)
        if (IHaptics* h = _gameManager->Haptics()) h->Vibrate(0.75f, 0.2f);
    co_await engine::WaitForSeconds(1.0f);
    if (_gameManager)
    {
        _gameManager->RequestGameOver(1); // the level's one outcome: a second report does nothing
        if (_gameManager->_PlayerVoice) _gameManager->_PlayerVoice->StopTalking();
    }
}

void ZefaPlayerController::WaterTouched()
{
    if (touchedWater) return;
    // A latch separate from gameEnded, so repeated water contacts start the sequence once.
    touchedWater = true;
    Unpin();
}

void ZefaPlayerController::OnUnpinned()
{
    if (gameEnded) return;
    // Set before Unpin, so a further call that arrives while the puppet is being released returns
    // at the test above. PlayerSmash shares this flag, so whichever of the two comes first opens
    // the fail camera and unpins.
    gameEnded = true;
    unpinned = true;
    OpenFailCam();
    Unpin();
}

// Only the camera and the unpinning are guarded by gameEnded; the pose, the silencing and
// PlayerDeath run on every call. PlayerDeath reports the game over at once, ahead of the delayed
// report from WaterFallIE.
void ZefaPlayerController::PlayerSmash()
{
    GameManager* gm = _gameManager.Get();
    if (gm)
        if (IHaptics* h = gm->Haptics()) h->Vibrate(HapticKind::Warning);
    if (!gameEnded)
    {
        gameEnded = true;
        unpinned = true;
        OpenFailCam();
        Unpin();
    }
    // Without a manager the choice falls back to 0, which plays the "Death" pose. Choice 2 sets
    // "DefeatedInd" to 9 and "DefeatedHair" to true; choice 3 matches no row and leaves the
    // animator as it was.
    const int choice = gm ? gm->randomOpponentSelection : 0;
    if (_ANIMATOR)
        for (const DefeatPose& pose : kDefeatPoses)
            if (pose.choice == choice)
            {
                _ANIMATOR->SetFloat(pose.floatName, 9.0f);
                _ANIMATOR->SetBool(pose.boolName, true);
            }
    if (gm && gm->_PlayerVoice) gm->_PlayerVoice->StopTalking();
    if (gm && gm->_slideNoise) gm->_slideNoise->StopAllSounds();
    PlayerDeath(true);
}

// The stop flag is set before the manager test, so the character halts even when there is no level
// to report to. With stopPlayer false, stopCharacter keeps its present value.
void ZefaPlayerController::PlayerDeath(bool stopPlayer)
{
    if (stopPlayer) stopCharacter = true;
    if (!_gameManager) return;
    _gameManager->RequestGameOver(1);
    if (_gameManager->_PlayerVoice) _gameManager->_PlayerVoice->StopTalking();
}

// The speed divider is unnamed and unused, so its value has no effect on the fall.
void ZefaPlayerController::PlayerFall(float) { StartCoroutine(PlayerFallIE()); }

// Hands the body to physics 0.05 s after the call and reports the defeat 0.1 s later, 0.15 s in
// all. It neither reads nor sets gameEnded.
engine::Routine ZefaPlayerController::PlayerFallIE()
{
    co_await engine::WaitForSeconds(0.05f);
    if (_gameManager)
        if (IHaptics* h = _gameManager->Haptics()) h->Vibrate(0.75f, 0.2f);
    if (_physicsBody)
    {
        _physicsBody->useGravity = true;
        _physicsBody->isKinematic = false;
    }
    world().log.Log("Geldiiii");
    if (_gameManager && _gameManager->_makeNoise) _gameManager->_makeNoise->PlaySFX(Sfx::PlayerRunEnd);
    if (_ANIMATOR)
    {
        _ANIMATOR->SetFloat("FallInd", 0.5f);
        _ANIMATOR->SetBool("Fall", true);
        _ANIMATOR->SetBool("Dancing", false);
    }
    if (_gameManager && _gameManager->_camSlowMotionDelay) _gameManager->_camSlowMotionDelay->StartSlowMotionDelay(1.0f);
    co_await engine::WaitForSeconds(0.1f);
    // False, because a fall must not set stopCharacter, unlike a smash.
    PlayerDeath(false);
}

void ZefaPlayerController::PlayerFallFinal() { StartCoroutine(PlayerFallFinalIE()); }

// Differs from PlayerFallIE in three ways: "FallInd" is 1.0 instead of 0.5, there is no vibration,
// and it ends without PlayerDeath, so it reports no game over itself.
engine::Routine ZefaPlayerController::PlayerFallFinalIE()
{
    co_await engine::WaitForSeconds(0.05f);
    if (_physicsBody)
    {
        _physicsBody->useGravity = true;
        _physicsBody->isKinematic = false;
    }
    world().log.Log("Geldiiii222");
    if (_gameManager && _gameManager->_makeNoise) _gameManager->_makeNoise->PlaySFX(Sfx::PlayerRunEnd);
    if (_ANIMATOR)
    {
        _ANIMATOR->SetFloat("FallInd", 1.0f);
        _ANIMATOR->SetBool("Fall", true);
        _ANIMATOR->SetBool("Dancing", false);
    }
    if (_gameManager && _gameManager->_camSlowMotionDelay) _gameManager->_camSlowMotionDelay->StartSlowMotionDelay(1.0f);
    co_await engine::WaitForSeconds(0.1f);
}

void ZefaPlayerController::PlayerEndedSuccess()
{
    stopCharacter = true;
    GameManager* gm = _gameManager.Get();
    if (gm && gm->_makeNoise) gm->_makeNoise->PlaySFX(Sfx::PlayerRunEnd);
    world().log.Log("_ANIMATOR.SetBoolFall, false);");
    if (_ANIMATOR)
    {
        // The fall sequences set "Fall" and clear "Dancing"; here both are reversed, so an earlier
        // fall does not compete with the dance.
        _ANIMATOR->SetBool("Fall", false);
        _ANIMATOR->SetFloat("DancingInd", static_cast<float>(world().random.Range(0, 2)));
        _ANIMATOR->SetBool("Dancing", true);
    }
    if (gm && gm->_PlayerVoice) gm->_PlayerVoice->StopTalking();
    if (_ANIMATOR)
    {
        _ANIMATOR->SetLayerWeight(6, 0.0f);
        _ANIMATOR->SetBool("Carrying", false);
    }
    if (gm)
        if (IHaptics* h = gm->Haptics()) h->Vibrate(1.0f, 0.5f, 1.0f);
    if (gm && gm->_camSlowMotionDelay) gm->_camSlowMotionDelay->StartSlowMotionDelay(1.0f);
}

void ZefaPlayerController::StartGetWell() { StartCoroutine(GetWell()); }

// Only fires the "Run" trigger after 3.5 s; stopCharacter and gameEnded keep their values, so a
// caller that needs them cleared must do so itself.
engine::Routine ZefaPlayerController::GetWell()
{
    co_await engine::WaitForSeconds(3.5f);
    if (_ANIMATOR) _ANIMATOR->SetTrigger("Run");
}
} // namespace game
