// The nail and jewellery scene: a brush sweeps over the big woman's current hand, and a tap paints
// the current finger's nail and puts its ring on when the brush is over it. Every painted finger
// dresses the stylist one more golden or jewelled piece and moves the hand sequence on; a miss
// bruises the finger, upsets her and takes a piece off, and too many misses lose the scene.
#pragma once
#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "game/mechanics/CostumeKeeper.h"
#include "game/mechanics/WomanBigController.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
class GameManager;

class NailSalon : public engine::Component
{
  public:
    static void Register(engine::TypeRegistry& r);

    engine::Ref<WomanBigController> woman;
    engine::Ref<CostumeKeeper> costume;
    /// The brush that sweeps over the current hand.
    engine::Ref<engine::GameObject> brush;
    /// Marks the finger to paint.
    engine::Ref<engine::GameObject> fingerMarker;
    /// Metres the brush sweeps each way of the middle of the current hand's nails.
    float sweepHalfWidth = 1.0f;
    /// Seconds of one sweep from one side to the other.
    float sweepTime = 1.4f;
    /// A tap paints when the brush is at most this far (in x) from the nail.
    float tolerance = 0.12f;
    /// Misses that lose the scene.
    int32_t maxMisses = 3;
    /// Seconds from the last miss to the failure.
    float upsetTime = 1.0f;
    /// Metres the finger marker hovers above the nail to paint.
    float markerHeight = 0.45f;

    void Start() override;
    void Update() override;
    /// Paints the current finger if the brush is over it, else bruises it; true on a hit.
    bool Paint();
    int32_t misses() const { return _misses; }

  private:
    engine::Routine LoseIE();
    JewelleryHolder* CurrentHand() const;
    engine::GameObject* CurrentNail() const;
    void PlaceBrushAndMarker();
    engine::Ref<GameManager> _gameManager;
    double _sweepClock = 0.0;
    int32_t _misses = 0;
    int32_t _painted = 0;
};
} // namespace game
