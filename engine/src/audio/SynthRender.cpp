// The synthesiser's voices and effects: band-limited oscillators, a state-variable filter, analytic
// envelopes, a feedback echo and a small reverb; loops fold their tail onto their start.
#include "engine/audio/Synth.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine
{
namespace
{
// Renders scheduled notes into one mono buffer of samples. RenderNotes sizes the buses, has
// RenderVoice add each note to them, then runs the echo and reverb sends through ApplyEcho and
// ApplyReverb, which add their result to the dry bus. A loop has its tail folded onto its start
// before Normalise sets the level; an effect is levelled first and then trimmed. The rendering
// does not check its input: instruments must have passed CheckInstruments, because RenderVoice
// divides by some of their fields and takes logarithms of others, and each note's instrument index
// must fit the list.
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Loops are brought to one loudness so tracks sit alike under the effects; effects only to a peak.
constexpr float kLoopRms = 0.2f;
// Filter and pitch are recomputed every this many samples; finer changes are inaudible.
constexpr int kBlock = 16;

struct SineTable
{
    static constexpr int kSize = 2048;
    std::array<float, kSize + 1> values{};
    SineTable()
    {
        for (int i = 0; i <= kSize; ++i)
            values[i] = float(std::sin(kTwoPi * i / kSize));
    }
    // The phase is in cycles and must lie in [0, 1). Phase 0.1 gives x = 204.8, so the result lies
    // 0.8 of the way from entry 204 to 205; the extra last entry serves i = 2047.
    float At(double phase) const
    {
        const double x = phase * kSize;
        const int i = int(x);
        const float f = float(x - i);
        return values[i] + (values[i + 1] - values[i]) * f;
    }
};
const SineTable kSine;

// Smooths the jump of a square or saw wave over one sample either side, so high notes do not alias
// into a harsh buzz.
float PolyBlep(double t, double dt)
{
    // Just after the jump the correction climbs from -1 to 0, and just before it from 0 to 1.
    // Added to a step from -1 to 1, both sides meet at 0. With dt = 0 neither branch is taken, so
    // nothing divides by it.
    if (t < dt)
    {
        t /= dt;
        return float(t + t - t * t - 1.0);
    }
    if (t > 1.0 - dt)
    {
        t = (t - 1.0) / dt;
        return float(t * t + t + t + 1.0);
    }
    return 0.0f;
}

struct Noise
{
    // Must not be zero, since the shifts and xors would then yield zero for ever; RenderVoice sets
    // the lowest bit of the seed for this.
    uint32_t state;
    float Next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return float(state) / 2147483648.0f - 1.0f;
    }
};

struct Oscillator
{
    Waveform waveform;
    float pulseWidth;
    double phase = 0.0;
    float held = 0.0f;

    float Next(double dt, Noise& noise)
    {
        float v = 0.0f;
        switch (waveform)
        {
        case Waveform::Sine:
            v = kSine.At(phase);
            break;
        case Waveform::Square:
        {
            v = phase < pulseWidth ? 1.0f : -1.0f;
            v += PolyBlep(phase, dt);
            // Distance past the falling edge, wrapped into 0..1: phase 0.1 with pulse width 0.25
            // gives -0.15, so 0.85. The correction is subtracted because this edge goes down.
            double falling = phase - pulseWidth;
            if (falling < 0.0) falling += 1.0;
            v -= PolyBlep(falling, dt);
            break;
        }
        case Waveform::Triangle:
            v = float(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
            break;
        case Waveform::Saw:
            v = float(2.0 * phase - 1.0) - PolyBlep(phase, dt);
            break;
        case Waveform::Noise:
            // A new level each period: low notes crunch, high ones hiss.
            if (phase + dt >= 1.0 || dt <= 0.0) held = noise.Next();
            v = held;
            break;
        }
        phase += dt;
        // Keeps the phase in [0, 1), which the sine table and PolyBlep rely on.
        if (phase >= 1.0) phase -= std::floor(phase);
        return v;
    }
};

// Zavalishin's trapezoidal state-variable filter: stable under fast cutoff sweeps.
struct Filter
{
    SynthFilter mode;
    float k = 2.0f, a1 = 0, a2 = 0, a3 = 0;
    // The filter's memory between samples. Tune leaves it alone, so a sweep carries on without a
    // break.
    float ic1 = 0, ic2 = 0;
    void Tune(float cutoff, float resonance, int rate)
    {
        // The tangent grows without bound towards half the sample rate, so the cutoff stops at
        // 0.45 of the rate: 19845 Hz at 44100.
        const float fc = std::clamp(cutoff, 20.0f, 0.45f * float(rate));
        const float g = std::tan(std::numbers::pi_v<float> * fc / float(rate));
        // Damping: resonance 0 gives 2 and 0.95 gives 0.1. At 1 there would be none left and the
        // filter would ring on.
        k = 2.0f - 2.0f * resonance;
        a1 = 1.0f / (1.0f + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    float Process(float x)
    {
        if (mode == SynthFilter::None) return x;
        const float v3 = x - ic2;
        const float v1 = a1 * ic1 + a2 * v3;
        const float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0f * v1 - ic1;
        ic2 = 2.0f * v2 - ic2;
        switch (mode)
        {
        case SynthFilter::LowPass:
            return v2;
        case SynthFilter::HighPass:
            return x - k * v1 - v2;
        case SynthFilter::BandPass:
            return v1;
        case SynthFilter::None:
            break;
        }
        return x;
    }
};

float Cube(float x)
{
    return x * x * x;
}

// The envelope's level `t` seconds into a note released at `length`; curved decays sound plucked
// rather than ramped. Attack and release never go below a few milliseconds, so nothing clicks.
struct Envelope
{
    float attack, decay, sustain, release;
    explicit Envelope(const AudioEnvelope& e)
        : attack(std::max(e.attack, 0.001f)), decay(std::max(e.decay, 0.001f)), sustain(e.sustain),
          release(std::max(e.release, 0.005f))
    {
    }
    float Held(float t) const
    {
        if (t < attack) return t / attack;
        // Halfway through the decay with sustain 0.5 the level is 0.5 + 0.5 * 0.125 = 0.5625, so
        // most of the fall is over early.
        if (t < attack + decay) return sustain + (1.0f - sustain) * Cube(1.0f - (t - attack) / decay);
        return sustain;
    }
    float At(float t, float length) const
    {
        if (t < length) return Held(t);
        // The release falls from the level reached at length, not from sustain: with a 0.1 s
        // attack, a note of 0.05 s fades from 0.5.
        const float x = (t - length) / release;
        return x >= 1.0f ? 0.0f : Held(length) * Cube(1.0f - x);
    }
};

struct Buses
{
    // Echo and reverb stay empty when no played instrument sends to them; otherwise they are as
    // long as dry, so one index serves them all.
    std::vector<float> dry, echo, reverb;
};

void RenderVoice(const ScheduledNote& n, const SynthInstrument& inst, uint32_t seed, int rate, Buses& out)
{
    const Envelope env(inst.envelope);
    const auto start = static_cast<std::size_t>(std::llround(n.time * rate));
    const auto count = static_cast<std::size_t>(std::ceil((n.length + env.release) * rate));
    // Cuts the voice at the end of the buses, so the loops below need no bounds check.
    const std::size_t end = std::min(start + count, out.dry.size());
    Noise noise{seed | 1u};
    Oscillator osc1{inst.waveform, std::clamp(inst.pulseWidth, 0.05f, 0.95f)};
    Oscillator osc2{inst.waveform2, std::clamp(inst.pulseWidth, 0.05f, 0.95f)};
    Filter filter{inst.filter};
    const float ratio2 = float(std::pow(2.0, inst.octave2 + inst.detune / 1200.0));
    const float gain = inst.volume * n.velocity;
    // A cutoffEnd of 0 means no sweep: the end equals the start, cutoffOctaves becomes 0 and the
    // loop never retunes the filter.
    const float cutoffEnd = inst.cutoffEnd > 0.0f ? inst.cutoffEnd : inst.cutoff;
    const float cutoffOctaves = std::log2(cutoffEnd / inst.cutoff);
    const float cutoffTime = inst.cutoffTime > 0.0f ? inst.cutoffTime : std::max(float(n.length), 0.01f);
    const float slideOctaves = n.frequencyEnd > 0.0f ? std::log2(n.frequencyEnd / n.frequency) : 0.0f;
    const float length = float(n.length);
    const float invRate = 1.0f / float(rate);
    bool filterSettled = false;
    if (inst.filter != SynthFilter::None) filter.Tune(inst.cutoff, inst.resonance, rate);
    for (std::size_t block = start; block < end; block += kBlock)
    {
        // Pitch and filter move once a block: exponential glides in octaves, so no pow per sample.
        const float t = float(block - start) * invRate;
        float octaves = slideOctaves * std::min(1.0f, t / std::max(length, 1e-3f));
        // The sweep starts pitchSweep semitones off and returns to the note: from 12 semitones,
        // 1.5 are left at half of sweepTime.
        if (inst.pitchSweep != 0.0f && t < inst.sweepTime)
            octaves += inst.pitchSweep * Cube(1.0f - t / inst.sweepTime) / 12.0f;
        if (inst.vibrato > 0.0f)
            octaves += inst.vibrato / 1200.0f * std::min(1.0f, t / 0.15f) *
                       kSine.At(std::fmod(double(t) * inst.vibratoRate, 1.0));
        const double f = n.frequency * double(std::exp2(octaves));
        const double dt1 = std::min(f / rate, 0.5);
        const double dt2 = std::min(f * ratio2 / rate, 0.5);
        if (inst.filter != SynthFilter::None && cutoffOctaves != 0.0f && !filterSettled)
        {
            const float c = std::min(1.0f, t / cutoffTime);
            filter.Tune(inst.cutoff * std::exp2(cutoffOctaves * c), inst.resonance, rate);
            // Set after tuning at c = 1, so the final cutoff is applied before the retuning stops.
            filterSettled = c >= 1.0f;
        }
        const std::size_t blockEnd = std::min(block + kBlock, end);
        for (std::size_t i = block; i < blockEnd; ++i)
        {
            float v = osc1.Next(dt1, noise);
            if (inst.mix2 > 0.0f) v += inst.mix2 * osc2.Next(dt2, noise);
            if (inst.noise > 0.0f) v += inst.noise * noise.Next();
            // The envelope comes after the filter, so it also silences the filter's ringing at the
            // end of the release.
            v = filter.Process(v) * env.At(float(i - start) * invRate, length) * gain;
            out.dry[i] += v;
            if (inst.echo > 0.0f) out.echo[i] += v * inst.echo;
            if (inst.reverb > 0.0f) out.reverb[i] += v * inst.reverb;
        }
    }
}

// A feedback delay whose repeats darken, added to the dry sound.
void ApplyEcho(const std::vector<float>& in, std::vector<float>& out, double seconds, float feedback,
               int rate)
{
    // At least one sample, because line[i - delay] must already be written when it is read.
    const auto delay = static_cast<std::size_t>(std::max(1.0, seconds * rate));
    std::vector<float> line(in.size(), 0.0f);
    float lp = 0.0f;
    for (std::size_t i = delay; i < in.size(); ++i)
    {
        lp += 0.5f * (line[i - delay] - lp);
        // The line holds repeats only. A click of 1 with feedback 0.5 returns first at 1, then at
        // 0.25, as the low-pass lets half of it through at once.
        line[i] = in[i - delay] + feedback * lp;
        out[i] += line[i];
    }
}

// A small Schroeder reverb: four damped combs in parallel, then two all-passes.
void ApplyReverb(const std::vector<float>& in, std::vector<float>& out, int rate)
{
    // The delay lengths are samples at 44100 Hz; at 22050 Hz a comb of 1116 becomes 558 and lasts
    // as long.
    const double scale = rate / 44100.0;
    const std::array<int, 4> combs = {1116, 1188, 1277, 1356};
    const std::array<int, 2> passes = {556, 441};
    std::vector<float> wet(in.size(), 0.0f);
    for (int length : combs)
    {
        std::vector<float> buf(std::size_t(std::max(1.0, length * scale)), 0.0f);
        std::size_t at = 0;
        float damp = 0.0f;
        for (std::size_t i = 0; i < in.size(); ++i)
        {
            const float y = buf[at];
            damp += 0.35f * (y - damp);
            buf[at] = in[i] + 0.8f * damp;
            wet[i] += y;
            if (++at == buf.size()) at = 0;
        }
    }
    for (int length : passes)
    {
        std::vector<float> buf(std::size_t(std::max(1.0, length * scale)), 0.0f);
        std::size_t at = 0;
        for (float& v : wet)
        {
            const float b = buf[at];
            buf[at] = v + 0.5f * b;
            // Uses the value just stored, not the incoming one; the all-pass needs this to spread
            // the sound without changing its balance of frequencies.
            v = b - 0.5f * buf[at];
            if (++at == buf.size()) at = 0;
        }
    }
    for (std::size_t i = 0; i < in.size(); ++i)
        out[i] += 0.25f * wet[i];
}

void Normalise(std::vector<float>& s, float peak, bool loop)
{
    float top = 0.0f;
    double energy = 0.0;
    for (float v : s)
    {
        top = std::max(top, std::abs(v));
        energy += double(v) * v;
    }
    // Silence and an empty buffer leave here, ahead of the divisions by the peak and the size.
    if (top <= 0.0f) return;
    const auto rms = float(std::sqrt(energy / double(s.size())));
    if (!loop || rms <= 0.0f)
    {
        for (float& v : s)
            v *= peak / top;
        return;
    }
    // A loop is brought to the common loudness; the few drum hits that would then pass the peak are
    // rounded off under it by a soft knee rather than cut.
    const float gain = kLoopRms / rms;
    const float knee = 0.6f * peak;
    for (float& v : s)
    {
        const float a = std::abs(v * gain);
        // With a peak of 0.9 the knee is 0.54: a level of 0.9 becomes 0.54 + 0.36 * tanh(1), about
        // 0.81. The curve only approaches the peak, so no sample passes it.
        const float shaped = a <= knee ? a : knee + (peak - knee) * std::tanh((a - knee) / (peak - knee));
        v = std::copysign(shaped, v);
    }
}
} // namespace

// Returns the first problem found as a message for the user, or an empty string when every
// instrument passes.
std::string CheckInstruments(const std::vector<SynthInstrument>& instruments)
{
    auto in = [](float v, float lo, float hi) { return std::isfinite(v) && v >= lo && v <= hi; };
    for (std::size_t i = 0; i < instruments.size(); ++i)
    {
        const SynthInstrument& s = instruments[i];
        const std::string where = "instrument \"" + s.name + "\"";
        if (s.name.empty()) return "instrument " + std::to_string(i + 1) + " needs a name";
        for (std::size_t k = 0; k < i; ++k)
            if (instruments[k].name == s.name) return where + " is named twice";
        const AudioEnvelope& e = s.envelope;
        if (!in(e.attack, 0, 10) || !in(e.decay, 0, 10) || !in(e.release, 0, 10) || !in(e.sustain, 0, 1))
            return where + ": envelope times must be 0..10 seconds and sustain 0..1";
        if (!in(s.volume, 0, 1) || !in(s.mix2, 0, 1) || !in(s.noise, 0, 1) || !in(s.echo, 0, 1) ||
            !in(s.reverb, 0, 1))
            return where + ": volume, mix2, noise, echo and reverb must be 0..1";
        if (!in(s.pulseWidth, 0.05f, 0.95f)) return where + ": pulseWidth must be 0.05..0.95";
        if (!in(s.detune, -1200, 1200) || s.octave2 < -3 || s.octave2 > 3)
            return where + ": detune must be within 1200 cents and octave2 within 3";
        if (!in(s.cutoff, 20, 20000) || !(s.cutoffEnd == 0.0f || in(s.cutoffEnd, 20, 20000)) ||
            !in(s.cutoffTime, 0, 60) || !in(s.resonance, 0, 0.95f))
            return where + ": cutoff must be 20..20000 Hz and resonance 0..0.95";
        if (!in(s.pitchSweep, -48, 48) || !in(s.sweepTime, 0.001f, 10))
            return where + ": pitchSweep must be within 48 semitones and sweepTime 0.001..10 s";
        if (!in(s.vibrato, 0, 200) || !in(s.vibratoRate, 0, 20))
            return where + ": vibrato must be 0..200 cents at 0..20 Hz";
        // This is the fallback pitch for effect notes without one and the pitch of drum hits,
        // which ScheduleScore does not check again.
        if (NoteFrequency(s.note) <= 0.0f) return where + ": \"" + s.note + "\" is not a note";
    }
    return {};
}

SynthRender RenderNotes(const std::vector<ScheduledNote>& notes,
                        const std::vector<SynthInstrument>& instruments, int sampleRate, double loopLength,
                        double echoSeconds, float echoFeedback, float peak)
{
    SynthRender r;
    r.rate = sampleRate;
    bool echo = false, reverb = false;
    double lastEnd = 0.0;
    float release = 0.0f;
    for (const ScheduledNote& n : notes)
    {
        const SynthInstrument& inst = instruments[n.instrument];
        echo = echo || inst.echo > 0.0f;
        reverb = reverb || inst.reverb > 0.0f;
        release = std::max(release, inst.envelope.release);
        // Uses the same release floor as Envelope, so the two must change together.
        lastEnd = std::max(lastEnd, n.time + n.length + std::max(inst.envelope.release, 0.005f));
    }
    // Long enough for the echo to fall 60 dB and the reverb to fade.
    double tail = 0.01;
    // Counts the repeats until the level is a thousandth: feedback 0.5 needs 10, so an echo of
    // 0.25 s adds 2.5 s, with a limit of 4 s. Feedback must stay below 1, whose logarithm is 0.
    if (echo && echoFeedback > 0.0f)
        tail += std::min(4.0, echoSeconds * std::ceil(std::log(0.001) / std::log(double(echoFeedback))));
    else if (echo)
        tail += echoSeconds;
    if (reverb) tail += loopLength > 0.0 ? 1.5 : 0.8;
    const double body = loopLength > 0.0 ? std::max(loopLength, lastEnd) : lastEnd;
    const auto total = static_cast<std::size_t>(std::ceil((body + tail) * sampleRate)) + 1;
    Buses b;
    b.dry.assign(total, 0.0f);
    if (echo) b.echo.assign(total, 0.0f);
    if (reverb) b.reverb.assign(total, 0.0f);
    // The seed depends only on the note's index, so the same notes give the same noise on each
    // render.
    for (std::size_t i = 0; i < notes.size(); ++i)
        RenderVoice(notes[i], instruments[notes[i].instrument], 0x9E3779B9u ^ uint32_t(i * 2654435761u),
                    sampleRate, b);
    if (echo) ApplyEcho(b.echo, b.dry, echoSeconds, echoFeedback, sampleRate);
    if (reverb) ApplyReverb(b.reverb, b.dry, sampleRate);
    r.samples = std::move(b.dry);
    if (loopLength > 0.0)
    {
        // Playing the loop again would ring the end's tail over the start: folding it there makes the
        // clip's wrap sound exactly like a continued performance.
        const auto length = static_cast<std::size_t>(std::llround(loopLength * sampleRate));
        // With a length of 1000, sample 2300 is added to sample 300; tails longer than the loop
        // wrap more than once.
        for (std::size_t i = length; i < r.samples.size(); ++i)
            r.samples[i % length] += r.samples[i];
        r.samples.resize(length);
    }
    // Comes after the fold, which changes the levels, and before the trim, whose threshold is
    // meant for the final level.
    Normalise(r.samples, peak, loopLength > 0.0);
    if (loopLength <= 0.0)
    {
        // Trim what fell below -60 dB: an effect frees its pooled source as soon as it is heard out.
        std::size_t last = r.samples.size();
        while (last > 0 && std::abs(r.samples[last - 1]) < 1e-3f)
            --last;
        r.samples.resize(std::max<std::size_t>(last, 1));
    }
    return r;
}
} // namespace engine
