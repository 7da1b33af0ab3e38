// The shipped sounds heard as a player would: every tune is in its key, as loud as the others, moves
// from bar to bar and loops cleanly; every effect has the shape its name promises.
#include "engine/Content.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"
#include "support/GameWorld.h"
#include "support/SoundMeasures.h"
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace
{
using namespace sound_measures;

// Loads the shipped tracks and effects through a game world's content and holds measurements of
// their samples against bounds. The music test also reads the score behind a track: a helper
// flattens it to note numbers, so the key is checked on what is written and not on the audio. The
// effects test walks a table whose rows pair a clip and its length range with a predicate over
// samples and rate. Both tests build one world and load their clips through it, and a clip that
// fails to load ends the test.
struct Shipped
{
    testing_support::GameWorld g;
    std::shared_ptr<engine::AudioClip> Load(const std::string& name)
    {
        engine::ContentError error;
        auto clip = g.world->content().LoadAsset<engine::AudioClip>(name, &error);
        EXPECT_TRUE(clip) << error.ToString();
        return clip;
    }
};

// Every written note of the tune's patterns, as played in its sections (hits and rests skipped).
std::vector<int> WrittenNotes(const engine::MusicScore& score)
{
    // Notes come out in section order. A pattern used by two sections is added twice, because the
    // transpose belongs to the section and can move the same steps to other notes.
    std::vector<int> out;
    for (const engine::MusicSection& section : score.sections)
        for (const std::string& name : section.patterns)
            for (const engine::MusicPattern& p : score.patterns)
            {
                if (p.name != name) continue;
                std::istringstream steps(p.steps);
                for (std::string token; steps >> token;)
                {
                    // A '+' joins the notes of a chord within one step, so replacing it by a space
                    // lets the second stream split a step X+Y into X and Y.
                    std::replace(token.begin(), token.end(), '+', ' ');
                    std::istringstream chord(token);
                    // A negative number marks a token that is not a pitch; 0 still counts as a
                    // note.
                    for (std::string note; chord >> note;)
                        if (const int n = engine::NoteNumber(note); n >= 0)
                            out.push_back(n + section.transpose);
                }
            }
    return out;
}
} // namespace

TEST(ShippedMusic, FourTunesInTheirKeysAlikeInLoudnessEachMovingAndLoopingCleanly)
{
    Shipped s;
    const char* tracks[] = {"Audio/MusicStage1", "Audio/MusicStage2", "Audio/MusicStage3", "Audio/MusicMenu"};
    // Sets drop duplicates, so the sizes checked at the end reach 4 only if no two tracks share a
    // tempo or a key.
    std::set<float> tempos;
    std::set<std::string> keys;
    for (const char* name : tracks)
    {
        SCOPED_TRACE(name);
        auto clip = s.Load(name);
        ASSERT_TRUE(clip && clip->isSong());
        const engine::MusicScore& score = clip->song;
        tempos.insert(score.tempo);
        keys.insert(score.key);

        // Consonance starts with no note outside the key.
        const std::vector<int> scale = engine::ScaleOf(score.key);
        ASSERT_FALSE(scale.empty());
        const std::vector<int> notes = WrittenNotes(score);
        // Without a minimum, a score whose notes were not found would pass the key check below on
        // an empty list.
        EXPECT_GT(notes.size(), 100u);
        // The remainder folds the octaves together: notes 52 and 64 both give 4, which must be in
        // the scale.
        for (int n : notes)
            EXPECT_NE(std::find(scale.begin(), scale.end(), n % 12), scale.end()) << "note " << n;

        const std::vector<float>& pcm = clip->Samples();
        const int rate = clip->rate();
        EXPECT_GT(clip->length(), 20.0f);
        EXPECT_LT(clip->length(), 60.0f);
        // The peak is only capped, with slack for rounding; the RMS band of 0.17 to 0.23 is what
        // makes the tracks alike in loudness.
        EXPECT_LE(Peak(pcm), 0.9f + 1e-4f);
        EXPECT_NEAR(Rms(pcm), 0.2f, 0.03f);

        // Bars differ: the quiet intro against the full band, and the tune's brightness shifting.
        const double bar = score.beatsPerBar * 60.0 / score.tempo;
        // One window is one bar: 4 beats at a tempo of 120 last 2 s. The loudest bar must exceed
        // the quietest by more than 1.3 times.
        const auto perBar = RmsPerWindow(pcm, rate, bar);
        EXPECT_GT(*std::max_element(perBar.begin(), perBar.end()),
                  1.3f * *std::min_element(perBar.begin(), perBar.end()));
        std::vector<float> brightness;
        // Samples 50 ms at every half bar. The loop ends once a whole bar no longer fits, which
        // keeps the windows inside the clip.
        for (double t = 0.0; t + bar <= clip->length(); t += bar / 2)
            brightness.push_back(Centroid(Window(pcm, rate, t, t + 0.05), rate));
        EXPECT_GT(Variation(brightness), 0.1f);
        // A beat: notes and hits keep starting, at least one every other beat even in the calm menu.
        EXPECT_GT(Onsets(pcm, rate, 0.02), int(clip->length() * score.tempo / 60.0 * 0.25));

        // The wrap is no bigger a step than the music takes anyway.
        double steps = 0.0;
        // Starts at 1 because a step looks back at the sample before it.
        for (std::size_t i = 1; i < pcm.size(); ++i)
            steps += std::abs(pcm[i] - pcm[i - 1]);
        // The jump from the last sample to the first is heard as a click if it is large. With a
        // mean step of 0.01 it has to stay under 0.04.
        EXPECT_LT(std::abs(pcm.front() - pcm.back()), 4.0 * steps / double(pcm.size()));
    }
    // Four moods: four tempos, four keys.
    EXPECT_EQ(tempos.size(), 4u);
    EXPECT_EQ(keys.size(), 4u);
}

TEST(ShippedEffects, EachSoundsLikeWhatItMarks)
{
    using Pcm = std::vector<float>;
    struct Case
    {
        const char* clip;
        // Both limits are inclusive.
        float minSeconds, maxSeconds;
        const char* promise;
        // Most predicates capture the lambdas below by reference, so the table must not outlive
        // this function.
        std::function<bool(const Pcm&, int)> heard;
    };
    // The window limits `a` and `b` are seconds from the start of the clip.
    auto pitch = [](const Pcm& s, int r, double a, double b) { return Dominant(Window(s, r, a, b), r); };
    // `x` above `y` by `factor`, both heard (a silent stretch measures 0 and proves nothing).
    auto above = [](float x, float y, float factor) { return y > 0.0f && x > factor * y; };
    auto bright = [](const Pcm& s, int r, double a) { return Centroid(Window(s, r, a, a + 0.05), r); };
    auto peakWithin = [](const Pcm& s, int r, double seconds)
    {
        // Compares magnitudes, so a peak that swings negative counts too.
        const auto top =
            std::max_element(s.begin(), s.end(), [](float a, float b) { return std::abs(a) < std::abs(b); });
        // The cast comes before the division; whole numbers would turn a peak at any point in the
        // first second into 0.
        return double(top - s.begin()) / r < seconds;
    };
    // A factor bounds a ratio: if a first note measures 400 Hz, 1.2 asks for more than 480 Hz in
    // the second. Falling sounds pass their earlier window first, so one helper proves both
    // directions.
    const Case cases[] = {
        {"Audio/Click", 0.003f, 0.05f, "a click is a short tick", [](const Pcm&, int) { return true; }},
        {"Audio/SlowMoWhoosh", 0.4f, 1.6f, "the slow-motion whoosh sweeps down",
         [&](const Pcm& s, int r) { return above(bright(s, r, 0.05), bright(s, r, 0.45), 1.5f); }},
        {"Audio/Transition", 0.3f, 1.2f, "the transition whoosh sweeps up",
         [&](const Pcm& s, int r) { return above(bright(s, r, 0.35), bright(s, r, 0.05), 1.5f); }},
        {"Audio/DollarTouch", 0.2f, 1.5f, "a coin's second note is higher",
         [&](const Pcm& s, int r) { return above(pitch(s, r, 0.08, 0.14), pitch(s, r, 0.0, 0.05), 1.2f); }},
        {"Audio/GemPickup", 0.2f, 1.5f, "a gem sparkles upwards, high",
         [&](const Pcm& s, int r) {
             return above(pitch(s, r, 0.13, 0.2), pitch(s, r, 0.0, 0.05), 1.4f) &&
                    bright(s, r, 0.0) > 1200.0f;
         }},
        {"Audio/Checkpoint", 0.3f, 1.5f, "a checkpoint chime rises",
         [&](const Pcm& s, int r) { return above(pitch(s, r, 0.25, 0.32), pitch(s, r, 0.0, 0.07), 1.5f); }},
        {"Audio/LevelWon", 1.0f, 3.0f, "the victory jingle climbs over several notes",
         [&](const Pcm& s, int r)
         { return above(pitch(s, r, 0.75, 0.9), pitch(s, r, 0.0, 0.1), 1.5f) && Onsets(s, r, 0.02) >= 4; }},
        {"Audio/LevelLost", 1.0f, 3.0f, "the failure sting sags downwards",
         [&](const Pcm& s, int r) { return above(pitch(s, r, 0.0, 0.15), pitch(s, r, 1.3, 1.45), 1.1f); }},
        {"Audio/EnemyDie", 0.6f, 1.6f, "a zombie's groan is low, long and sinking",
         [&](const Pcm& s, int r) {
             // Silence would measure 0 and pass the upper bound; the comparison after it fails in
             // that case.
             return pitch(s, r, 0.1, 0.2) < 150.0f &&
                    above(pitch(s, r, 0.1, 0.2), pitch(s, r, 0.65, 0.75), 1.1f);
         }},
        {"Audio/Splat", 0.05f, 0.4f, "a splat hits at once and closes from wet to dull",
         [&](const Pcm& s, int r)
         { return peakWithin(s, r, 0.02) && above(bright(s, r, 0.0), bright(s, r, 0.08), 1.5f); }},
        {"Audio/BreakHit", 0.03f, 0.3f, "a hit is a sharp knock",
         [&](const Pcm& s, int r) { return peakWithin(s, r, 0.015); }},
        {"Audio/Thunder", 1.5f, 3.5f, "thunder rumbles low",
         [&](const Pcm& s, int r)
         { return bright(s, r, 0.6) < 800.0f && above(bright(s, r, 0.0), bright(s, r, 0.6), 1.0f); }},
        {"Audio/SlowMoHeart", 0.2f, 0.6f, "a heartbeat beats twice",
         [&](const Pcm& s, int r)
         { return Onsets(s, r, 0.02) >= 2 && bright(s, r, 0.0) > 0.0f && bright(s, r, 0.0) < 400.0f; }},
        {"Audio/PopupClose", 0.05f, 0.25f, "closing a popup blips down",
         [&](const Pcm& s, int r) { return above(pitch(s, r, 0.0, 0.03), pitch(s, r, 0.05, 0.08), 1.2f); }},
        {"Audio/VoiceWhee", 0.3f, 1.2f, "a whee rises",
         [&](const Pcm& s, int r) { return above(pitch(s, r, 0.5, 0.6), pitch(s, r, 0.0, 0.1), 1.5f); }},
    };
    Shipped s;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.clip) + ": " + c.promise);
        auto clip = s.Load(c.clip);
        ASSERT_TRUE(clip);
        const Pcm& pcm = clip->Samples();
        // Also guards the predicates, since an empty clip would count as peaking at 0 s.
        ASSERT_FALSE(pcm.empty()) << clip->error();
        EXPECT_GE(clip->length(), c.minSeconds);
        EXPECT_LE(clip->length(), c.maxSeconds);
        // Effects are pinned to this peak within 0.001, whereas the music may stay below it.
        EXPECT_NEAR(Peak(pcm), 0.9f, 1e-3f);
        EXPECT_TRUE(c.heard(pcm, clip->rate()));
    }
}
