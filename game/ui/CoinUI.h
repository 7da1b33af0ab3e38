// A HUD counter of one currency of the stored record (coins, or gems): shows the stored count, pops
// ("Scale") on every gain, and opens the "You have" popup for earned coins.
#pragma once
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/ui/Text.h"
#include "game/ui/CollectibleTypes.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
class FeedbackMenu;
class ZefaPrefab;

class CoinUI : public engine::Component
{
  public:
    engine::Ref<engine::Text> coinCountText;
    /// Trigger "Scale" on every gain; while it plays the "Scale" state the counter swells and settles.
    engine::Ref<engine::Animator> coinAnimator;
    engine::Ref<ZefaPrefab> _zefaPrefab;
    engine::Ref<FeedbackMenu> feedbackMenu;
    /// Which count of the record this counter shows: Coin (coins; Dollar reads the same) or Gem.
    CollectibleType currency = CollectibleType::Coin;
    /// How much larger the counter grows at the peak of its "Scale" pop.
    float scalePeak = 0.15f;

    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;
    /// Writes the stored count in decimal.
    void FillUI();
    /// Adds `count` to the stored count, pops the counter and refreshes it.
    void CoinPlus(int count);
    /// CoinPlus, then the popup with `count`.
    void CoinEarned(int count);

    /// The stored count this counter shows; null without a record.
    int32_t* Count() const;

    static void Register(engine::TypeRegistry& r);

  private:
    int64_t _shown = -1; // the count on display; a record changed elsewhere is caught up each frame
};
} // namespace game
