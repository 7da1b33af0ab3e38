// Voice lines (one at a time, gated by the sound switch) and the stage music (restart rules, the music
// switch and volume, the slow-motion pitch and the fade-out).
#include "AudioFixture.h"
#include "game/audio/GiveMeTheMusic.h"
#include "game/audio/PlayerVoice.h"

using namespace audio_test;

namespace
{
// Two fixtures build a voice player or a music player with a small table of entries on top of a
// shared audio world. The tests call the player, run frames and read the list of started clips and
// the state of the audio source. Switches, sliders and slow motion are plain fields on the shared
// data and root, so a change to them is checked after at least one more frame. Counting starts
// tells a track that went on playing from one that was started again.
class Voice : public AudioWorld
{
  protected:
    game::PlayerVoice* Make()
    {
        // The name is qualified because this Make hides the base's template of the same name.
        return AudioWorld::Make<game::PlayerVoice>(
            "PlayerVoice",
            [](game::PlayerVoice& v) {
                // The first entry has a pitch other than 1, so a line that took it over would
                // show.
                v.AudioList = {Entry(0, {"hey"}, 0.8f, 2.0f), Entry(1, {"whee"}), Entry(2, {"phew"})};
            });
    }
};

class Music : public AudioWorld
{
  protected:
    Music()
    {
        // The tunes already exist here: member initialisers run before the constructor body,
        // whatever their place in the class.
        data->musicVolume = 0.5f;
        player = AudioWorld::Make<game::GiveMeTheMusic>("Music",
                                                        [&](game::GiveMeTheMusic& m)
                                                        {
                                                            // Entry 0 stays without a clip on purpose, and 3
                                                            // becomes the first number past the end.
                                                            m.stageMusics.resize(3);
                                                            m.stageMusics[1].music = {tune1, 0.8f};
                                                            m.stageMusics[2].music = {tune2, 0.6f};
                                                        });
        source = player->audioSource.Get();
    }
    int Plays() const { return static_cast<int>(Started().size()); }

    std::shared_ptr<engine::AudioClip> tune1 = Clip("tune1", 4.0f);
    std::shared_ptr<engine::AudioClip> tune2 = Clip("tune2", 4.0f);
    game::GiveMeTheMusic* player = nullptr;
    engine::AudioSource* source = nullptr;
};
} // namespace

TEST_F(Voice, ALineIsNeitherInterruptedNorQueued)
{
    auto* voice = Make();
    data->soundFXVolume = 0.5f;
    root->slowMotionEffect = true;
    voice->Speech(0);
    EXPECT_EQ(Started(), std::vector<std::string>{"hey"});
    // Comes to 0.2, from the entry's 0.8, the slider's 0.5 and a further half.
    EXPECT_FLOAT_EQ(voice->_source->volume, 0.8f * 0.5f * 0.5f);
    EXPECT_FLOAT_EQ(voice->_source->pitch, 1.0f); // neither the entry's pitch nor slow motion
    voice->Speech(1);
    voice->Speech(0);
    // Long enough for the first line to end; a queued line would start within these frames and
    // show up in the list.
    Frames(40);
    EXPECT_EQ(Started(), std::vector<std::string>{"hey"});
    ASSERT_FALSE(voice->_source->isPlaying());
    voice->Speech(7); // no such line
    // Starts straight away, so the unknown number before it has not left the voice busy.
    voice->Speech(2);
    EXPECT_EQ(Started(), (std::vector<std::string>{"hey", "phew"}));
    voice->StopTalking();
    EXPECT_FALSE(voice->_source->isPlaying());
}

TEST_F(Voice, SoundSwitchGatesLinesAndCutsOneThatPlays)
{
    auto* voice = Make();
    data->soundOn = false;
    voice->Speech(0);
    EXPECT_TRUE(Started().empty());
    data->soundOn = true;
    // The line refused above plays now, so a refusal leaves nothing behind.
    voice->Speech(0);
    ASSERT_TRUE(voice->_source->isPlaying());
    data->soundOn = false;
    // The switch is noticed in the next frame, not at the moment it is written.
    Frames(1);
    EXPECT_FALSE(voice->_source->isPlaying());
}

TEST_F(Music, TheSameTrackKeepsPlayingUnlessItWasEnded)
{
    player->PlayMusic(1);
    ASSERT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip, tune1);
    EXPECT_TRUE(source->loop);
    EXPECT_FLOAT_EQ(source->volume, 0.8f * 0.5f);
    Frames(30);
    player->PlayMusic(1);
    EXPECT_EQ(Plays(), 1);
    // After about half a second of play, a position past 0.4 s shows that the second call did not
    // rewind.
    EXPECT_GT(source->time(), 0.4f);

    player->EndMusic();
    Frames(60);
    // The fade must be under way, below 0.36 from 0.4, for the restart to have something to undo.
    EXPECT_LT(source->volume, 0.8f * 0.5f * 0.9f);
    player->PlayMusic(1);
    // Ending the music lifts the rule for the same track: it starts again from 0 at full volume,
    // without waiting for a frame.
    EXPECT_EQ(Plays(), 2);
    EXPECT_FALSE(player->musicEnd);
    EXPECT_NEAR(source->time(), 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(source->volume, 0.8f * 0.5f);

    player->PlayMusic(2);
    EXPECT_EQ(source->clip, tune2);
    EXPECT_EQ(player->stageMusicIndGlobal, 2);
    Frames(1);
    EXPECT_FLOAT_EQ(source->volume, 0.6f * 0.5f);
}

TEST_F(Music, NumbersOutsideTheTableAndSilentEntriesChangeNothingHarmful)
{
    player->PlayMusic(1);
    // -1 and 3 lie just outside the three entries.
    for (int bad : {-1, 3, 1000})
    {
        player->PlayMusic(bad);
        EXPECT_EQ(source->clip, tune1);
        EXPECT_EQ(player->stageMusicIndGlobal, 1);
    }
    player->PlayMusic(0); // an entry without a clip stops the track
    EXPECT_FALSE(source->isPlaying());
    // Runs the player's update while its entry has no clip; getting through is the check.
    Frames(2);
}

TEST_F(Music, MusicSwitchSilencesButKeepsThePositionAndSliderAppliesAtOnce)
{
    player->PlayMusic(1);
    Frames(30);
    data->music = false;
    Frames(30);
    // Silence comes from the volume alone. The source plays on, so the position passes 0.9 s after
    // 60 frames and no new start is needed.
    EXPECT_EQ(source->volume, 0.0f);
    EXPECT_TRUE(source->isPlaying());
    const float position = source->time();
    EXPECT_GT(position, 0.9f);
    data->music = true;
    data->musicVolume = 0.25f;
    Frames(1);
    EXPECT_FLOAT_EQ(source->volume, 0.8f * 0.25f);
    EXPECT_GT(source->time(), position);
    EXPECT_EQ(Plays(), 1);
}

TEST_F(Music, SlowMotionHalvesThePitch)
{
    player->PlayMusic(2);
    root->slowMotionEffect = true;
    Frames(1);
    EXPECT_FLOAT_EQ(source->pitch, 0.5f);
    root->slowMotionEffect = false;
    Frames(1);
    EXPECT_FLOAT_EQ(source->pitch, 1.0f);
}

TEST_F(Music, AnEndedTrackFadesToAboutHalfInTwoSecondsAndKeepsFalling)
{
    player->PlayMusic(1);
    Frames(1);
    const float start = source->volume;
    player->EndMusic();
    Frames(120);
    // A ratio to the starting volume, so the result does not depend on the entry or the slider.
    EXPECT_NEAR(source->volume / start, 0.5f, 0.03f);
    const float atTwo = source->volume;
    Frames(60);
    EXPECT_LT(source->volume, atTwo);
    EXPECT_GT(source->volume, 0.0f);
    EXPECT_TRUE(source->isPlaying());
    // The paused game holds the fade: it follows frame time, which a time scale of 0 stops.
    world.time.timeScale = 0.0f;
    const float held = source->volume;
    Frames(30);
    EXPECT_FLOAT_EQ(source->volume, held);
}
