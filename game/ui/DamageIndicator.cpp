// The duel's timing bar.
#include "game/ui/DamageIndicator.h"
#include "engine/Registry.h"
#include "engine/ui/UIRect.h"
#include "game/ui/UIManager.h"

namespace game
{
void DamageIndicator::Register(engine::TypeRegistry& r)
{
    r.Component<DamageIndicator>("DamageIndicator")
        .Field("backgroundBar", &DamageIndicator::backgroundBar)
        .Field("indicator", &DamageIndicator::indicator)
        .Field("indicatorAnimator", &DamageIndicator::indicatorAnimator)
        .Op("HideDamageIndicator", &DamageIndicator::HideDamageIndicator)
        .Op("ActivateDamageIndicator", &DamageIndicator::ActivateDamageIndicator)
        .Op("StopPlaying", &DamageIndicator::StopPlaying)
        .Op("StartPlaying", &DamageIndicator::StartPlaying);
}

void DamageIndicator::Start()
{
    // The bar stays out of sight until ActivateDamageIndicator is called.
    HideDamageIndicator();
}

void DamageIndicator::HideDamageIndicator()
{
    if (backgroundBar) backgroundBar->SetActive(false);
    if (indicator) indicator->SetActive(false);
}

void DamageIndicator::ActivateDamageIndicator()
{
    if (backgroundBar) backgroundBar->SetActive(true);
    if (indicator) indicator->SetActive(true);
}

void DamageIndicator::StopPlaying()
{
    // Only the animator is switched off, so the needle keeps its position and HitSpeed can still
    // read where it stopped.
    if (indicatorAnimator) indicatorAnimator->SetEnabled(false);
}

int32_t DamageIndicator::HitSpeed() const
{
    auto* needle = indicator ? indicator->GetComponent<engine::UIRect>() : nullptr;
    auto* bar = backgroundBar ? backgroundBar->GetComponent<engine::UIRect>() : nullptr;
    // With either rectangle missing there is nothing to measure, and the strike gets the lower
    // speed.
    if (!needle || !bar) return 40;
    // Passes the needle's horizontal offset and half the bar's own width: a bar 400 wide gives
    // 200.
    return UIManager::HitSpeedOfNeedle(needle->anchoredPosition.x, bar->LocalRect().size().x * 0.5f);
}

void DamageIndicator::StartPlaying()
{
    // Lets the needle swing again but does not show it; visibility is left to
    // ActivateDamageIndicator.
    if (indicatorAnimator) indicatorAnimator->SetEnabled(true);
}
} // namespace game
