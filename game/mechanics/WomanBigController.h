// The big woman of the beauty scenes: idle, happy and upset reactions, the lipstick effect, and the
// reset of her hand's rings and nails.
#pragma once
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "game/level/Partners.h"
#include "game/mechanics/JewelleryHolder.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
class GameManager;

/// Animation contract: floats "IdleTypeId" (0..1), "HappyTypeId" (0..16), "UpsetTypeId" (0..1);
/// triggers "Happy", "Upset", "EndIdle", "End".
class WomanBigController : public engine::Component, public IWomanBig
{
  public:
    static void Register(engine::TypeRegistry& r);

    engine::Ref<JewelleryHolder> jewelleryHolder;
    engine::Ref<GameManager> _gameManager;
    engine::Ref<engine::Animator> _ANIMATOR;
    /// The lipstick effect, shown for a second at a time.
    engine::Ref<engine::GameObject> lipsstickAnimation;
    /// Sparkles around the lips; one more stays lit at every lipstick.
    ObjectList lipsPiriltis;
    // Scene references for scene events; the code does not use them.
    ObjectList dressPiriltis, hairPiriltis, earRingPiriltis, tattooPiriltis;

    /// Resets the woman: idle variant, lipstick hidden, every ring and nail of her hand hidden.
    void Setup();
    void Happy();
    void Upset();
    void EndIdleTrigger();
    void EndTrigger() override;
    void PlayLipstickAnimation();
    /// True once Setup has finished.
    bool running() const { return run; }

  private:
    engine::Routine LipstickIE();
    void SetIdleVariant();
    float RandomId(int count);
    WomanBigController* Woman();
    bool run = false;
};
} // namespace game
