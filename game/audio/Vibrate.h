// A stage object's haptic: plays its kind when the stage event script fires the object.
#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/level/Partners.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
class VibrationController;

class Vibrate : public engine::Component, public IStageVibrate
{
  public:
    /// The kind it plays (scene data).
    HapticKind myHapticType = HapticKind::None;
    /// The haptics front end; set at level start, or found on first use.
    engine::Ref<IHaptics> vibrationController;

    void SetupV(VibrationController* vc);
    /// Plays kind number `hapticType` (animation events).
    void VibrateMe(int hapticType);
    void VibrateMyHapticType() override;
    void SetHaptics(IHaptics* haptics) override { vibrationController = haptics; }

    static void Register(engine::TypeRegistry& r);

  private:
    IHaptics* FrontEnd();
};
} // namespace game
