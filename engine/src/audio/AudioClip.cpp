// Clip rendering: WAV decoding or deterministic synthesis of oscillator layers under one ADSR envelope.
#include "engine/audio/AudioClip.h"
#include "engine/Content.h"
#include "engine/Registry.h"
#include "engine/audio/Wav.h"
#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>
#include <thread>

namespace engine
{
namespace
{
// Turns a clip description into mono samples from one of several sources: a WAV file, oscillator
// layers, a note list or a song. Check rejects bad descriptions, ResolveFile ties a file name to a
// path inside the content folder, and Samples renders on first use and keeps the result. A failed
// render leaves the samples empty and the reason in _error, so callers test for emptiness and then
// ask error(). RenderClips does the same work ahead of time on several threads, relying on the
// once-flag in each clip.
constexpr float kMaxSeconds = 600.0f;
constexpr std::size_t kMaxLayers = 32;
constexpr int kMinRate = 8000;
constexpr int kMaxRate = 192000;

// Both bounds are inclusive; NaN and infinities fail, so a checked value can go into the
// arithmetic below without further tests.
bool InRange(float v, float lo, float hi)
{
    return std::isfinite(v) && v >= lo && v <= hi;
}

// Level of the envelope `t` seconds into a note whose release starts at `releaseAt`.
float EnvelopeAt(const AudioEnvelope& e, float t, float releaseAt)
{
    // Level while the note is held. With attack 0.1, decay 0.2 and sustain 0.5, x = 0.2 gives 1 -
    // 0.5 * 0.1 / 0.2 = 0.75. A zero attack or decay makes its own comparison false, so neither
    // division is reached with a zero divisor.
    auto held = [&](float x)
    {
        if (x < e.attack) return x / e.attack;
        if (x < e.attack + e.decay) return 1.0f - (1.0f - e.sustain) * (x - e.attack) / e.decay;
        return e.sustain;
    };
    if (t < releaseAt || e.release <= 0.0f) return held(t);
    // The fade starts from the level reached at releaseAt, not from sustain, so a note released
    // during its attack or decay does not jump. Half way through the release the factor is 0.5.
    return held(releaseAt) * std::max(0.0f, 1.0f - (t - releaseAt) / e.release);
}

// Small fixed-seed generator: the same clip sounds the same on every run and platform.
struct NoiseSource
{
    // Must not be 0: the shifts and xors below would then return 0 forever.
    uint32_t state;
    float Next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Maps the 32-bit state linearly onto -1..1.
        return float(state) / 2147483648.0f - 1.0f;
    }
};

// Takes a phase counted in whole cycles, so 2.25 and 0.25 give the same value, and returns -1..1.
float Oscillator(Waveform w, double phase)
{
    const double p = phase - std::floor(phase);
    switch (w)
    {
    case Waveform::Sine:
        return float(std::sin(2.0 * std::numbers::pi * p));
    case Waveform::Square:
        return p < 0.5 ? 1.0f : -1.0f;
    case Waveform::Triangle:
        // Rises from -1 at p = 0 to 1 at 0.5 and falls back: 0.25 and 0.75 both give 0.
        return float(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
    case Waveform::Saw:
        return float(2.0 * p - 1.0);
    case Waveform::Noise:
        // Noise needs state between samples, so RenderLayers produces it and does not call here
        // for it.
        return 0.0f;
    }
    return 0.0f;
}
} // namespace

// Returns an empty string when the description is usable, otherwise the first problem found.
// Render depends on it having passed.
std::string AudioClip::Check() const
{
    const int kinds = int(!file.empty()) + int(!layers.empty()) + int(!notes.empty()) + int(isSong());
    if (kinds > 1) return "a clip has one of file, layers, notes or song, not several";
    if (kinds == 0) return "a clip needs a file, layers, notes or a song";
    // A file brings its own rate, so sampleRate is not checked for it.
    if (!file.empty()) return {};
    if (sampleRate < kMinRate || sampleRate > kMaxRate)
        return "sampleRate " + std::to_string(sampleRate) + " is outside " + std::to_string(kMinRate) + ".." +
               std::to_string(kMaxRate);
    if (!layers.empty()) return CheckLayers();
    if (std::string problem = CheckInstruments(instruments); !problem.empty()) return problem;
    // Scheduling runs here just for its problem text and the notes are dropped. RenderSynth
    // schedules again and can ignore the returned text, because Check has already passed.
    std::vector<ScheduledNote> scheduled;
    return isSong() ? ScheduleScore(song, instruments, scheduled)
                    : ScheduleNotes(notes, instruments, scheduled);
}

std::string AudioClip::CheckLayers() const
{
    if (layers.size() > kMaxLayers) return "more than " + std::to_string(kMaxLayers) + " layers";
    // The lower limit also ensures there are samples to render: 0.001 seconds at the lowest rate
    // of 8000 is 8 samples.
    if (!InRange(duration, 0.001f, kMaxSeconds)) return "duration must be within 0.001..600 seconds";
    // Tones above half the sample rate cannot be represented and would fold back to lower pitches.
    // At 44100 the limit is 22050.
    const float nyquist = float(sampleRate) / 2.0f;
    for (const AudioLayer& l : layers)
    {
        if (!InRange(l.frequency, 0.0f, nyquist) || !InRange(l.frequencyEnd, 0.0f, nyquist))
            return "layer frequencies must be within 0..sampleRate/2";
        if (!InRange(l.volume, 0.0f, 1.0f)) return "layer volume must be within 0..1";
    }
    const AudioEnvelope& e = envelope;
    if (!InRange(e.attack, 0.0f, kMaxSeconds) || !InRange(e.decay, 0.0f, kMaxSeconds) ||
        !InRange(e.release, 0.0f, kMaxSeconds) || !InRange(e.sustain, 0.0f, 1.0f))
        return "envelope times must be 0..600 seconds and sustain 0..1";
    return {};
}

// Validates the description and, for a file clip, stores the real path in resolvedFile, which
// Render reads instead of file. Clips without a file succeed right after Check.
std::string AudioClip::ResolveFile(const std::filesystem::path& contentRoot)
{
    if (std::string problem = Check(); !problem.empty()) return problem;
    if (file.empty()) return {};
    if (!ContentLibrary::IsSafeRelativePath(file))
        return "file \"" + file + "\" is not a plain relative path under audio/";
    std::string lower = file;
    // Compares the extension without regard to case, so "Hit.WAV" passes. The unsigned char
    // parameter matters because tolower is undefined for negative values.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (!lower.ends_with(".wav")) return "file \"" + file + "\" is not a .wav file";
    // Canonical paths catch a symbolic link inside audio/ that points elsewhere.
    std::error_code ec;
    const auto folder = std::filesystem::weakly_canonical(contentRoot / "audio", ec);
    const auto target = std::filesystem::weakly_canonical(contentRoot / "audio" / file, ec);
    // A target outside the folder gets a relative path that starts with "..", such as
    // "../other/a.wav" for a neighbouring folder.
    const auto rel = target.lexically_relative(folder);
    if (ec || rel.empty() || *rel.begin() == "..") return "file \"" + file + "\" leaves content/audio/";
    if (!std::filesystem::is_regular_file(target, ec)) return "no such audio file \"audio/" + file + "\"";
    resolvedFile = target;
    return {};
}

// The first caller renders; callers arriving meanwhile wait, and later ones get the same vector,
// which no longer changes. If rendering throws, the once-flag stays unset and the next call tries
// again.
const std::vector<float>& AudioClip::Samples() const
{
    std::call_once(_once,
                   [this]
                   {
                       Render();
                       // Set after failed renders too, since Render reports problems through
                       // _error and returns normally. The release order makes the finished results
                       // visible to a thread that reads the flag with acquire.
                       _rendered.store(true, std::memory_order_release);
                   });
    return _samples;
}

int AudioClip::rate() const
{
    Samples();
    return _rate;
}

// Seconds measured from the rendered samples, not from duration: 22050 samples at 44100 give 0.5.
// A clip that failed to render has length 0.
float AudioClip::length() const
{
    const auto& s = Samples();
    return _rate > 0 ? float(double(s.size()) / _rate) : 0.0f;
}

// Does not start a render, so call Samples() first; before that an empty text says nothing about
// the clip.
const std::string& AudioClip::error() const
{
    return _error;
}

void AudioClip::Render() const
{
    const std::string label = name.empty() ? std::string("audio clip") : "audio clip " + name;
    // Checked again here because a clip built in code may not have gone through ResolveFile.
    if (std::string problem = Check(); !problem.empty())
    {
        _error = label + ": " + problem;
        return;
    }
    if (!file.empty())
    {
        if (resolvedFile.empty())
        {
            _error = label + ": file \"" + file + "\" was not resolved against a content root";
            return;
        }
        WavData wav;
        std::string why;
        if (!ReadWavFile(resolvedFile, wav, why))
        {
            _error = label + ": " + why;
            return;
        }
        _samples = std::move(wav.mono);
        _rate = wav.sampleRate;
        return;
    }

    // Check allowed exactly one source, so a clip with neither file nor layers holds notes or a
    // song.
    if (!layers.empty())
        RenderLayers();
    else
        RenderSynth();
}

void AudioClip::RenderSynth() const
{
    std::vector<ScheduledNote> scheduled;
    SynthRender out;
    if (isSong())
    {
        ScheduleScore(song, instruments, scheduled);
        // Echo time is given in beats and converted to seconds: 0.5 beats at tempo 120 is 0.5 * 60
        // / 120 = 0.25.
        out = RenderNotes(scheduled, instruments, sampleRate, ScoreLength(song),
                          song.echoBeats * 60.0 / song.tempo, song.echoFeedback);
    }
    else
    {
        ScheduleNotes(notes, instruments, scheduled);
        // A note list has no tempo or echo settings of its own, so fixed values take the places of
        // the song's echo time and feedback.
        out = RenderNotes(scheduled, instruments, sampleRate, 0.0, 0.18, 0.3f);
    }
    _samples = std::move(out.samples);
    _rate = out.rate;
}

void AudioClip::RenderLayers() const
{
    const auto count = static_cast<std::size_t>(std::lround(double(duration) * sampleRate));
    const double dt = 1.0 / sampleRate;
    // Places the release so that it ends with the clip: duration 2 and release 0.5 start it at
    // 1.5.
    const float releaseAt = std::max(0.0f, duration - envelope.release);
    _samples.assign(count, 0.0f);
    for (std::size_t li = 0; li < layers.size(); ++li)
    {
        const AudioLayer& l = layers[li];
        // An end frequency of 0 means no sweep, and the pitch stays at frequency.
        const float end = l.frequencyEnd > 0.0f ? l.frequencyEnd : l.frequency;
        // The layer index is part of the seed, so two noise layers differ instead of adding up to
        // one louder copy.
        NoiseSource noise{0x9E3779B9u ^ static_cast<uint32_t>(li * 2654435761u)};
        double phase = 0.0;
        float held = noise.Next();
        for (std::size_t i = 0; i < count; ++i)
        {
            // Runs from 0 on the first sample to exactly 1 on the last; the test avoids dividing
            // by zero for a single sample.
            const double progress = count > 1 ? double(i) / double(count - 1) : 0.0;
            const double freq = l.frequency + (end - l.frequency) * progress;
            float v;
            if (l.waveform == Waveform::Noise)
            {
                // Without a frequency every sample is fresh; with one, each period holds a level.
                if (freq <= 0.0 || std::floor(phase + freq * dt) != std::floor(phase)) held = noise.Next();
                v = held;
            }
            else
                v = Oscillator(l.waveform, phase);
            // Phase is accumulated rather than computed as frequency times time, so it stays
            // continuous while the pitch sweeps. At 441 Hz and rate 44100 each sample adds 0.01,
            // making a cycle of 100 samples.
            phase += freq * dt;
            _samples[i] += v * l.volume;
        }
    }
    // The envelope is applied once, to the finished sum. Layers can add up beyond full scale, for
    // example 0.8 + 0.8 = 1.6, and are clipped after the envelope has scaled them.
    for (std::size_t i = 0; i < count; ++i)
    {
        const float level = EnvelopeAt(envelope, float(double(i) * dt), releaseAt);
        _samples[i] = std::clamp(_samples[i] * level, -1.0f, 1.0f);
    }
    _rate = sampleRate;
}

// Returns when all listed clips have been rendered or have failed; null entries are skipped, and
// problems stay in each clip's error().
void RenderClips(const std::vector<const AudioClip*>& clips)
{
    // Each clip renders under its own once-flag, so a clip shared by two lists renders once.
    std::vector<std::thread> workers;
    // hardware_concurrency may report 0 when the count is unknown.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    std::atomic<std::size_t> next{0};
    auto work = [&]
    {
        // The atomic counter hands each index to one thread, so long and short clips spread
        // themselves over the workers.
        for (std::size_t i = next++; i < clips.size(); i = next++)
            if (clips[i]) clips[i]->Samples();
    };
    // Counting from 1 leaves a share for the calling thread: 8 cores and 3 clips start 2 workers.
    for (unsigned t = 1; t < std::min<std::size_t>(cores, clips.size()); ++t)
        workers.emplace_back(work);
    work();
    // The workers use next, clips and work by reference, so they must finish before this function
    // returns.
    for (std::thread& t : workers)
        t.join();
}

// The descriptor's records and enums are registered with the clip they describe.
void AudioClip::Register(TypeRegistry& r)
{
    r.Enum<Waveform>("Waveform", {{"Sine", 0}, {"Square", 1}, {"Triangle", 2}, {"Saw", 3}, {"Noise", 4}});
    r.Record<AudioLayer>("AudioLayer")
        .Field("waveform", &AudioLayer::waveform)
        .Field("frequency", &AudioLayer::frequency)
        .Field("frequencyEnd", &AudioLayer::frequencyEnd)
        .Field("volume", &AudioLayer::volume);
    r.Enum<SynthFilter>("SynthFilter", {{"None", 0}, {"LowPass", 1}, {"HighPass", 2}, {"BandPass", 3}});
    r.Record<SynthInstrument>("SynthInstrument")
        .Field("name", &SynthInstrument::name)
        .Field("waveform", &SynthInstrument::waveform)
        .Field("pulseWidth", &SynthInstrument::pulseWidth)
        .Field("waveform2", &SynthInstrument::waveform2)
        .Field("mix2", &SynthInstrument::mix2)
        .Field("detune", &SynthInstrument::detune)
        .Field("octave2", &SynthInstrument::octave2)
        .Field("noise", &SynthInstrument::noise)
        .Field("envelope", &SynthInstrument::envelope)
        .Field("volume", &SynthInstrument::volume)
        .Field("filter", &SynthInstrument::filter)
        .Field("cutoff", &SynthInstrument::cutoff)
        .Field("cutoffEnd", &SynthInstrument::cutoffEnd)
        .Field("cutoffTime", &SynthInstrument::cutoffTime)
        .Field("resonance", &SynthInstrument::resonance)
        .Field("pitchSweep", &SynthInstrument::pitchSweep)
        .Field("sweepTime", &SynthInstrument::sweepTime)
        .Field("vibrato", &SynthInstrument::vibrato)
        .Field("vibratoRate", &SynthInstrument::vibratoRate)
        .Field("echo", &SynthInstrument::echo)
        .Field("reverb", &SynthInstrument::reverb)
        .Field("note", &SynthInstrument::note);
    r.Record<SynthNote>("SynthNote")
        .Field("instrument", &SynthNote::instrument)
        .Field("time", &SynthNote::time)
        .Field("length", &SynthNote::length)
        .Field("note", &SynthNote::note)
        .Field("slideTo", &SynthNote::slideTo)
        .Field("velocity", &SynthNote::velocity);
    r.Record<MusicPattern>("MusicPattern")
        .Field("name", &MusicPattern::name)
        .Field("instrument", &MusicPattern::instrument)
        .Field("stepsPerBeat", &MusicPattern::stepsPerBeat)
        .Field("steps", &MusicPattern::steps)
        .Field("velocity", &MusicPattern::velocity);
    r.Record<MusicSection>("MusicSection")
        .Field("name", &MusicSection::name)
        .Field("bars", &MusicSection::bars)
        .Field("patterns", &MusicSection::patterns)
        .Field("transpose", &MusicSection::transpose);
    r.Record<MusicScore>("MusicScore")
        .Field("tempo", &MusicScore::tempo)
        .Field("beatsPerBar", &MusicScore::beatsPerBar)
        .Field("key", &MusicScore::key)
        .Field("swing", &MusicScore::swing)
        .Field("patterns", &MusicScore::patterns)
        .Field("sections", &MusicScore::sections)
        .Field("arrangement", &MusicScore::arrangement)
        .Field("echoBeats", &MusicScore::echoBeats)
        .Field("echoFeedback", &MusicScore::echoFeedback);
    r.Record<AudioEnvelope>("AudioEnvelope")
        .Field("attack", &AudioEnvelope::attack)
        .Field("decay", &AudioEnvelope::decay)
        .Field("sustain", &AudioEnvelope::sustain)
        .Field("release", &AudioEnvelope::release);
    // The loader names the clip after its asset path and binds its file, so content checks catch
    // bad descriptors and paths leaving content/audio/ before anything plays.
    r.Record<AudioClip>("AudioClip")
        .Field("file", &AudioClip::file)
        .Field("layers", &AudioClip::layers)
        .Field("envelope", &AudioClip::envelope)
        .Field("instruments", &AudioClip::instruments)
        .Field("notes", &AudioClip::notes)
        .Field("song", &AudioClip::song)
        .Field("duration", &AudioClip::duration)
        .Field("sampleRate", &AudioClip::sampleRate)
        .info()
        .assetLoaded = [](void* asset, std::string_view path, const std::filesystem::path& root)
    {
        auto* clip = static_cast<AudioClip*>(asset);
        // The name is set before resolving so that later render errors carry the asset path. The
        // returned text is ResolveFile's problem, empty on success.
        clip->name = std::string(path);
        return clip->ResolveFile(root);
    };
}
} // namespace engine
