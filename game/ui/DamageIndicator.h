// The duel's timing bar: a needle swinging along a bar until the player stops it.
#pragma once
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "game/level/Partners.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
class DamageIndicator : public engine::Component, public IDamageIndicator
{
  public:
    static void Register(engine::TypeRegistry& r);

    engine::Ref<engine::GameObject> backgroundBar;
    engine::Ref<engine::GameObject> indicator;
    /// Swings the needle while enabled.
    engine::Ref<engine::Animator> indicatorAnimator;

    void Start() override;
    /// Hides the bar and the needle.
    void HideDamageIndicator() override;
    /// Shows the bar and the needle.
    void ActivateDamageIndicator() override;
    /// Freezes the needle where it is.
    void StopPlaying();
    void StartPlaying() override;
    /// The strike speed where the needle stands now: 50 within the middle half of the bar, else 40.
    int32_t HitSpeed() const;
};
} // namespace game
