// The orchestrator's duel rounds (rock, paper, scissors with the timing bar) and the finger-by-finger
// hand sequence of the nail and jewellery scenes.
#include "engine/World.h"
#include "game/level/DuelArena.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManagerSimple.h"
#include "game/player/ZefaPlayerController.h"

namespace game
{
namespace
{
// These values are positions in the beating cycle. BeatingRule does arithmetic on them and
// ChooseSign uses the first and last as its range limits, so renumbering them changes who wins.
constexpr int32_t kRock = 0, kPaper = 1, kScissors = 2;

// GameManager keeps the bar as a plain component, so each use recovers the interface with a cast.
// A component that does not implement it yields null, and callers test for that.
IDamageIndicator* IndicatorOf(const engine::Ref<engine::Component>& c)
{
    return dynamic_cast<IDamageIndicator*>(c.Get());
}
} // namespace

int32_t GameManager::BeatingRule(int32_t ours, int32_t theirs)
{
    // The range test has to come first, because the modulo below would turn a bad sign into a
    // winner: ours 3 against rock 0 gives (3 - 0 + 3) % 3 = 0, which reads as an opponent win.
    if (ours < kRock || ours > kScissors || theirs < kRock || theirs > kScissors) return -1;
    // A draw is settled here, so the difference below is never zero. Paper on rock gives (1 - 0 +
    // 3) % 3 = 1, a win; rock on scissors gives (0 - 2 + 3) % 3 = 1, also a win; rock on paper
    // gives 2, a loss. Adding 3 keeps the dividend positive, since % keeps the sign of a negative
    // one.
    if (ours == theirs) return 2;
    // Each sign beats the one before it, cyclically: paper > rock, scissors > paper, rock > scissors.
    return (ours - theirs + 3) % 3 == 1 ? 0 : 1;
}

void GameManager::FindScenePartners()
{
    engine::World& w = world();
    womanBig = engine::Ref<IWomanBig>(w.FindObjectOfType<IWomanBig>());
    _duelHud = engine::Ref<IDuelHud>(w.FindObjectOfType<IDuelHud>());
    if (_duelHud) damageIndicator = _duelHud->FindDamageIndicator();
    _duelArena = w.FindObjectOfType<DuelArena>();
}

void GameManager::ChooseSign(int sign)
{
    // optionSelected latches the round: further taps are dropped until TryChoosingAgain clears it.
    if (!_duelArena || optionSelected || levelFinished || sign < kRock || sign > kScissors) return;
    optionSelected = true;
    ourSelection = sign;
    randomOpponentSelection = _duelArena->DrawOpponentSign();
    // Known at once, so the strike phase of a lost round (which opens no bar) reads this round's side.
    winSide = BeatingRule(ourSelection, randomOpponentSelection);
    world().log.Log("Duel: player " + std::to_string(ourSelection) + " opponent " +
                    std::to_string(randomOpponentSelection));
    if (_duelHud) _duelHud->HideOptionButtons();
    if (_zefaPlayerController) _zefaPlayerController->SignClose(sign);
    _duelArena->PlayRound();
}

void GameManager::WinLoseAnimationFinishedEvent(int whoCalled)
{
    if (whoCalled == 1) return;
    // The result is worked out again from the two stored signs, so both must stay unchanged from
    // ChooseSign until the clip ends.
    const int32_t pair[2] = {ourSelection, randomOpponentSelection};
    const int32_t outcome = BeatingRule(pair[0], pair[1]);
    if (outcome == 0)
    {
        // A won round goes to the timing bar and leaves both hit flags as they are;
        // ActivateGettingHit can set them separately.
        StartCoroutine(OpenDamageIndicatorIE());
        return;
    }
    if (outcome != 1) return; // a draw, or a sign out of range
    if (_duelHud)
    {
        _duelHud->HideOptionButtons();
        _duelHud->SetButtons(false, false, false);
    }
    // Losing with paper to scissors takes the hair-cut path and returns before the hit flags are
    // set. The other two losses, rock to paper and scissors to rock, fall through and set them.
    if (pair[0] == kPaper && pair[1] == kScissors)
    {
        OpenHairCutCameraOpponentWin();
        ActivateScissorsInOurHead();
        return;
    }
    zefaPlayerCanHit = opponetCanHit = true;
}

void GameManager::OpenDamageIndicator()
{
    StartCoroutine(OpenDamageIndicatorIE());
}

engine::Routine GameManager::OpenDamageIndicatorIE()
{
    co_await engine::WaitForSeconds(0.1f);
    if (_duelHud) _duelHud->ActivateDamageIndicatorButton(true);
    if (IDamageIndicator* indicator = IndicatorOf(damageIndicator)) indicator->ActivateDamageIndicator();
    if (_duelHud) _duelHud->HideOptionButtons();
    // Read after the wait, so the signs held at this moment decide. An out-of-range pair gives -1
    // and leaves winSide at its earlier value.
    if (const int32_t outcome = BeatingRule(ourSelection, randomOpponentSelection); outcome >= 0)
        winSide = outcome;
}

void GameManager::HideDamageIndicator()
{
    StartCoroutine(HideDamageIndicatorIE());
}

engine::Routine GameManager::HideDamageIndicatorIE()
{
    co_await engine::WaitForSeconds(2.5f);
    // The bar is looked up after the wait, so a reference that changed during the 2.5 s is
    // respected.
    if (IDamageIndicator* indicator = IndicatorOf(damageIndicator)) indicator->HideDamageIndicator();
}

void GameManager::ActivateGettingHit()
{
    zefaPlayerCanHit = opponetCanHit = true;
}

void GameManager::PlayBehaivor()
{
    // Two scissors are a draw, so this stores the same 2 that BeatingRule gives for the pair;
    // other pairs leave winSide alone.
    if (ourSelection == kScissors && randomOpponentSelection == kScissors) winSide = 2;
}

void GameManager::SetDamageBarHitSpeed(int hitSpeed)
{
    damageBarHitSpeed = hitSpeed;
}

void GameManager::TryChoosingAgain()
{
    // Reopens the latch that ChooseSign tests. The old signs and winSide stay in place until the
    // next choice overwrites them.
    optionSelected = false;
    if (_duelHud)
    {
        _duelHud->ActivateOptionButtons();
        _duelHud->SetButtons(false, false, false);
    }
    // Refills the countdown, so the new round gets the full choosing time.
    if (_levelManager) _levelManager->countDownTimerDecrease = _levelManager->countDownTimer;
    // The bar froze where the last tap stopped it; the next round's bar swings again.
    if (IDamageIndicator* indicator = IndicatorOf(damageIndicator)) indicator->StartPlaying();
}

void GameManager::OpenHairCutCameraOpponentWin()
{
    if (cameraSmoothFollowZefa && _levelManager && _levelManager->finalCameraPositionHolder)
        cameraSmoothFollowZefa->MoveTo(_levelManager->finalCameraPositionHolder->transform(), 1.2f, 1.3f);
}

void GameManager::ActivateScissorsInOurHead()
{
    StartCoroutine(ActivateScissorsInOurHeadIE());
}

engine::Routine GameManager::ActivateScissorsInOurHeadIE()
{
    co_await engine::WaitForSeconds(0.5f);
}

void GameManager::FakeInput()
{
    StartCoroutine(FakeInputIE());
}

engine::Routine GameManager::FakeInputIE()
{
    co_await engine::WaitForSeconds(1.4f);
    _playerInput = true;
}

void GameManager::NextFinger()
{
    // fingerId runs from 0 to 4, so the fifth call on a hand wraps it to 0 and moves on to the
    // next hand or ends the level.
    if (fingerId != 4)
    {
        fingerId += 1;
        return;
    }
    fingerId = 0;
    // The size is made signed before 1 is subtracted, so no hands gives -1 rather than a huge
    // number, and the level then ends after the first hand. With two hands lastHand is 1: the
    // first wrap moves handId to 1 and the second finishes.
    const auto lastHand = static_cast<int32_t>(_levelManager ? _levelManager->hands.size() : 0) - 1;
    if (handId >= lastHand)
    {
        // Set at once, because the outcome is only requested 0.2 s later by the delayed stage end.
        levelFinished = true;
        StageEndNewAfterTime();
        if (IHaptics* h = Haptics()) h->Vibrate(HapticKind::MediumImpact);
        return;
    }
    handId += 1;
}
} // namespace game
