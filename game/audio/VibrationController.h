// The haptics front end on the persistent root: presets by kind, transient taps and continuous buzzes.
#pragma once
#include "engine/Component.h"
#include "game/level/Partners.h"

namespace engine
{
class HapticsBackend;
class TypeRegistry;
} // namespace engine

namespace game
{
class VibrationController : public engine::Component, public IHaptics
{
  public:
    /// The preset of `hapticType`; `None` and unknown numbers play nothing.
    void Vibrate(HapticKind hapticType) override;
    /// A transient tap; intensity and sharpness 0..1.
    void Vibrate(float instensity, float sharpness) override;
    /// A buzz of `duration` seconds, until it runs out or StopContinuousHaptic.
    void Vibrate(float instensity, float sharpness, float duration) override;
    void StopContinuousHaptic() override;

    /// Bindable form of the preset call, taking the kind's number.
    void VibrateKind(int hapticType) { Vibrate(static_cast<HapticKind>(hapticType)); }

    /// Initialises the device haptics and applies the stored haptic setting to the global switch.
    void Awake() override;

    static void Register(engine::TypeRegistry& r);

  private:
    engine::HapticsBackend* Backend() const;
};
} // namespace game
