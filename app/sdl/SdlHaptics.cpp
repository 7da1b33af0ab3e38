// Presets become a buzz of a set strength and length; sharpness leans the rumble to the small motor.
#include "sdl/SdlHaptics.h"
#include <algorithm>
#include <cmath>

namespace sdlfront
{
namespace
{
// Turns haptic requests into a strength, a sharpness and a length, and sends them through Buzz,
// which either drives the controller's motors or records a pulse for the screen. Presets take
// their numbers from a table, while the other effects bring their own intensity and sharpness. A
// pulse is stored only as a start, an end and a strength; PulseStrength works out the fade from
// the clock whenever it is asked. A new pulse replaces the one before it.
struct PresetFeel
{
    engine::HapticPreset preset;
    float intensity, sharpness, seconds;
};
constexpr PresetFeel kPresets[] = {
    {engine::HapticPreset::Selection, 0.3f, 0.8f, 0.02f},
    {engine::HapticPreset::Success, 0.6f, 0.5f, 0.12f},
    {engine::HapticPreset::Warning, 0.8f, 0.6f, 0.15f},
    {engine::HapticPreset::Failure, 1.0f, 0.3f, 0.25f},
    {engine::HapticPreset::LightImpact, 0.4f, 0.6f, 0.03f},
    {engine::HapticPreset::MediumImpact, 0.6f, 0.5f, 0.05f},
    {engine::HapticPreset::HeavyImpact, 1.0f, 0.4f, 0.08f},
    {engine::HapticPreset::RigidImpact, 0.9f, 1.0f, 0.04f},
    {engine::HapticPreset::SoftImpact, 0.5f, 0.1f, 0.06f},
};
constexpr float kTransientSeconds = 0.04f;
} // namespace

SdlHaptics::SdlHaptics(std::function<double()> now) : _now(std::move(now)) {}

SdlHaptics::~SdlHaptics()
{
    if (_controller) SDL_GameControllerClose(_controller);
}

void SdlHaptics::OpenController()
{
    // A controller already open is kept, so calling again does not leak its handle.
    if (_controller) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i) && (_controller = SDL_GameControllerOpen(i))) return;
}

float SdlHaptics::PulseStrength() const
{
    const double t = _now ? _now() : 0.0;
    if (t < _pulseStart || t >= _pulseEnd) return 0.0f;
    // Fades out over its length so a string of taps reads as separate pulses.
    const double k = 1.0 - (t - _pulseStart) / (_pulseEnd - _pulseStart);
    return _pulseStrength * static_cast<float>(k);
}

void SdlHaptics::Buzz(float intensity, float sharpness, float seconds)
{
    if (_controller)
    {
        // At full intensity, sharpness 0 gives 65535 low and about half that high, and sharpness 1
        // gives the reverse. Both inputs must lie within 0 to 1 for the results to fit a Uint16.
        const auto low = static_cast<Uint16>(std::lround(65535.0f * intensity * (1.0f - 0.5f * sharpness)));
        const auto high = static_cast<Uint16>(std::lround(65535.0f * intensity * (0.5f + 0.5f * sharpness)));
        SDL_GameControllerRumble(_controller, low, high, static_cast<Uint32>(std::lround(seconds * 1000.0f)));
        return;
    }
    // On screen a pulse has to last long enough to be seen.
    _pulseStart = _now ? _now() : 0.0;
    _pulseEnd = _pulseStart + std::max(0.12, static_cast<double>(seconds));
    // The base of 0.35 keeps weak taps visible: intensity 0.3 becomes 0.545.
    _pulseStrength = std::clamp(0.35f + 0.65f * intensity, 0.0f, 1.0f);
}

void SdlHaptics::EmitPreset(engine::HapticPreset preset)
{
    for (const PresetFeel& p : kPresets)
        if (p.preset == preset) return Buzz(p.intensity, p.sharpness, p.seconds);
}

void SdlHaptics::EmitTransient(float intensity, float sharpness)
{
    Buzz(intensity, sharpness, kTransientSeconds);
}

void SdlHaptics::EmitContinuous(float intensity, float sharpness, float duration)
{
    Buzz(intensity, sharpness, duration);
}

void SdlHaptics::EmitStop()
{
    if (_controller) SDL_GameControllerRumble(_controller, 0, 0, 0);
    // An end of 0 puts the pulse in the past for a clock counting up from 0.
    _pulseEnd = 0.0;
}
} // namespace sdlfront
