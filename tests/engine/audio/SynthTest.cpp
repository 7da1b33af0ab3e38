// The synthesiser: note names and keys, the step notation laid out in time, loops that wrap without a
// seam, effects as long as their notes, and rendering on several threads giving the same sound.
#include "engine/audio/Synth.h"
#include "engine/audio/AudioClip.h"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace engine;

namespace
{
SynthInstrument Instrument(const std::string& name, const std::string& note = "C4")
{
    SynthInstrument i;
    i.name = name;
    i.note = note;
    return i;
}

MusicPattern Pattern(const std::string& name, const std::string& instrument, const std::string& steps)
{
    MusicPattern p;
    p.name = name;
    p.instrument = instrument;
    p.steps = steps;
    return p;
}

// A tune whose notes ring past its end (long release, echo, reverb), for the loop checks.
void RingingTune(AudioClip& clip, std::vector<std::string> arrangement)
{
    clip.sampleRate = 8000;
    SynthInstrument keys = Instrument("keys");
    keys.waveform = Waveform::Saw;
    keys.envelope = {0.01f, 0.2f, 0.6f, 0.8f};
    keys.filter = SynthFilter::LowPass;
    keys.cutoff = 1500.0f;
    keys.echo = 0.4f;
    keys.reverb = 0.4f;
    clip.instruments = {keys};
    clip.song.tempo = 150.0f;
    clip.song.patterns = {Pattern("tune", "keys", "C4 E4 G4 - | A4 G4 E4 C5+E5")};
    clip.song.sections = {{"A", 2, {"tune"}, 0}};
    clip.song.arrangement = std::move(arrangement);
}

float MeanStep(const std::vector<float>& s)
{
    double sum = 0.0;
    for (std::size_t i = 1; i < s.size(); ++i)
        sum += std::abs(s[i] - s[i - 1]);
    return float(sum / double(s.size() - 1));
}
} // namespace

TEST(Synth, NoteNamesAndKeys)
{
    struct Case
    {
        const char* name;
        int number; // -1: not a note
    };
    const Case cases[] = {{"A4", 69}, {"C4", 60}, {"C#5", 73}, {"Bb3", 58}, {"Cb4", 59}, {"B#3", 60},
                          {"E0", 16}, {"H4", -1}, {"c4", -1},  {"C", -1},   {"C9", -1},  {"C#", -1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NoteNumber(c.name), c.number);
    }
    EXPECT_NEAR(NoteFrequency("A4"), 440.0f, 1e-3f);
    EXPECT_NEAR(NoteFrequency("C4"), 261.63f, 0.01f);
    EXPECT_EQ(NoteFrequency("H4"), 0.0f);

    auto sorted = [](std::vector<int> v)
    {
        std::sort(v.begin(), v.end());
        return v;
    };
    EXPECT_EQ(sorted(ScaleOf("G major")), (std::vector<int>{0, 2, 4, 6, 7, 9, 11}));
    EXPECT_EQ(sorted(ScaleOf("E minor")), sorted(ScaleOf("G major")));
    EXPECT_EQ(sorted(ScaleOf("Bb major")), (std::vector<int>{0, 2, 3, 5, 7, 9, 10}));
    EXPECT_TRUE(ScaleOf("G lydian").empty());
    EXPECT_TRUE(ScaleOf("major").empty());
}

TEST(Synth, StepsBecomeTimedNotes)
{
    // 120 beats a minute in eighths: a step is 0.25 s and a one-bar section 2 s.
    const std::vector<SynthInstrument> instruments = {Instrument("keys"), Instrument("drum", "C2")};
    MusicScore score;
    score.tempo = 120.0f;
    score.patterns = {Pattern("riff", "keys", "C4 - . E4+G4"), Pattern("beat", "drum", "X . x ."),
                      Pattern("drone", "keys", "A3 - - - - - - - - -")};
    score.sections = {
        {"home", 1, {"riff", "beat"}, 0}, {"up", 1, {"riff", "beat"}, 2}, {"long", 1, {"drone"}, 0}};
    score.arrangement = {"home", "up", "long"};
    std::vector<ScheduledNote> notes;
    ASSERT_EQ(ScheduleScore(score, instruments, notes), "");
    EXPECT_NEAR(ScoreLength(score), 6.0, 1e-9);

    struct Expected
    {
        double time, length;
        const char* note;
        float velocity;
    };
    // The riff repeats to fill its bar; the key change moves the keys, not the drum; a hold that
    // outlasts its section is cut at the section's end.
    const Expected expected[] = {
        {0.0, 0.5, "C4", 1.0f},   {0.75, 0.25, "E4", 1.0f}, {0.75, 0.25, "G4", 1.0f},
        {1.0, 0.5, "C4", 1.0f},   {1.75, 0.25, "E4", 1.0f}, {1.75, 0.25, "G4", 1.0f},
        {0.0, 0.25, "C2", 1.0f},  {0.5, 0.25, "C2", 0.7f},  {1.0, 0.25, "C2", 1.0f},
        {1.5, 0.25, "C2", 0.7f},  {2.0, 0.5, "D4", 1.0f},   {2.75, 0.25, "F#4", 1.0f},
        {2.75, 0.25, "A4", 1.0f}, {3.0, 0.5, "D4", 1.0f},   {3.75, 0.25, "F#4", 1.0f},
        {3.75, 0.25, "A4", 1.0f}, {2.0, 0.25, "C2", 1.0f},  {2.5, 0.25, "C2", 0.7f},
        {3.0, 0.25, "C2", 1.0f},  {3.5, 0.25, "C2", 0.7f},  {4.0, 2.0, "A3", 1.0f},
    };
    ASSERT_EQ(notes.size(), std::size(expected));
    for (std::size_t i = 0; i < notes.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_NEAR(notes[i].time, expected[i].time, 1e-9);
        EXPECT_NEAR(notes[i].length, expected[i].length, 1e-9);
        EXPECT_NEAR(notes[i].frequency, NoteFrequency(expected[i].note), 1e-3f);
        EXPECT_FLOAT_EQ(notes[i].velocity, expected[i].velocity);
    }

    // Swing delays every second step and shortens it by as much.
    score.swing = 0.2f;
    score.arrangement = {"home"};
    ASSERT_EQ(ScheduleScore(score, instruments, notes), "");
    EXPECT_NEAR(notes[1].time, 0.75 + 0.05, 1e-9);
    EXPECT_NEAR(notes[1].length, 0.2, 1e-9);
}

TEST(Synth, ALoopWrapsAsIfItPlayedOn)
{
    // One pass, looped, must sound exactly like the second of two passes played straight on: what
    // rings past the end (releases, echo, reverb) is already heard at the start.
    AudioClip once, twice;
    RingingTune(once, {"A"});
    RingingTune(twice, {"A", "A"});
    const std::vector<float>& a = once.Samples();
    const std::vector<float>& b = twice.Samples();
    ASSERT_EQ(b.size(), 2 * a.size());
    EXPECT_NEAR(once.length(), 2 * 4 * 60.0f / 150.0f, 1e-3f);
    float worst = 0.0f;
    for (std::size_t i = 0; i < a.size(); ++i)
        worst = std::max({worst, std::abs(a[i] - b[i]), std::abs(a[i] - b[a.size() + i])});
    EXPECT_LT(worst, 1e-3f);
    // And the wrap itself is no bigger a step than the music takes anyway.
    EXPECT_LT(std::abs(a.front() - a.back()), 4.0f * MeanStep(a));
}

TEST(Synth, EffectsLastAsLongAsTheirNotesAndPeakAtTheirLevel)
{
    AudioClip clip;
    clip.sampleRate = 22050;
    SynthInstrument blip = Instrument("blip", "A5");
    blip.waveform = Waveform::Square;
    blip.envelope = {0.002f, 0.05f, 0.5f, 0.05f};
    clip.instruments = {blip};
    clip.notes = {{"blip", 0.2f, 0.1f, "", "", 1.0f}};
    const auto& s = clip.Samples();
    ASSERT_TRUE(clip.error().empty()) << clip.error();
    EXPECT_NEAR(clip.length(), 0.35f, 0.01f);
    float before = 0.0f, peak = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i)
    {
        peak = std::max(peak, std::abs(s[i]));
        if (i < std::size_t(0.19 * 22050)) before = std::max(before, std::abs(s[i]));
    }
    EXPECT_EQ(before, 0.0f);
    EXPECT_NEAR(peak, 0.9f, 1e-3f);
}

TEST(Synth, RenderingSideBySideSoundsTheSame)
{
    std::vector<AudioClip> parallel(4), serial(4);
    for (std::size_t i = 0; i < 4; ++i)
        for (AudioClip* c : {&parallel[i], &serial[i]})
        {
            c->sampleRate = 8000;
            SynthInstrument hat = Instrument("hat", "B8");
            hat.waveform = Waveform::Noise;
            hat.envelope = {0.001f, 0.05f, 0.0f, 0.02f};
            c->instruments = {Instrument("keys"), hat};
            c->song.patterns = {Pattern("p", "keys", "C4 E4 G4 C5"), Pattern("h", "hat", "x X x X")};
            c->song.sections = {{"s", int32_t(i + 1), {"p", "h"}, int32_t(i)}};
            c->song.arrangement = {"s"};
        }
    std::vector<const AudioClip*> list;
    for (const AudioClip& c : parallel)
        list.push_back(&c);
    list.push_back(nullptr); // tables may hold entries without a clip
    list.push_back(&parallel[0]);
    RenderClips(list);
    for (std::size_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_TRUE(parallel[i].isRendered());
        EXPECT_EQ(parallel[i].Samples(), serial[i].Samples());
    }
}
