// Sound assets: a WAV file from content/audio/ or a small synthesized effect, rendered once to mono floats.
#pragma once
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace engine
{
class TypeRegistry;

enum class Waveform
{
    Sine,
    Square,
    Triangle,
    Saw,
    Noise, // white noise; with a frequency, a new random level is held for each period
};

/// One oscillator of a synthesized clip.
struct AudioLayer
{
    Waveform waveform = Waveform::Sine;
    /// Hz at the start of the clip.
    float frequency = 440.0f;
    /// Hz at the end, swept linearly; 0 keeps `frequency` throughout.
    float frequencyEnd = 0.0f;
    /// Linear gain of this layer, 0..1.
    float volume = 1.0f;
};

/// Attack/decay/release in seconds; sustain is the level (0..1) held until the release begins, which
/// ends exactly at the clip's duration.
struct AudioEnvelope
{
    float attack = 0.0f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float release = 0.0f;
};

/// A shared asset ("AudioClip"). Either `file` (a WAV under content/audio/) or `layers` describe it;
/// the fields are read once, at the first call of Samples().
class AudioClip
{
  public:
    static void Register(TypeRegistry& r);

    /// WAV path relative to content/audio/ ("sfx/click.wav"); empty for a synthesized clip.
    std::string file;
    std::vector<AudioLayer> layers;
    AudioEnvelope envelope;
    /// Seconds of a synthesized clip.
    float duration = 0.5f;
    /// Samples per second of a synthesized clip (a WAV keeps its own rate).
    int sampleRate = 44100;

    /// The asset path ("Audio/Click") when loaded from content; events and errors name the clip by it.
    std::string name;

    /// Checks the descriptor without rendering; an empty string when it is usable.
    std::string Check() const;
    /// Binds `file` to the content root, refusing paths that leave content/audio/. Called by the content
    /// loader; returns an error message, or an empty string.
    std::string ResolveFile(const std::filesystem::path& contentRoot);
    /// The full path of the WAV once resolved (or set directly by tools and tests).
    std::filesystem::path resolvedFile;

    /// Mono samples in -1..1, rendered on the first call (thread-safe); empty when the clip is broken,
    /// in which case error() says why.
    const std::vector<float>& Samples() const;
    /// Samples per second of Samples().
    int rate() const;
    /// Seconds of sound (sample count / rate).
    float length() const;
    /// Why rendering failed; empty when it succeeded or has not run yet.
    const std::string& error() const;

  private:
    void Render() const;
    mutable std::once_flag _once;
    mutable std::vector<float> _samples;
    mutable int _rate = 0;
    mutable std::string _error;
};
} // namespace engine
