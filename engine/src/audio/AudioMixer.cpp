// Mixing: linear interpolation between clip samples at a rate set by pitch, summed and clipped to -1..1.
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioClip.h"
#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{
// Mixes voices into an interleaved float buffer while other threads control them through a command
// queue. Start, Update, Pause, Stop and SetListener append commands under a lock; Mix takes the
// whole queue at once, applies it in order, then resamples and sums each voice. The voice list is
// touched by the mixing side alone, so no lock is held during mixing.
float Clamp01(float v)
{
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}
// A pitch that is not finite plays at normal speed, and 5 is cut to 3. AudioSource uses the same
// limits for its own clock, which keeps the two in step.
float ClampPitch(float v)
{
    return std::isfinite(v) ? std::clamp(v, 0.0f, 3.0f) : 1.0f;
}
} // namespace

// Buffers given to Mix must fit the clamped channel count: a request for 6 channels produces 2.
AudioMixer::AudioMixer(int outputRate, int channels)
    : _outputRate(std::clamp(outputRate, 8000, 192000)), _channels(std::clamp(channels, 1, 2))
{
}

AudioMixer::Command AudioMixer::Make(Command::Kind kind, uint64_t voice)
{
    Command c;
    c.kind = kind;
    c.voice = voice;
    return c;
}

void AudioMixer::Push(Command c)
{
    std::lock_guard guard(_lock);
    _pending.push_back(std::move(c));
}

void AudioMixer::Start(uint64_t voice, std::shared_ptr<const AudioClip> clip, const VoiceParams& params)
{
    // Apply uses the clip without a null test, so a null must stop here.
    if (!clip) return;
    clip->Samples(); // render here, never on the mixing thread
    Command c = Make(Command::Kind::Start, voice);
    c.clip = std::move(clip);
    c.params = params;
    Push(std::move(c));
}
void AudioMixer::Update(uint64_t voice, const VoiceParams& params)
{
    Command c = Make(Command::Kind::Update, voice);
    c.params = params;
    Push(std::move(c));
}
void AudioMixer::Pause(uint64_t voice, bool paused)
{
    Push(Make(paused ? Command::Kind::Pause : Command::Kind::Resume, voice));
}
void AudioMixer::Stop(uint64_t voice)
{
    Push(Make(Command::Kind::Stop, voice));
}
void AudioMixer::StopAll()
{
    Push(Make(Command::Kind::StopAll, 0));
}
void AudioMixer::SetListener(float volume, bool paused)
{
    Command c = Make(Command::Kind::Listener, 0);
    c.listenerVolume = volume;
    c.listenerPaused = paused;
    Push(std::move(c));
}

// Commands for an id that is not in the list, such as a voice that has already played out, are
// ignored.
void AudioMixer::Apply(Command& c)
{
    auto find = [&](uint64_t id)
    { return std::find_if(_voices.begin(), _voices.end(), [id](const Voice& v) { return v.id == id; }); };
    switch (c.kind)
    {
    case Command::Kind::Start:
    {
        const auto& samples = c.clip->Samples();
        // Mix relies on each voice having at least one sample, both for its wrap by fmod and for
        // reading the first sample.
        if (samples.empty()) return;
        // Clip samples to move per output frame: a 22050 clip on a 44100 output advances 0.5.
        const double step = double(c.clip->rate()) / _outputRate;
        // The raw sample pointer stays valid because the voice also holds the clip, whose samples
        // do not change once rendered.
        _voices.push_back({c.voice, std::move(c.clip), samples.data(), samples.size(), step, 0.0, c.params});
        return;
    }
    case Command::Kind::Update:
        if (auto it = find(c.voice); it != _voices.end()) it->params = c.params;
        return;
    case Command::Kind::Pause:
    case Command::Kind::Resume:
        if (auto it = find(c.voice); it != _voices.end()) it->paused = c.kind == Command::Kind::Pause;
        return;
    case Command::Kind::Stop:
        if (auto it = find(c.voice); it != _voices.end()) _voices.erase(it);
        return;
    case Command::Kind::StopAll:
        _voices.clear();
        return;
    case Command::Kind::Listener:
        _listenerVolume = Clamp01(c.listenerVolume);
        _listenerPaused = c.listenerPaused;
        return;
    }
}

void AudioMixer::ApplyPending()
{
    {
        std::lock_guard guard(_lock);
        // The lock covers just the swap, so callers hardly wait for the mixer. _taken is empty at
        // this point and hands its storage over for reuse.
        _taken.swap(_pending);
    }
    for (Command& c : _taken)
        Apply(c);
    _taken.clear();
    _active.store(_voices.size());
}

void AudioMixer::Mix(float* out, std::size_t frames)
{
    ApplyPending();

    std::fill(out, out + frames * static_cast<std::size_t>(_channels), 0.0f);
    // While the listener is paused the output is silence and voices keep their positions, but
    // commands have still been applied.
    if (!_listenerPaused)
    {
        for (Voice& v : _voices)
        {
            if (v.paused) continue;
            // A muted voice still advances, so unmuting picks it up where it would have been.
            const float gain = v.params.mute ? 0.0f : Clamp01(v.params.volume) * _listenerVolume;
            const double step = v.step * ClampPitch(v.params.pitch);
            const double n = double(v.count);
            for (std::size_t f = 0; f < frames; ++f)
            {
                if (v.position >= n)
                {
                    if (!v.params.loop) break;
                    // Keeps the part beyond the end, so the loop does not drift: with 100 samples,
                    // position 100.5 becomes 0.5.
                    v.position = std::fmod(v.position, n);
                }
                const auto i = static_cast<std::size_t>(v.position);
                const float frac = float(v.position - double(i));
                // The last sample blends into the first one when looping and into silence
                // otherwise. Between samples 0.2 and 0.6, position 0.25 gives 0.3.
                const float next = i + 1 < v.count ? v.samples[i + 1] : (v.params.loop ? v.samples[0] : 0.0f);
                const float s = (v.samples[i] + (next - v.samples[i]) * frac) * gain;
                for (int ch = 0; ch < _channels; ++ch)
                    out[f * static_cast<std::size_t>(_channels) + ch] += s;
                v.position += step;
            }
        }
        std::erase_if(_voices,
                      [](const Voice& v) { return !v.params.loop && v.position >= double(v.count); });
    }
    // Clipping waits until all voices are summed, so a loud voice can still be offset by another
    // of opposite sign.
    for (std::size_t i = 0; i < frames * static_cast<std::size_t>(_channels); ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    _active.store(_voices.size());
}
} // namespace engine
