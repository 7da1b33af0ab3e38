// Sound assets: a WAV file from content/audio/, or sound synthesized from a descriptor (oscillator
// layers, instrument notes, or a looping score), rendered once to mono floats.
#pragma once
#include "engine/audio/AudioEnvelope.h"
#include "engine/audio/Synth.h"
#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace engine
{
class TypeRegistry;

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

/// A shared asset ("AudioClip"), described by exactly one of `file` (a WAV under content/audio/),
/// `layers` (oscillators under one envelope), `notes` (an effect played by `instruments`) or `song`
/// (a looping score for `instruments`). The fields are read once, at the first call of Samples().
class AudioClip
{
  public:
    static void Register(TypeRegistry& r);

    /// WAV path relative to content/audio/ ("sfx/click.wav"); empty for a synthesized clip.
    std::string file;
    std::vector<AudioLayer> layers;
    AudioEnvelope envelope;
    /// The instruments `notes` and `song` play.
    std::vector<SynthInstrument> instruments;
    /// An effect: the clip lasts until its last note has died away.
    std::vector<SynthNote> notes;
    /// A tune: the clip lasts one pass of the arrangement and loops seamlessly.
    MusicScore song;
    /// Seconds of a clip made of layers.
    float duration = 0.5f;
    /// Samples per second of a synthesized clip (a WAV keeps its own rate).
    int sampleRate = 44100;

    /// The asset path ("Audio/Click") when loaded from content; events and errors name the clip by it.
    std::string name;

    /// Checks the descriptor without rendering; an empty string when it is usable.
    std::string Check() const;
    /// True when the clip is a score meant to loop.
    bool isSong() const { return !song.arrangement.empty(); }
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
    /// True once Samples() has rendered (or failed to); a play then costs no synthesis.
    bool isRendered() const { return _rendered.load(std::memory_order_acquire); }
    /// Why rendering failed; empty when it succeeded or has not run yet.
    const std::string& error() const;

  private:
    void Render() const;
    void RenderLayers() const;
    void RenderSynth() const;
    std::string CheckLayers() const;
    mutable std::once_flag _once;
    mutable std::atomic<bool> _rendered{false};
    mutable std::vector<float> _samples;
    mutable int _rate = 0;
    mutable std::string _error;
};

/// Renders every clip not rendered yet, several at once on worker threads, and returns when all are
/// done: a level's load waits for its slowest track rather than for the sum of them.
void RenderClips(const std::vector<const AudioClip*>& clips);
} // namespace engine
