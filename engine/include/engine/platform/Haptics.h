// Vibration feedback: presets by kind, transient taps and continuous buzzes behind one global switch.
#pragma once
#include <cstddef>
#include <vector>

namespace engine
{
class TypeRegistry;

enum class HapticPreset
{
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
};
/// Registers the enum under its name, so content can name a preset.
void RegisterHapticPreset(TypeRegistry& r);

/// The calls clamp their arguments and honour the global switch, then hand the event to the device
/// through the protected Emit* operations a backend implements.
class HapticsBackend
{
  public:
    virtual ~HapticsBackend() = default;
    void PlayPreset(HapticPreset preset);
    /// A single tap; intensity and sharpness 0..1.
    void PlayTransient(float intensity, float sharpness);
    /// A buzz of `duration` seconds (0..30); intensity and sharpness 0..1.
    void PlayContinuous(float intensity, float sharpness, float duration);
    /// Ends a continuous buzz.
    void Stop();
    /// Off: nothing is emitted until switched on again. Switching off stops a buzz in progress.
    void SetHapticsActive(bool active);
    bool hapticsActive() const { return _active; }

  protected:
    virtual void EmitPreset(HapticPreset preset) = 0;
    virtual void EmitTransient(float intensity, float sharpness) = 0;
    virtual void EmitContinuous(float intensity, float sharpness, float duration) = 0;
    virtual void EmitStop() = 0;

  private:
    bool _active = true;
};

struct HapticEvent
{
    enum class Kind
    {
        Preset,
        Transient,
        Continuous,
        Stop
    };
    Kind kind = Kind::Preset;
    HapticPreset preset = HapticPreset::Selection;
    float intensity = 0.0f;
    float sharpness = 0.0f;
    float duration = 0.0f;
};

/// Keeps every emitted event in order (tests, headless runs); at most `capacity` are kept.
class RecordingHaptics final : public HapticsBackend
{
  public:
    explicit RecordingHaptics(std::size_t capacity = 100000) : _capacity(capacity) {}
    const std::vector<HapticEvent>& events() const { return _events; }
    void Clear() { _events.clear(); }

  protected:
    void EmitPreset(HapticPreset preset) override;
    void EmitTransient(float intensity, float sharpness) override;
    void EmitContinuous(float intensity, float sharpness, float duration) override;
    void EmitStop() override;

  private:
    void Record(const HapticEvent& e);
    std::vector<HapticEvent> _events;
    std::size_t _capacity;
};
} // namespace engine
