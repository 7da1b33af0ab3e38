// The pooled effect players: settings gating and volume, pitch, source choice, several entries for one
// number, pool exhaustion, clip variants, and the stage sound component.
#include "AudioFixture.h"
#include "engine/Random.h"
#include "game/audio/MakeNoiseZefa.h"
#include "game/audio/PlaySound.h"
#include "game/audio/SlideNoise.h"
#include <cmath>
#include <limits>
#include <set>

using namespace audio_test;
using game::MakeNoiseZefa;

namespace
{
// Adds a player built from a given table, and a view of which pool slots are busy, to the audio
// world.
class EffectPlayers : public AudioWorld
{
  protected:
    // The table is filled in by the setup callback, before the object is activated, so the player
    // wakes with its entries in place.
    MakeNoiseZefa* Noise(std::vector<game::AudioClipsZefa> table)
    {
        return Make<MakeNoiseZefa>("MakeNoise", [&](MakeNoiseZefa& m) { m.AudioList = std::move(table); });
    }
    // Slot numbers come out in ascending order, which lets tests compare exact slots and not just
    // how many are busy.
    static std::vector<int> Playing(const game::EffectPool& pool)
    {
        std::vector<int> on;
        for (std::size_t i = 0; i < pool._sources.size(); ++i)
            if (pool._sources[i]->isPlaying()) on.push_back(static_cast<int>(i));
        return on;
    }
};
} // namespace

// Fixes the pool sizes, 10 and 3, that the exhaustion tests further down depend on.
TEST_F(EffectPlayers, PoolsAreMadeOnCreationAsChildrenAtTheirOrigin)
{
    auto* noise = Noise({});
    auto* slide = Make<game::SlideNoise>("SlideNoise");
    ASSERT_EQ(noise->_sources.size(), 10u);
    ASSERT_EQ(slide->_sources.size(), 3u);
    for (std::size_t i = 0; i < noise->_sources.size(); ++i)
    {
        EXPECT_EQ(noise->_sources[i]->transform()->parent(), noise->transform());
        EXPECT_EQ(noise->_sources[i]->transform()->localPosition(), glm::vec3(0.0f));
        // Sources and tags are parallel lists: the same index must mean the same object, or a tag
        // would describe another slot's sound.
        EXPECT_EQ(noise->_audiotagss[i]->gameObject(), noise->_sources[i]->gameObject());
        EXPECT_FALSE(noise->_sources[i]->isPlaying());
    }
    EXPECT_EQ(noise->_zefaPrefab.Get(), root);
}

TEST_F(EffectPlayers, StoredSettingsGateAndScaleTheVolume)
{
    struct Case
    {
        const char* what;
        bool soundOn;
        float fxVolume;
        int request;
        bool plays;
        float volume;
    };
    // The source's volume is the entry's times sfxVolume times the stored slider: 0.8 * 0.5 = 0.4
    // at full, and 0.1 with the slider at a quarter. The volume of a case that doesn't play is not
    // checked.
    const Case cases[] = {
        {"full volume", true, 1.0f, 43, true, 0.8f * 0.5f},
        {"slider at a quarter", true, 0.25f, 43, true, 0.8f * 0.5f * 0.25f},
        {"sound switched off", false, 1.0f, 43, false, 0.0f},
        {"number 0 means none", true, 1.0f, 0, false, 0.0f},
        {"number without an entry", true, 1.0f, 44, false, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        data->soundOn = c.soundOn;
        data->soundFXVolume = c.fxVolume;
        // Number 0 is given a real entry on purpose, so its silence shows that the number itself
        // is refused and not merely absent from the table.
        auto* noise = Noise({Entry(43, {"click"}, 0.8f), Entry(0, {"zero"})});
        noise->sfxVolume = 0.5f;
        sound->ClearEvents();
        noise->PlaySFX(c.request);
        EXPECT_EQ(!Started().empty(), c.plays);
        if (c.plays)
        {
            EXPECT_EQ(Started(), std::vector<std::string>{"click"});
            EXPECT_FLOAT_EQ(noise->_sources[0]->volume, c.volume);
            EXPECT_EQ(noise->_audiotagss[0]->_id, 43);
        }
        // The recorder and root are shared by the cases, so this player is removed and a frame run
        // before the next one is made.
        world.Destroy(noise->gameObject());
        Frames(1);
    }
}

TEST_F(EffectPlayers, PitchBelowATenthPlaysAtOneAndSlowMotionHalvesIt)
{
    struct Case
    {
        float pitch;
        bool slow;
        float expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The fallback to 1 comes first and the halving second, so pitch 0 in slow motion gives 0.5
    // and 1.5 gives 0.75. Exactly 0.1 is kept. NaN fails every ordered comparison, so the check
    // has to be written in a way that sends it to the fallback along with negatives.
    const Case cases[] = {{0.0f, false, 1.0f}, {0.0f, true, 0.5f},  {0.05f, false, 1.0f},
                          {0.1f, false, 0.1f}, {1.5f, false, 1.5f}, {1.5f, true, 0.75f},
                          {nan, false, 1.0f},  {-2.0f, true, 0.5f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " slow " << c.slow);
        EXPECT_FLOAT_EQ(game::EntryPitch(Entry(1, {"a"}, 1.0f, c.pitch), c.slow), c.expected);
    }
    // And the source is given it at play time.
    root->slowMotionEffect = true;
    auto* noise = Noise({Entry(26, {"fall"}, 1.0f, 0.0f)});
    noise->PlaySFX(26);
    EXPECT_FLOAT_EQ(noise->_sources[0]->pitch, 0.5f);
}

TEST_F(EffectPlayers, TheSameEffectRestartsOnItsSourceInsteadOfStacking)
{
    auto* noise = Noise({Entry(43, {"click"}), Entry(45, {"close"})});
    noise->PlaySFX(43);
    // Lets the clip advance, so that a time of zero after the second request can only come from a
    // restart.
    Frames(3);
    noise->PlaySFX(43);
    EXPECT_EQ(Playing(*noise), std::vector<int>{0});
    EXPECT_NEAR(noise->_sources[0]->time(), 0.0f, 1e-6f); // started again from the top
    EXPECT_EQ(Started(), (std::vector<std::string>{"click", "click"}));
    // Another effect takes the next free source; once 43 went quiet, source 0 is free for anyone.
    noise->PlaySFX(45);
    EXPECT_EQ(Playing(*noise), (std::vector<int>{0, 1}));
    // Long enough for the half-second clips to run out. A tag of -1 then marks the slot as free,
    // and the next effect takes the lowest free slot, 0, instead of staying on 1.
    Frames(40);
    EXPECT_EQ(noise->_audiotagss[0]->_id, -1);
    noise->PlaySFX(45);
    EXPECT_EQ(Playing(*noise), std::vector<int>{0});
}

TEST_F(EffectPlayers, EveryEntryOfANumberPlaysOnItsOwnSource)
{
    // An entry with another number sits in between, so the search has to cover the whole table and
    // not stop at the first mismatch. Slots are handed out by order of play, not by table
    // position: "drop" is third in the table but lands on source 1.
    auto* noise =
        Noise({Entry(11, {"whoosh"}), Entry(65, {"heart"}), Entry(11, {"drop"}), Entry(11, {"bell"})});
    noise->PlaySFX(11);
    EXPECT_EQ(Started(), (std::vector<std::string>{"whoosh", "drop", "bell"}));
    EXPECT_EQ(Playing(*noise), (std::vector<int>{0, 1, 2}));
    // Asked again while they play, each restarts in place: still three, not six and not one.
    sound->ClearEvents();
    Frames(2);
    // All three entries share the number 11. Restarting on the first source with that number would
    // pile them onto source 0, so each has to be led back to its own.
    noise->PlaySFX(11);
    EXPECT_EQ(Started(), (std::vector<std::string>{"whoosh", "drop", "bell"}));
    EXPECT_EQ(Playing(*noise), (std::vector<int>{0, 1, 2}));
}

TEST_F(EffectPlayers, MoreEntriesThanSourcesFillThePoolAndStop)
{
    // Four entries share one number while this pool has three sources. The fourth, "d", is
    // dropped; it must not push out a sibling started by the same request.
    auto* slide = Make<game::SlideNoise>("SlideNoise",
                                         [](game::SlideNoise& s)
                                         {
                                             for (const char* n : {"a", "b", "c", "d"})
                                                 s.AudioList.push_back(Entry(1, {n}));
                                         });
    slide->PlaySFX(1);
    EXPECT_EQ(Started(), (std::vector<std::string>{"a", "b", "c"}));
    slide->StopAllSounds();
    EXPECT_TRUE(Playing(*slide).empty());
}

TEST_F(EffectPlayers, AFullPoolHandsSourceZeroToTheNewestEffect)
{
    std::vector<game::AudioClipsZefa> table;
    // Five-second clips keep the first ten effects busy until the eleventh is asked for, so the
    // pool is really full at that point.
    for (int id = 1; id <= 11; ++id)
        table.push_back(Entry(id, {"fx" + std::to_string(id)}, 1.0f, 1.0f, false, 5.0f));
    auto* noise = Noise(std::move(table));
    for (int id = 1; id <= 11; ++id)
        noise->PlaySFX(id);
    // The count stays at ten: "fx11" replaces "fx1" on source 0, and "fx2" on source 1 is
    // untouched.
    EXPECT_EQ(Playing(*noise).size(), 10u);
    EXPECT_EQ(noise->_sources[0]->clip->name, "fx11");
    EXPECT_EQ(noise->_sources[1]->clip->name, "fx2");
    EXPECT_EQ(noise->_audiotagss[0]->_id, 1); // the tag keeps the effect it was given
}

TEST_F(EffectPlayers, SwitchingSoundOffSilencesEffectsWithinAFrame)
{
    // The entry loops, so it can't fall silent by running out; only the setting can stop it.
    auto* noise = Noise({Entry(53, {"thunder"}, 1.0f, 1.0f, true)});
    noise->PlaySFX(53);
    Frames(1);
    ASSERT_FALSE(Playing(*noise).empty());
    data->soundOn = false;
    Frames(1);
    EXPECT_TRUE(Playing(*noise).empty());
    // Turning sound back on leaves the slot released, with its tag at -1.
    data->soundOn = true;
    Frames(1);
    EXPECT_EQ(noise->_audiotagss[0]->_id, -1);
}

TEST_F(EffectPlayers, BadTableEntriesStaySilent)
{
    // Two different ways to have nothing to play: an empty clip list, and a list whose only clip
    // is null.
    game::AudioClipsZefa noClips = Entry(7, {});
    game::AudioClipsZefa nullClip = Entry(8, {});
    nullClip.clip.push_back(nullptr);
    game::AudioClipsZefa oddIndex = Entry(9, {"x", "y"});
    // Index 42 lies far outside the two clips. Choosing must neither read at that index nor leave
    // it there, so afterwards it has to be 0 or 1.
    oddIndex.lastPlayed = 42;
    auto* noise = Noise({noClips, nullClip, oddIndex});
    noise->PlaySFX(7);
    noise->PlaySFX(8);
    EXPECT_TRUE(Started().empty());
    noise->PlaySFX(9);
    EXPECT_EQ(Started().size(), 1u);
    EXPECT_TRUE(noise->AudioList[2].lastPlayed == 0 || noise->AudioList[2].lastPlayed == 1);
}

TEST(ClipChoice, NeverRepeatsAVariantTwiceInARowAndUsesThemAll)
{
    // A fixed seed makes the 300 draws repeatable, so a failure shows up at the same draw each
    // time.
    engine::Random random(7);
    game::AudioClipsZefa three = Entry(1, {"a", "b", "c"});
    std::set<std::string> seen;
    std::string last;
    for (int i = 0; i < 300; ++i)
    {
        const auto clip = game::PickClip(three, random);
        ASSERT_NE(clip->name, last) << "at draw " << i;
        // The choice writes its index back into the entry, and the next draw relies on that to
        // avoid a repeat.
        EXPECT_EQ(three.clip[static_cast<std::size_t>(three.lastPlayed)], clip);
        last = clip->name;
        seen.insert(last);
    }
    EXPECT_EQ(seen.size(), 3u);

    // With one variant the no-repeat rule has to give way, or there would be nothing left to pick.
    // An empty list gives null.
    game::AudioClipsZefa one = Entry(1, {"only"});
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(game::PickClip(one, random)->name, "only");
    game::AudioClipsZefa none = Entry(1, {});
    EXPECT_EQ(game::PickClip(none, random), nullptr);
}

TEST_F(EffectPlayers, StageSoundPlaysItsNumberAndFindsThePlayerWhenNotGivenOne)
{
    auto* noise = Noise({Entry(102, {"hit"}), Entry(104, {"coin"})});
    // Made without a setup, so it keeps its default number, which must play nothing.
    auto* silent = Make<game::PlaySound>("Silent");
    silent->PlayMySound();
    EXPECT_TRUE(Started().empty());

    auto* stage = Make<game::PlaySound>("Breakable", [](game::PlaySound& p) { p.soundInd = 102; });
    stage->PlayMySound();
    // No player was assigned by hand; the link is filled in by the time the first sound has
    // played.
    EXPECT_EQ(stage->makeNoise.Get(), static_cast<game::ISoundEffects*>(noise));
    // An explicit number plays in place of the component's own soundInd.
    stage->PlaySoundFX(104);
    EXPECT_EQ(Started(), (std::vector<std::string>{"hit", "coin"}));
}
