// The haptics switch and argument clamping shared by every backend, and the recording backend.
#include "engine/platform/Haptics.h"
#include "engine/Registry.h"
#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{
// NaN and both infinities become 0, not the upper limit, because std::clamp would let NaN through
// to the device. Finite values are limited as usual: with hi = 1, 1.7 gives 1 and -0.2 gives 0.
float Clamp(float v, float hi)
{
    return std::isfinite(v) ? std::clamp(v, 0.0f, hi) : 0.0f;
}
} // namespace

void HapticsBackend::PlayPreset(HapticPreset preset)
{
    if (_active) EmitPreset(preset);
}

void HapticsBackend::PlayTransient(float intensity, float sharpness)
{
    if (_active) EmitTransient(Clamp(intensity, 1.0f), Clamp(sharpness, 1.0f));
}

void HapticsBackend::PlayContinuous(float intensity, float sharpness, float duration)
{
    // Duration is capped at 30 while the other two stop at 1. While haptics are inactive the call
    // is dropped, not queued for later.
    if (_active) EmitContinuous(Clamp(intensity, 1.0f), Clamp(sharpness, 1.0f), Clamp(duration, 30.0f));
}

void HapticsBackend::Stop()
{
    if (_active) EmitStop();
}

void HapticsBackend::SetHapticsActive(bool active)
{
    // A long buzz would otherwise run on after the player turned vibration off.
    if (_active && !active) EmitStop();
    // Set after the stop above. Switching off a second time emits nothing, since _active is
    // already false by then.
    _active = active;
}

void RecordingHaptics::Record(const HapticEvent& e)
{
    // Once the capacity is reached, new events are dropped and the earliest ones kept.
    if (_events.size() < _capacity) _events.push_back(e);
}
void RecordingHaptics::EmitPreset(HapticPreset preset)
{
    Record({HapticEvent::Kind::Preset, preset});
}
void RecordingHaptics::EmitTransient(float intensity, float sharpness)
{
    // Selection only fills the preset position so that the values after it can be given; for this
    // kind it carries no meaning.
    Record({HapticEvent::Kind::Transient, HapticPreset::Selection, intensity, sharpness});
}
void RecordingHaptics::EmitContinuous(float intensity, float sharpness, float duration)
{
    Record({HapticEvent::Kind::Continuous, HapticPreset::Selection, intensity, sharpness, duration});
}
void RecordingHaptics::EmitStop()
{
    Record({HapticEvent::Kind::Stop});
}

void RegisterHapticPreset(TypeRegistry& r)
{
    // The table is written by hand, so a preset added to the enum needs a row here too.
    r.Enum<HapticPreset>("HapticPreset", {{"Selection", 0},
                                          {"Success", 1},
                                          {"Warning", 2},
                                          {"Failure", 3},
                                          {"LightImpact", 4},
                                          {"MediumImpact", 5},
                                          {"HeavyImpact", 6},
                                          {"RigidImpact", 7},
                                          {"SoftImpact", 8}});
}
} // namespace engine
