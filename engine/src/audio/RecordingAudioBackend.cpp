// The recording backend: an ordered event log plus the shared mixer, for tests and headless runs.
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace engine
{
namespace
{
// Logs the voice and listener calls it is given and passes them on to _mixer, so a test can read
// what was asked for and also render it. Starting a voice enters it in _live; update, pause and
// stop look it up there for the source and clip name, and ignore an id that is not live. Record
// bounds both the log and the mixer's queue, and Mix renders on demand.
AudioEvent MakeEvent(AudioEvent::Kind kind, uint64_t voice, uint64_t source, const std::string& clip,
                     const VoiceParams& p = {})
{
    AudioEvent e;
    e.kind = kind;
    e.voice = voice;
    e.source = source;
    e.clip = clip;
    e.volume = p.volume;
    e.pitch = p.pitch;
    e.loop = p.loop;
    e.mute = p.mute;
    return e;
}
} // namespace

RecordingAudioBackend::RecordingAudioBackend(int outputRate, int channels, std::size_t capacity)
    : _mixer(outputRate, channels), _capacity(capacity)
{
}

void RecordingAudioBackend::Record(AudioEvent e)
{
    // Headless runs may never mix; draining now and then keeps the mixer's queue bounded.
    if (++_sinceMix >= 1024)
    {
        _mixer.ApplyPending();
        _sinceMix = 0;
    }
    // The drain above comes before this check, so it goes on once the log is full. The newest
    // events are the ones lost, and _dropped counts them.
    if (_events.size() >= _capacity)
    {
        ++_dropped;
        return;
    }
    _events.push_back(std::move(e));
}

void RecordingAudioBackend::StartVoice(const VoiceStart& start)
{
    const std::string clip = start.clip ? start.clip->name : std::string();
    _live[start.voice] = {start.source, clip};
    const VoiceParams& p = start.params;
    Record(MakeEvent(start.oneShot ? AudioEvent::Kind::OneShot : AudioEvent::Kind::Play, start.voice,
                     start.source, clip, p));
    _mixer.Start(start.voice, start.clip, p);
}

void RecordingAudioBackend::UpdateVoice(uint64_t voice, const VoiceParams& params)
{
    const auto it = _live.find(voice);
    if (it == _live.end()) return;
    Record(MakeEvent(AudioEvent::Kind::Update, voice, it->second.source, it->second.clip, params));
    _mixer.Update(voice, params);
}

void RecordingAudioBackend::PauseVoice(uint64_t voice, bool paused)
{
    const auto it = _live.find(voice);
    if (it == _live.end()) return;
    Record(MakeEvent(paused ? AudioEvent::Kind::Pause : AudioEvent::Kind::Resume, voice, it->second.source,
                     it->second.clip));
    _mixer.Pause(voice, paused);
}

void RecordingAudioBackend::StopVoice(uint64_t voice)
{
    const auto it = _live.find(voice);
    if (it == _live.end()) return;
    Record(MakeEvent(AudioEvent::Kind::Stop, voice, it->second.source, it->second.clip));
    // Erased only after the event is built, which still reads the source and clip through the
    // iterator.
    _live.erase(it);
    _mixer.Stop(voice);
}

void RecordingAudioBackend::SetListener(float volume, bool paused)
{
    AudioEvent e = MakeEvent(AudioEvent::Kind::Listener, 0, 0, {});
    e.volume = volume;
    // Set here because MakeEvent does not fill in paused.
    e.paused = paused;
    Record(std::move(e));
    _mixer.SetListener(volume, paused);
}

std::vector<float> RecordingAudioBackend::Mix(std::size_t frames)
{
    _sinceMix = 0;
    // One float per frame and channel: 480 frames on 2 channels give 960.
    std::vector<float> out(frames * static_cast<std::size_t>(_mixer.channels()));
    _mixer.Mix(out.data(), frames);
    return out;
}
} // namespace engine
