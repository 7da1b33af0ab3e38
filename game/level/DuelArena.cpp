// The duel's rounds as the player sees them, and the strike phase after each won or lost round.
#include "game/level/DuelArena.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/tween/Tween.h"
#include "game/player/ZefaPlayerController.h"
#include <algorithm>

namespace game
{
void DuelArena::Register(engine::TypeRegistry& r)
{
    // Each Range applies to the Field just before it. The minimum of 1 for both healths means that
    // neither side starts out beaten.
    r.Component<DuelArena>("DuelArena")
        .Field("zefaPlayerHealth", &DuelArena::zefaPlayerHealth)
        .Range(1, 10000)
        .Field("opponentHealth", &DuelArena::opponentHealth)
        .Range(1, 10000)
        .Field("opponentHitSpeed", &DuelArena::opponentHitSpeed)
        .Range(0, 10000)
        .Field("revealTime", &DuelArena::revealTime)
        .Range(0, 60)
        .Field("strikeTime", &DuelArena::strikeTime)
        .Range(0, 60)
        .Field("drawTime", &DuelArena::drawTime)
        .Range(0, 60)
        .Field("hairCutTime", &DuelArena::hairCutTime)
        .Range(0, 60)
        .Field("opponentId", &DuelArena::opponentId)
        .Field("zefaPlayerFighter", &DuelArena::zefaPlayerFighter)
        .Field("opponentFighter", &DuelArena::opponentFighter)
        .Field("opponentAnimator", &DuelArena::opponentAnimator)
        .Field("zefaPlayerSigns", &DuelArena::zefaPlayerSigns)
        .Field("opponentSigns", &DuelArena::opponentSigns)
        .Field("roundText", &DuelArena::roundText)
        .Op("PlayRound", &DuelArena::PlayRound);
}

void DuelArena::Start()
{
    _gameManager = world().FindObjectOfType<GameManager>();
    _zefaPlayerHp = zefaPlayerHealth;
    _opponentHp = opponentHealth;
    ShowSigns(-1, -1);
    SetCaption("");
    // Without a manager the arena stays idle with its signs hidden: Update and PlayRound return
    // early as well.
    if (!_gameManager) return;
    // The stage set-up may have this arena hidden while the level start looks for partners.
    _gameManager->_duelArena = this;
    const uint64_t attempt =
        _gameManager->_zefaPrefab ? static_cast<uint64_t>(_gameManager->_zefaPrefab->levelRestartCount) : 0;
    // The multiplication keeps neighbouring seeds apart: with a plain sum, seed 5 on attempt 1 and
    // seed 6 on attempt 0 would both give 6.
    _random.Seed(world().seed() * 0x9E3779B97F4A7C15ull + attempt);
    if (IDuelHud* hud = _gameManager->_duelHud.Get())
    {
        hud->ShowDuelPanel(true);
        hud->HideOptionButtons();
        hud->ActivateDamageIndicatorButton(false);
        hud->SetOpponentImage(opponentId);
    }
    // Nobody steers in a duel: the steering hints and the path's progress dots would only cover it.
    if (IHud* hud = _gameManager->_gameUIManager.Get())
        for (engine::GameObject* hint :
             {hud->HandPointerMovementSwipe(), hud->HandPointerMovementDrag(), hud->LevelProgressHolder()})
            if (hint) hint->SetActive(false);
    UpdateHealthBars();
    _gameManager->FakeInput();
    StartCoroutine(OpenFirstRoundIE());
}

engine::Routine DuelArena::OpenFirstRoundIE()
{
    // The wait also ends when the manager is gone, as it could otherwise never finish; the next
    // line therefore checks the manager again.
    co_await engine::WaitUntil([this] { return !_gameManager || _gameManager->_playerInput; });
    if (_gameManager && !_over) _gameManager->TryChoosingAgain();
}

void DuelArena::PlayRound()
{
    if (_over || !_gameManager) return;
    StartCoroutine(PlayRoundIE());
}

engine::Routine DuelArena::PlayRoundIE()
{
    GameManager& gm = *_gameManager;
    // Both signs are copied before the wait, so the round resolves with the signs it showed even
    // if the manager's selections change meanwhile.
    const int32_t ours = gm.ourSelection;
    const int32_t theirs = gm.randomOpponentSelection;
    ShowSigns(ours, theirs);
    SetCaption("");
    if (opponentAnimator)
    {
        opponentAnimator->SetInteger("Sign", theirs);
        OpponentTrigger("Play");
    }
    co_await engine::WaitForSeconds(revealTime);
    // The reference gm is only good while the manager exists, so the Ref is tested after each wait
    // before gm is used again.
    if (!_gameManager) co_return;
    gm.WinLoseAnimationFinishedEvent(0);
    // The outcome indexes both tables below: 0 is the player's win, 1 the loss and 2 a draw. A
    // negative value leaves caption and opponent as they are.
    const int32_t outcome = GameManager::BeatingRule(ours, theirs);
    static constexpr const char* kCaptions[] = {"YOU WIN!", "YOU LOSE!", "DRAW"};
    // The opponent's side of the round: it lost, it won, or it waits for the next.
    static constexpr const char* kOpponent[] = {"Lose", "Win", "Idle"};
    if (outcome >= 0)
    {
        SetCaption(kCaptions[outcome]);
        OpponentTrigger(kOpponent[outcome]);
    }
    // Only a draw and the hair cut are finished here. Other wins and losses go on in Update, once
    // the manager has raised both hit flags.
    if (outcome == 2)
    {
        co_await engine::WaitForSeconds(drawTime);
        if (!_gameManager || _over) co_return;
        ShowSigns(-1, -1);
        SetCaption("");
        gm.TryChoosingAgain();
    }
    else if (ours == 1 && theirs == 2)
    {
        // Paper against scissors: the opponent's scissors go for the player's hair, and that ends it.
        SetCaption("SNIP!");
        co_await engine::WaitForSeconds(hairCutTime);
        if (_gameManager && !_over) Beaten();
    }
}

void DuelArena::Update()
{
    // While _striking is set no second strike can start; StrikeIE clears it after strikeTime.
    if (_over || _striking || !_gameManager) return;
    GameManager& gm = *_gameManager;
    if (!gm.zefaPlayerCanHit || !gm.opponetCanHit) return;
    // Both sides may strike: the round's winner does, once.
    gm.zefaPlayerCanHit = gm.opponetCanHit = false;
    _striking = true;
    StartCoroutine(StrikeIE());
}

// Takes the health off at once, then waits for the strike to play before it decides between the
// end of the duel and a new choice. A winSide other than 0 or 1 hurts nobody, but the wait and the
// next choice still follow.
engine::Routine DuelArena::StrikeIE()
{
    GameManager& gm = *_gameManager;
    if (gm.winSide == 0)
    {
        // A bar speed of 0 or less counts as 40. From 100 health, speed 50 wins in two strikes,
        // while 40 needs three: 60, 20, then 0 by the clamp.
        const int32_t speed = gm.damageBarHitSpeed > 0 ? gm.damageBarHitSpeed : 40;
        SetCaption(speed >= 50 ? "PERFECT!" : "HIT!");
        Lunge(zefaPlayerFighter.Get(), opponentFighter.Get());
        _opponentHp = std::max(0.0f, _opponentHp - static_cast<float>(speed));
    }
    else if (gm.winSide == 1)
    {
        SetCaption("OUCH!");
        Lunge(opponentFighter.Get(), zefaPlayerFighter.Get());
        _zefaPlayerHp = std::max(0.0f, _zefaPlayerHp - static_cast<float>(opponentHitSpeed));
    }
    UpdateHealthBars();
    world().log.Log("Duel strike: side " + std::to_string(gm.winSide) + " speed " +
                    std::to_string(gm.damageBarHitSpeed) + " health " +
                    std::to_string(static_cast<int>(_zefaPlayerHp)) + " / " +
                    std::to_string(static_cast<int>(_opponentHp)));
    co_await engine::WaitForSeconds(strikeTime);
    if (!_gameManager) co_return;
    _striking = false;
    if (_opponentHp <= 0.0f) co_return Won();
    if (_zefaPlayerHp <= 0.0f) co_return Beaten();
    ShowSigns(-1, -1);
    SetCaption("");
    gm.TryChoosingAgain();
}

// Needs a live manager, which StrikeIE has checked just before the call. Setting _over first stops
// further rounds and strikes.
void DuelArena::Won()
{
    _over = true;
    GameManager& gm = *_gameManager;
    SetCaption("K.O.!");
    ShowSigns(-1, -1);
    if (IDuelHud* hud = gm._duelHud.Get()) hud->ShowDuelPanel(false);
    if (opponentFighter)
        world()
            .GetSystem<engine::TweenSystem>()
            .Rotate(opponentFighter->transform(), {0.0f, 0.0f, -80.0f}, 0.6f)
            .SetTarget(opponentFighter.Get());
    gm.StageEndNewAfterTime();
}

// Reached from a lost strike or from the hair cut; both callers test the manager after their wait,
// because it is used here without a check.
void DuelArena::Beaten()
{
    _over = true;
    GameManager& gm = *_gameManager;
    if (IDuelHud* hud = gm._duelHud.Get()) hud->ShowDuelPanel(false);
    if (zefaPlayerFighter)
        world()
            .GetSystem<engine::TweenSystem>()
            .Rotate(zefaPlayerFighter->transform(), {0.0f, 0.0f, 80.0f}, 0.6f)
            .SetTarget(zefaPlayerFighter.Get());
    // The player's own smash takes precedence; the game over is requested directly only when there
    // is no player controller.
    if (ZefaPlayerController* player = gm._zefaPlayerController.Get())
        player->PlayerSmash();
    else
        gm.RequestGameOver(1);
}

// Shows the one look whose index equals the sign and hides the rest of that list. The value -1
// matches no index, so ShowSigns(-1, -1) clears both sides.
void DuelArena::ShowSigns(int ours, int theirs)
{
    for (std::size_t i = 0; i < zefaPlayerSigns.size(); ++i)
        if (zefaPlayerSigns[i]) zefaPlayerSigns[i]->SetActive(static_cast<int>(i) == ours);
    for (std::size_t i = 0; i < opponentSigns.size(); ++i)
        if (opponentSigns[i]) opponentSigns[i]->SetActive(static_cast<int>(i) == theirs);
}

void DuelArena::OpponentTrigger(const char* trigger)
{
    if (opponentAnimator) opponentAnimator->SetTrigger(trigger);
}

void DuelArena::SetCaption(const char* text)
{
    if (roundText) roundText->text = text;
}

void DuelArena::Lunge(engine::GameObject* striker, engine::GameObject* target)
{
    if (!striker || !target) return;
    engine::Transform* t = striker->transform();
    // Home is read as the lunge begins, so one started while the striker is still out would make
    // that point its new home. Out and back take 0.18 + 0.35 = 0.53 s, well inside the default
    // strikeTime of 1.6 s.
    const glm::vec3 home = t->position();
    // The striker covers 35% of the gap: from x = 0 toward a target at x = 2 it stops at 0.7.
    const glm::vec3 toward = home + (target->transform()->position() - home) * 0.35f;
    auto& tweens = world().GetSystem<engine::TweenSystem>();
    tweens.Move(t, toward, 0.18f)
        .SetEase(engine::Ease::OutQuad)
        .SetTarget(striker)
        .OnComplete([&tweens, t, home, striker] { tweens.Move(t, home, 0.35f).SetTarget(striker); });
}

void DuelArena::UpdateHealthBars()
{
    if (!_gameManager) return;
    IDuelHud* hud = _gameManager->_duelHud.Get();
    if (!hud) return;
    // The bars take fractions of the starting health, so 60 left of 100 gives 0.6. The floor of 1
    // keeps the divisor from being zero.
    hud->ChangeCharacterHealthBar(_zefaPlayerHp / std::max(1.0f, zefaPlayerHealth));
    hud->ChangeOpponentHealthBar(_opponentHp / std::max(1.0f, opponentHealth));
}
} // namespace game
