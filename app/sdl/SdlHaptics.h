// Vibration on desktop: a game controller's rumble when one is plugged in, else a short glow at the
// screen edges that the renderer draws.
#pragma once
#include "engine/platform/Haptics.h"
#include <SDL.h>
#include <functional>

namespace sdlfront
{
class SdlHaptics final : public engine::HapticsBackend
{
  public:
    /// `now` gives seconds of real time (the window's clock; tests pass their own).
    explicit SdlHaptics(std::function<double()> now);
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    /// Opens the first game controller, if any (call after SDL's game-controller subsystem started).
    void OpenController();
    bool hasController() const { return _controller != nullptr; }
    /// Strength 0..1 of the on-screen pulse at this moment (0 with a controller).
    float PulseStrength() const;

  protected:
    void EmitPreset(engine::HapticPreset preset) override;
    void EmitTransient(float intensity, float sharpness) override;
    void EmitContinuous(float intensity, float sharpness, float duration) override;
    void EmitStop() override;

  private:
    void Buzz(float intensity, float sharpness, float seconds);
    std::function<double()> _now;
    SDL_GameController* _controller = nullptr;
    double _pulseStart = 0.0, _pulseEnd = 0.0;
    float _pulseStrength = 0.0f;
};
} // namespace sdlfront
