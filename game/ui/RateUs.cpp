// The in-game rating prompt and what it remembers.
#include "game/ui/RateUs.h"
#include "engine/PreferenceStore.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/platform/Analytics.h"
#include "game/boot/ZefaPrefab.h"

namespace game
{
// An absent key reads as 0, so a new store counts as not rated.
bool RateUs::Rated(const engine::PreferenceStore& prefs)
{
    return prefs.GetInt(kRatedKey, 0) != 0;
}

void RateUs::Awake()
{
    if (ratePanel) ratePanel->SetActive(false);
}

void RateUs::CallRateUs()
{
    // With no store nothing can be remembered, so the prompt opens as if the player had not rated.
    const engine::PreferenceStore* prefs = world().services.prefs.get();
    if (prefs && Rated(*prefs)) return;
    OpenRatePanel();
}

void RateUs::OpenRatePanel()
{
    // An open prompt is left alone: a second request would report "RateUsShown" twice and could
    // swap the thanks back for the answer row.
    if (!ratePanel || ratePanel->activeSelf()) return;
    // RateNow leaves the row hidden and the thanks shown, so both are put back before the panel
    // appears again.
    if (answerButtons) answerButtons->SetActive(true);
    if (thanks) thanks->SetActive(false);
    ratePanel->SetActive(true);
    if (engine::AnalyticsService* a = world().services.analytics.get()) a->Event("RateUsShown");
}

void RateUs::RateNow()
{
    // After a rating the panel stays open with its answer row hidden, so this test drops further
    // taps during the thanks and each opening reports at most one answer.
    if (!ratePanel || !ratePanel->activeSelf() || (answerButtons && !answerButtons->activeSelf())) return;
    Tap();
    if (engine::PreferenceStore* prefs = world().services.prefs.get())
    {
        prefs->SetInt(kRatedKey, 1);
        prefs->Flush(); // a rating given must not be asked for again, even after a crash
    }
    Report("rate");
    if (answerButtons) answerButtons->SetActive(false);
    if (thanks) thanks->SetActive(true);
    StartCoroutine(CloseAfterThanksIE());
}

void RateUs::RateLater()
{
    // The same test as in RateNow: LATER tapped during the thanks must not report a second answer.
    if (!ratePanel || !ratePanel->activeSelf() || (answerButtons && !answerButtons->activeSelf())) return;
    Tap();
    Report("later");
    ratePanel->SetActive(false);
}

engine::Routine RateUs::CloseAfterThanksIE()
{
    // Real time, so the prompt also closes while the time scale is 0.
    co_await engine::WaitForSecondsRealtime(thanksSeconds);
    if (ratePanel) ratePanel->SetActive(false);
}

void RateUs::Report(const char* answer)
{
    if (engine::AnalyticsService* a = world().services.analytics.get())
        a->Event("RateUsAnswer", {{"answer", std::string(answer)}});
}

void RateUs::Tap()
{
    if (auto* root = world().FindObjectOfType<ZefaPrefab>())
        if (IHaptics* h = root->gameObject()->GetComponent<IHaptics>()) h->Vibrate(HapticKind::SoftImpact);
}

void RateUs::Register(engine::TypeRegistry& r)
{
    r.Component<RateUs>("RateUs")
        .Field("ratePanel", &RateUs::ratePanel)
        .Field("answerButtons", &RateUs::answerButtons)
        .Field("thanks", &RateUs::thanks)
        .Field("thanksSeconds", &RateUs::thanksSeconds)
        .Op("CallRateUs", &RateUs::CallRateUs)
        .Op("OpenRatePanel", &RateUs::OpenRatePanel)
        .Op("RateNow", &RateUs::RateNow)
        .Op("RateLater", &RateUs::RateLater);
}
} // namespace game
