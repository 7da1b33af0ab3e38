// Sound output: the voice interface the audio system drives, and the recording backend for tests and
// headless runs, which mixes through the same AudioMixer a device backend uses.
#pragma once
#include "engine/audio/AudioMixer.h"
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class AudioClip;

struct VoiceStart
{
    /// Unique per playback (a one-shot gets its own), never reused within a world.
    uint64_t voice = 0;
    /// InstanceId of the AudioSource that plays it.
    uint64_t source = 0;
    /// Already rendered by the caller, so a mixing thread never renders.
    std::shared_ptr<const AudioClip> clip;
    VoiceParams params;
    bool oneShot = false;
};

/// Receives voice changes from the AudioSystem (main thread) and turns them into sound.
class AudioBackend
{
  public:
    virtual ~AudioBackend() = default;
    virtual void StartVoice(const VoiceStart& start) = 0;
    /// New volume, pitch, loop, mute or position of a playing voice.
    virtual void UpdateVoice(uint64_t voice, const VoiceParams& params) = 0;
    virtual void PauseVoice(uint64_t voice, bool paused) = 0;
    /// Ends a voice (stopped, or its clip ran out); unknown ids are ignored.
    virtual void StopVoice(uint64_t voice) = 0;
    /// Global listener volume (0..1) and pause.
    virtual void SetListener(float volume, bool paused) = 0;
};

struct AudioEvent
{
    enum class Kind
    {
        Play,
        OneShot,
        Update,
        Pause,
        Resume,
        Stop,
        Listener,
    };
    Kind kind = Kind::Play;
    uint64_t voice = 0;
    uint64_t source = 0;
    /// Clip name of the voice (also on Stop and Update); empty for Listener.
    std::string clip;
    /// Voice volume, or the listener volume for Listener.
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    /// Listener only: the listener pause.
    bool paused = false;
};

/// Records every event in order and mixes on demand (headless, tests).
class RecordingAudioBackend final : public AudioBackend
{
  public:
    /// `capacity` bounds the kept events so long headless runs stay small; later events are counted only.
    explicit RecordingAudioBackend(int outputRate = 44100, int channels = 1, std::size_t capacity = 100000);

    void StartVoice(const VoiceStart& start) override;
    void UpdateVoice(uint64_t voice, const VoiceParams& params) override;
    void PauseVoice(uint64_t voice, bool paused) override;
    void StopVoice(uint64_t voice) override;
    void SetListener(float volume, bool paused) override;

    const std::vector<AudioEvent>& events() const { return _events; }
    /// Events beyond the capacity that were not kept.
    std::size_t droppedEvents() const { return _dropped; }
    void ClearEvents() { _events.clear(); }
    /// Mixes the next `frames` frames of output (interleaved, frames * channels values).
    std::vector<float> Mix(std::size_t frames);
    AudioMixer& mixer() { return _mixer; }

  private:
    void Record(AudioEvent e);
    struct Live
    {
        uint64_t source;
        std::string clip;
    };
    AudioMixer _mixer;
    std::map<uint64_t, Live> _live;
    std::vector<AudioEvent> _events;
    std::size_t _capacity;
    std::size_t _dropped = 0;
    std::size_t _sinceMix = 0; // commands handed to the mixer since it last ran
};
} // namespace engine
