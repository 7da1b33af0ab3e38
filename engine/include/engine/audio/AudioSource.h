// Playing sounds: the AudioSource component and the system that advances playback each frame and drives
// the installed AudioBackend (which also holds the listener settings AudioListener reads).
#pragma once
#include "engine/Component.h"
#include "engine/ComponentList.h"
#include "engine/Systems.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

namespace engine
{
class TypeRegistry;
class AudioClip;
class AudioSystem;

/// Plays a clip (and any number of overlapping one-shots). Playback time follows the world's unscaled
/// time times pitch, so a time scale of 0 does not hold sounds.
class AudioSource : public Component
{
  public:
    static void Register(TypeRegistry& r);

    std::shared_ptr<AudioClip> clip;
    /// 0..1.
    float volume = 1.0f;
    /// Playback rate 0..3; 0.5 plays for twice the clip's length.
    float pitch = 1.0f;
    bool loop = false;
    /// Plays `clip` whenever the source becomes enabled.
    bool playOnAwake = true;
    bool mute = false;

    /// Plays `clip` from the start (restarting it if it plays). Needs an enabled source on an active object.
    void Play();
    /// Plays `clip` once over whatever else plays, at volume * volumeScale; Stop() ends it too.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);
    /// Ends the clip and every one-shot.
    void Stop();
    /// Holds the clip and every one-shot; UnPause resumes them, Play restarts.
    void Pause();
    void UnPause();

    /// True while the clip or a one-shot plays (a paused source still counts as playing).
    bool isPlaying() const;
    /// Seconds into the clip (wrapped when looping).
    float time() const { return static_cast<float>(_main.time); }

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class AudioSystem;
    struct Playback
    {
        uint64_t voice = 0; // 0: none
        std::shared_ptr<const AudioClip> clip;
        double time = 0.0;
        double length = 0.0;
        float volumeScale = 1.0f;
    };
    VoiceParams Params(float volumeScale) const;
    /// Moves playback on by `seconds` of unscaled time; voices whose clip ran out end.
    void Advance(AudioSystem& system, double seconds);
    /// Sends changed volume, pitch, loop, mute or position to the backend.
    void Sync(AudioSystem& system);
    void EndAll(AudioSystem* system);

    Playback _main;
    std::vector<Playback> _oneShots;
    bool _paused = false;
    VoiceParams _sent;
};

class AudioSystem final : public System
{
  public:
    /// First at the frame's start, so sounds have moved on before anything reacts to input; at the
    /// end, after every change the frame made.
    static constexpr SystemRanks kRanks{.frameStart = 10, .afterLateUpdate = 10};

    explicit AudioSystem(World& world) : _world(world) {}
    /// Advances every source by the frame's unscaled time (before the components' updates).
    void FrameStart() override;
    /// Hands this frame's parameter changes to the backend.
    void AfterLateUpdate() override;

    float listenerVolume() const { return _listenerVolume; }
    void SetListenerVolume(float value);
    bool listenerPaused() const { return _listenerPaused; }
    void SetListenerPaused(bool value);

    ComponentList<AudioSource>& sources() { return _sources; }

  private:
    friend class AudioSource;
    /// Starts a voice on the backend (if any) and returns its id.
    uint64_t StartVoice(const AudioSource& source, std::shared_ptr<const AudioClip> clip,
                        const VoiceParams& params, bool oneShot);
    void StopVoice(uint64_t voice);
    void PauseVoice(uint64_t voice, bool paused);
    void UpdateVoice(uint64_t voice, const VoiceParams& params);

    World& _world;
    ComponentList<AudioSource> _sources;
    uint64_t _nextVoice = 1;
    float _listenerVolume = 1.0f;
    bool _listenerPaused = false;
    std::set<const AudioClip*> _reported; // broken clips already logged
};
} // namespace engine
