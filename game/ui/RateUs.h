// The rating prompt: "Enjoying the game?" with RATE and LATER. A rating is remembered in the store so the
// player is never asked again; both answers are reported to analytics.
#pragma once
#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "game/level/Partners.h"

namespace engine
{
class TypeRegistry;
class PreferenceStore;
} // namespace engine

namespace game
{
class RateUs : public engine::Component, public IRatePrompt
{
  public:
    /// The prompt; hidden on creation and after an answer.
    engine::Ref<engine::GameObject> ratePanel;
    /// The RATE / LATER row, replaced by `thanks` once the player rated.
    engine::Ref<engine::GameObject> answerButtons;
    engine::Ref<engine::GameObject> thanks;
    /// Real seconds the thanks stay before the prompt closes.
    float thanksSeconds = 1.2f;

    /// Store key set to 1 once the player rated.
    static constexpr const char* kRatedKey = "RateUsRated";
    static bool Rated(const engine::PreferenceStore& prefs);

    void Awake() override;

    /// Opens the prompt unless the player has rated already (or it is open).
    void CallRateUs() override;
    /// Opens the prompt at the player's own request (the menu's RATE US), rated or not.
    void OpenRatePanel();
    /// RATE: remembered at once (flushed), reported, thanked, closed.
    void RateNow();
    /// LATER: reported and closed; the prompt comes back at a later request.
    void RateLater();

    static void Register(engine::TypeRegistry& r);

  private:
    engine::Routine CloseAfterThanksIE();
    void Report(const char* answer);
    void Tap();
};
} // namespace game
