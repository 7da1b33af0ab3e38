// The software mixer every backend shares: resampling by pitch, voice and listener volume, clipping.
// Commands come from the main thread and are handed to the mixing thread under a small lock.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <mutex>
#include <vector>

namespace engine
{
class AudioClip;

/// What may change on a playing voice. Sounds are 2D: position is passed on but not panned.
struct VoiceParams
{
    /// Linear gain, 0..1.
    float volume = 1.0f;
    /// Playback rate, 0..3 (0.5 plays an octave down for twice as long).
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    glm::vec3 position{0.0f};
};

class AudioMixer
{
  public:
    /// Output frames per second and interleaved channels (1 or 2; mono clips are copied to each).
    explicit AudioMixer(int outputRate = 44100, int channels = 2);
    int outputRate() const { return _outputRate; }
    int channels() const { return _channels; }

    /// Main-thread commands; they take effect at the next Mix. `clip` must be rendered already.
    void Start(uint64_t voice, std::shared_ptr<const AudioClip> clip, const VoiceParams& params);
    void Update(uint64_t voice, const VoiceParams& params);
    void Pause(uint64_t voice, bool paused);
    void Stop(uint64_t voice);
    void StopAll();
    /// Listener volume 0..1 scales everything; a paused listener outputs silence and holds every voice.
    void SetListener(float volume, bool paused);

    /// Fills `out` (frames * channels values) with the next frames; call from one thread at a time
    /// (the device callback). Non-looping voices end when their clip runs out.
    void Mix(float* out, std::size_t frames);
    /// Applies the queued commands without producing sound, on the mixing thread's side; for a backend
    /// that may go long without mixing (headless), so the queue stays small.
    void ApplyPending();
    /// Voices alive after the last Mix.
    std::size_t activeVoices() const { return _active.load(); }

  private:
    struct Command
    {
        enum class Kind
        {
            Start,
            Update,
            Pause,
            Resume,
            Stop,
            StopAll,
            Listener
        } kind = Kind::Stop;
        uint64_t voice = 0;
        std::shared_ptr<const AudioClip> clip;
        VoiceParams params;
        float listenerVolume = 1.0f;
        bool listenerPaused = false;
    };
    struct Voice
    {
        uint64_t id;
        std::shared_ptr<const AudioClip> clip;
        const float* samples;
        std::size_t count;
        double step; // source samples per output frame at pitch 1
        double position = 0.0;
        VoiceParams params;
        bool paused = false;
    };
    static Command Make(Command::Kind kind, uint64_t voice);
    void Push(Command c);
    void Apply(Command& c);

    int _outputRate;
    int _channels;
    std::mutex _lock;
    std::vector<Command> _pending; // guarded by _lock
    // Owned by the mixing thread:
    std::vector<Command> _taken;
    std::vector<Voice> _voices;
    float _listenerVolume = 1.0f;
    bool _listenerPaused = false;
    std::atomic<std::size_t> _active{0};
};
} // namespace engine
