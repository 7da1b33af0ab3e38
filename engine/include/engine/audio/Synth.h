// Our synthesiser's data: instruments (oscillators through a filter under an envelope), notes in
// seconds for effects, and scores (patterns, sections, arrangement) for looping music.
#pragma once
#include "engine/audio/AudioEnvelope.h"
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
enum class Waveform
{
    Sine,
    Square,
    Triangle,
    Saw,
    Noise, // white noise; with a frequency, a new random level is held for each period
};

enum class SynthFilter
{
    None,
    LowPass,
    HighPass,
    BandPass,
};

/// How one instrument sounds. Patterns and notes address it by `name`.
struct SynthInstrument
{
    std::string name;
    Waveform waveform = Waveform::Triangle;
    /// Duty cycle of a square wave, 0.05..0.95.
    float pulseWidth = 0.5f;
    /// A second oscillator: its level (0 = off), tuning in cents and octaves against the first.
    Waveform waveform2 = Waveform::Saw;
    float mix2 = 0.0f;
    float detune = 0.0f;
    int32_t octave2 = 0;
    /// Level of white noise mixed into the oscillators (drums, breath, splats).
    float noise = 0.0f;
    /// Amplitude envelope; the release starts when the note ends.
    AudioEnvelope envelope{0.005f, 0.1f, 0.7f, 0.15f};
    /// Linear gain, 0..1.
    float volume = 0.5f;
    SynthFilter filter = SynthFilter::None;
    /// Filter frequency in Hz at the note's start, moving exponentially to `cutoffEnd` (0: fixed)
    /// over `cutoffTime` seconds (0: over the note's length).
    float cutoff = 4000.0f;
    float cutoffEnd = 0.0f;
    float cutoffTime = 0.0f;
    /// 0..0.95; higher rings at the cutoff.
    float resonance = 0.1f;
    /// The pitch starts this many semitones off the note and glides onto it in `sweepTime` seconds
    /// (a kick drum's thump, a zap).
    float pitchSweep = 0.0f;
    float sweepTime = 0.05f;
    /// Vibrato depth in cents and rate in Hz; it fades in over the first 0.15 s of a note.
    float vibrato = 0.0f;
    float vibratoRate = 5.0f;
    /// Shares of the sound sent to the clip's echo and reverb.
    float echo = 0.0f;
    float reverb = 0.0f;
    /// The pitch a hit ("x") plays, and notes that name none.
    std::string note = "C4";
};

/// One note of an effect, timed in seconds.
struct SynthNote
{
    std::string instrument;
    float time = 0.0f;
    /// Seconds until the release begins.
    float length = 0.1f;
    /// "C5", "F#3", "Bb4"; empty plays the instrument's own note.
    std::string note;
    /// Glides from `note` to this pitch over the note's length; empty holds the pitch.
    std::string slideTo;
    float velocity = 1.0f;
};

/// A run of steps played by one instrument; it repeats to fill its section.
struct MusicPattern
{
    std::string name;
    std::string instrument;
    /// Steps per beat: 2 for eighths, 4 for sixteenths.
    int32_t stepsPerBeat = 2;
    /// Whitespace-separated steps: a note ("E5"), a chord ("C4+E4+G4"), "x" (hit, "X" accented),
    /// "-" (hold the previous note on), "." (rest); "|" marks bars for the reader only.
    std::string steps;
    float velocity = 1.0f;
};

/// Patterns played together for a number of bars, moved by `transpose` semitones.
struct MusicSection
{
    std::string name;
    int32_t bars = 4;
    std::vector<std::string> patterns;
    int32_t transpose = 0;
};

/// A looping tune: the arrangement plays its sections in order, then starts over seamlessly.
struct MusicScore
{
    /// Beats per minute.
    float tempo = 120.0f;
    int32_t beatsPerBar = 4;
    /// "C major", "A minor", "F# major": the scale every pitched note belongs to.
    std::string key = "C major";
    /// 0..0.5: how late every second step falls (0 is straight).
    float swing = 0.0f;
    std::vector<MusicPattern> patterns;
    std::vector<MusicSection> sections;
    std::vector<std::string> arrangement;
    /// Echo delay in beats and the share fed back each repeat.
    float echoBeats = 0.75f;
    float echoFeedback = 0.3f;
};

/// A note resolved for rendering: seconds, Hz and the instrument's index.
struct ScheduledNote
{
    std::size_t instrument = 0;
    double time = 0.0;
    double length = 0.0;
    float frequency = 0.0f;
    float frequencyEnd = 0.0f;
    float velocity = 1.0f;
};

/// Hz of a note name ("A4" is 440, "C#5", "Bb3"); 0 when it is not one.
float NoteFrequency(std::string_view name);
/// MIDI number of a note name (C4 is 60), or -1.
int NoteNumber(std::string_view name);
/// Pitch classes (0 = C) of a key such as "G major" or "E minor"; empty when it is not one.
std::vector<int> ScaleOf(std::string_view key);

/// Why an instrument cannot be played (a value out of range, a name missing or twice), or empty.
std::string CheckInstruments(const std::vector<SynthInstrument>& instruments);
/// Seconds one pass of the arrangement lasts.
double ScoreLength(const MusicScore& score);
/// Every note of `score`'s arrangement in time order of writing; an empty string when it is sound,
/// else why not (naming the pattern and step).
std::string ScheduleScore(const MusicScore& score, const std::vector<SynthInstrument>& instruments,
                          std::vector<ScheduledNote>& out);
/// The same for effect notes.
std::string ScheduleNotes(const std::vector<SynthNote>& notes,
                          const std::vector<SynthInstrument>& instruments, std::vector<ScheduledNote>& out);

/// What a render produces before it becomes a clip.
struct SynthRender
{
    std::vector<float> samples;
    int rate = 22050;
};

/// Renders notes through the instruments with echo and reverb. With `loopLength` > 0 the output lasts
/// exactly that many seconds and whatever rings past the end is folded onto the start, so the clip
/// loops without a seam; otherwise it lasts until the last sound has died away. The result peaks at
/// `peak` and, for a loop, its loudness is held near a common level.
SynthRender RenderNotes(const std::vector<ScheduledNote>& notes,
                        const std::vector<SynthInstrument>& instruments, int sampleRate, double loopLength,
                        double echoSeconds, float echoFeedback, float peak = 0.9f);
} // namespace engine
