// The duel level's arena: the two fighters, the signs they show, their health, and the strike phase
// that follows each round of signs.
#pragma once
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/render/TextMesh3D.h"
#include "game/level/GameManager.h"
#include <vector>

namespace engine
{
class TypeRegistry;
}

namespace game
{

/// A duel is won by taking the opponent's health to 0 and lost when the player's reaches 0 (or by the
/// hair cut, paper against scissors). Each round: the player taps a sign, both signs show for
/// `revealTime`, the round resolves; a won round opens the timing bar and the tap on it strikes with
/// its speed (50 or 40), a lost round lets the opponent strike with `opponentHitSpeed`.
class DuelArena : public engine::Component
{
  public:
    static void Register(engine::TypeRegistry& r);

    /// Health of each side at the start of the duel; a strike takes its speed off the other side.
    float zefaPlayerHealth = 100.0f;
    float opponentHealth = 100.0f;
    /// The opponent's strike speed; the player's comes from the timing bar.
    int32_t opponentHitSpeed = 40;
    /// Seconds both signs show before the round resolves (the duel animation).
    float revealTime = 1.2f;
    /// Seconds a strike plays before the next round, longer than the bar's 2.5 s hide after a tap
    /// minus the next reveal, so a hide never catches the next round's bar.
    float strikeTime = 1.6f;
    /// Seconds from a draw to the next choice.
    float drawTime = 1.0f;
    /// Seconds of the hair cut (paper against scissors) before the player is beaten.
    float hairCutTime = 1.6f;
    /// The opponent's portrait in the HUD.
    int32_t opponentId = 0;
    engine::Ref<engine::GameObject> zefaPlayerFighter;
    engine::Ref<engine::GameObject> opponentFighter;
    /// The opponent's animator, when its body has one: trigger "Play" with the int "Sign" shows the
    /// sign, "Win", "Lose" and "Idle" end the round.
    engine::Ref<engine::Animator> opponentAnimator;
    /// The rock, paper and scissors looks over each fighter, by sign.
    std::vector<engine::Ref<engine::GameObject>> zefaPlayerSigns;
    std::vector<engine::Ref<engine::GameObject>> opponentSigns;
    /// The round's caption between the fighters ("YOU WIN!", "DRAW" ...).
    engine::Ref<engine::TextMesh3D> roundText;

    void Start() override;
    void Update() override;
    /// Plays the round of the signs the orchestrator holds now.
    void PlayRound();
    /// The opponent's next sign, 0..2, from the duel's stream of the world's seed.
    int32_t DrawOpponentSign() { return _random.Range(0, 3); }

    float zefaPlayerHp() const { return _zefaPlayerHp; }
    float opponentHp() const { return _opponentHp; }
    /// True once a side is beaten.
    bool over() const { return _over; }

  private:
    engine::Routine OpenFirstRoundIE();
    engine::Routine PlayRoundIE();
    engine::Routine StrikeIE();
    void ShowSigns(int ours, int theirs);
    void SetCaption(const char* text);
    void OpponentTrigger(const char* trigger);
    void Lunge(engine::GameObject* striker, engine::GameObject* target);
    void UpdateHealthBars();
    void Won();
    void Beaten();
    engine::Ref<GameManager> _gameManager;
    float _zefaPlayerHp = 100.0f;
    float _opponentHp = 100.0f;
    bool _striking = false;
    bool _over = false;
    /// Forked from the world's seed and the attempt number at the duel's start: the signs a duel
    /// deals do not depend on what the levels before it drew, and a retry meets other signs.
    engine::Random _random;
};
} // namespace game
