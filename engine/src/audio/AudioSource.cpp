// Source playback bookkeeping on the main thread; the backend only hears starts, changes and stops.
#include "engine/audio/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{
// Keeps the playback state of sound sources: which voices run, how far each has got and what the
// backend was last told. AudioSystem drives the sources, advancing their clocks in FrameStart,
// where finished voices are stopped, and sending changed settings in AfterLateUpdate. Sources
// reach the backend through AudioSystem's voice calls, which do nothing when there is none, so
// timing and isPlaying behave the same without sound. Voice id 0 stands for no voice.
float Clamp(float v, float lo, float hi, float fallback)
{
    return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}

// Compares each field that Params fills. A field added there but not here would change without
// Sync noticing.
bool SameParams(const VoiceParams& a, const VoiceParams& b)
{
    return a.volume == b.volume && a.pitch == b.pitch && a.loop == b.loop && a.mute == b.mute &&
           a.position == b.position;
}
} // namespace

// --- AudioSource -------------------------------------------------------------------------------

VoiceParams AudioSource::Params(float volumeScale) const
{
    VoiceParams p;
    // The product is limited, not the factors: volume 0.5 with scale 3 gives 1. A result that is
    // not finite becomes silence.
    p.volume = Clamp(volume * volumeScale, 0.0f, 1.0f, 0.0f);
    p.pitch = Clamp(pitch, 0.0f, 3.0f, 1.0f);
    p.loop = loop;
    p.mute = mute;
    p.position = transform()->position();
    return p;
}

// Runs the autoplay on each enable, not just the first, and registers with the system beforehand
// so that the new voice gets advanced.
void AudioSource::OnEnable()
{
    world().GetSystem<AudioSystem>().sources().Add(this);
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable()
{
    // The system may be absent here; EndAll then resets the source's own records without sending
    // stops.
    AudioSystem* system = world().FindSystem<AudioSystem>();
    EndAll(system);
    if (system) system->sources().Remove(this);
}

void AudioSource::EndAll(AudioSystem* system)
{
    if (system)
    {
        if (_main.voice) system->StopVoice(_main.voice);
        for (const Playback& p : _oneShots)
            system->StopVoice(p.voice);
    }
    _main = {};
    _oneShots.clear();
    _paused = false;
}

// Restarts the main clip from the beginning and leaves one-shots running. The old voice is stopped
// before the clip is tested, so calling this without a clip silences the main sound.
void AudioSource::Play()
{
    if (!isActiveAndEnabled())
    {
        world().log.LogWarning("AudioSource on " + name() + ": cannot play while disabled");
        return;
    }
    AudioSystem& system = world().GetSystem<AudioSystem>();
    if (_main.voice) system.StopVoice(_main.voice);
    _main = {};
    if (_paused)
    {
        // Play restarts the clip only; one-shots held by the pause carry on from where they were.
        for (const Playback& p : _oneShots)
            system.PauseVoice(p.voice, false);
        _paused = false;
    }
    if (!clip)
    {
        world().log.LogWarning("AudioSource on " + name() + ": no clip to play");
        return;
    }
    const VoiceParams params = Params(1.0f);
    // An id of 0 means the clip has no samples; _main then stays empty and the source does not
    // count as playing because of it.
    if (const uint64_t id = system.StartVoice(*this, clip, params, false))
    {
        _main = {id, clip, 0.0, clip->length(), 1.0f};
        _sent = params;
    }
}

// Adds a voice beside the main one, so calls overlap instead of replacing each other. A disabled
// source or a null clip is ignored without a warning.
void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale)
{
    if (!isActiveAndEnabled() || !oneShot) return;
    AudioSystem& system = world().GetSystem<AudioSystem>();
    VoiceParams params = Params(volumeScale);
    params.loop = false;
    // While something plays, _sent is left alone: overwriting it would hide a change that Sync
    // still owes to the running voices.
    if (!isPlaying()) _sent = Params(1.0f); // what the next frame compares against
    if (const uint64_t id = system.StartVoice(*this, oneShot, params, true))
    {
        // On a paused source the new voice waits with the others until UnPause or Play releases
        // them.
        if (_paused) system.PauseVoice(id, true);
        _oneShots.push_back({id, oneShot, 0.0, oneShot->length(), volumeScale});
    }
}

// Ends one-shots as well as the main clip and clears the pause.
void AudioSource::Stop()
{
    EndAll(world().FindSystem<AudioSystem>());
}

void AudioSource::Pause()
{
    AudioSystem* system = world().FindSystem<AudioSystem>();
    // With nothing playing the pause is not recorded, so a later PlayOneShot starts audibly.
    if (_paused || !system || !isPlaying()) return;
    _paused = true;
    if (_main.voice) system->PauseVoice(_main.voice, true);
    for (const Playback& p : _oneShots)
        system->PauseVoice(p.voice, true);
}

void AudioSource::UnPause()
{
    AudioSystem* system = world().FindSystem<AudioSystem>();
    if (!_paused || !system) return;
    _paused = false;
    if (_main.voice) system->PauseVoice(_main.voice, false);
    for (const Playback& p : _oneShots)
        system->PauseVoice(p.voice, false);
}

// Stays true during a pause, because paused voices keep their records.
bool AudioSource::isPlaying() const
{
    return _main.voice != 0 || !_oneShots.empty();
}

// Moves the clocks by real seconds times pitch and ends what has run out: a clip of 2 seconds at
// pitch 2 is done after 1 second. The end is decided here, without asking the backend.
void AudioSource::Advance(AudioSystem& system, double seconds)
{
    if (_paused) return;
    const double rate = Clamp(pitch, 0.0f, 3.0f, 1.0f);
    if (_main.voice)
    {
        _main.time += seconds * rate;
        if (_main.time >= _main.length)
        {
            // The loop flag is read at the end of each pass, so switching it off lets the current
            // pass finish. The length test keeps fmod from dividing by zero.
            if (loop && _main.length > 0.0)
                _main.time = std::fmod(_main.time, _main.length);
            else
            {
                system.StopVoice(_main.voice);
                _main = {};
            }
        }
    }
    std::erase_if(_oneShots,
                  [&](Playback& p)
                  {
                      p.time += seconds * rate;
                      if (p.time < p.length) return false;
                      system.StopVoice(p.voice);
                      return true;
                  });
}

// Sends settings just when they differ from the last ones sent. One comparison at scale 1 serves
// all voices, since they share the source's volume, pitch, mute and position.
void AudioSource::Sync(AudioSystem& system)
{
    if (!isPlaying()) return;
    const VoiceParams params = Params(1.0f);
    if (SameParams(params, _sent)) return;
    _sent = params;
    if (_main.voice) system.UpdateVoice(_main.voice, params);
    for (const Playback& p : _oneShots)
    {
        // Each one-shot gets its own scale back, and loop stays off even if the source itself now
        // loops.
        VoiceParams shot = Params(p.volumeScale);
        shot.loop = false;
        system.UpdateVoice(p.voice, shot);
    }
}

void AudioSource::Register(TypeRegistry& r)
{
    r.Component<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("mute", &AudioSource::mute)
        .Op("Play", &AudioSource::Play)
        .Op("Stop", &AudioSource::Stop)
        .Op("Pause", &AudioSource::Pause)
        .Op("UnPause", &AudioSource::UnPause);
}

// --- AudioSystem -------------------------------------------------------------------------------

void AudioSystem::FrameStart()
{
    // Clocks stop with the listener, just as the mixer holds its voice positions, so sounds resume
    // in step.
    if (_listenerPaused) return;
    // Unscaled time is used because sound keeps its speed when game time is slowed or stopped.
    const double seconds = _world.time.unscaledDeltaTime;
    _sources.ForEach([&](AudioSource& s) { s.Advance(*this, seconds); });
}

// Sending from this hook lets positions and settings changed in late updates go out in the same
// frame.
void AudioSystem::AfterLateUpdate()
{
    _sources.ForEach([&](AudioSource& s) { s.Sync(*this); });
}

// A value that is not finite becomes full volume. The value is kept even without a backend, so the
// getter stays correct.
void AudioSystem::SetListenerVolume(float value)
{
    value = Clamp(value, 0.0f, 1.0f, 1.0f);
    if (value == _listenerVolume) return;
    _listenerVolume = value;
    if (_world.services.audio) _world.services.audio->SetListener(_listenerVolume, _listenerPaused);
}

void AudioSystem::SetListenerPaused(bool value)
{
    if (value == _listenerPaused) return;
    _listenerPaused = value;
    if (_world.services.audio) _world.services.audio->SetListener(_listenerVolume, _listenerPaused);
}

// Returns the new voice's id, or 0 when the clip has no samples. The clip is rendered here if it
// has not been yet.
uint64_t AudioSystem::StartVoice(const AudioSource& source, std::shared_ptr<const AudioClip> clip,
                                 const VoiceParams& params, bool oneShot)
{
    // Samples() has to come before error(), which does not render by itself. A clip can also be
    // empty without an error text, hence the second message below.
    if (clip->Samples().empty())
    {
        // Reported once per clip: a broken clip played every frame must not flood the log.
        if (_reported.insert(clip.get()).second)
            _world.log.LogError(clip->error().empty() ? "audio clip " + clip->name + " is empty"
                                                      : clip->error());
        return 0;
    }
    // The id is handed out with or without a backend, so the source tracks time either way. The
    // counter must start above 0, which callers read as failure.
    const uint64_t id = _nextVoice++;
    if (_world.services.audio)
        _world.services.audio->StartVoice({id, source.InstanceId(), std::move(clip), params, oneShot});
    return id;
}

void AudioSystem::StopVoice(uint64_t voice)
{
    if (_world.services.audio) _world.services.audio->StopVoice(voice);
}

void AudioSystem::PauseVoice(uint64_t voice, bool paused)
{
    if (_world.services.audio) _world.services.audio->PauseVoice(voice, paused);
}

void AudioSystem::UpdateVoice(uint64_t voice, const VoiceParams& params)
{
    if (_world.services.audio) _world.services.audio->UpdateVoice(voice, params);
}
} // namespace engine
