// The duel's timing bar.
#include "game/ui/DamageIndicator.h"
#include "engine/Registry.h"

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
    if (indicatorAnimator) indicatorAnimator->SetEnabled(false);
}

void DamageIndicator::StartPlaying()
{
    if (indicatorAnimator) indicatorAnimator->SetEnabled(true);
}
} // namespace game
