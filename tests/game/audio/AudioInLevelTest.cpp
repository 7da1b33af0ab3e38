// The sound players and the haptics front end in the real level: found by the level flow, fed by the
// shipped tables, and heard when the recorded runs of level 1 are played.
#include "engine/Content.h"
#include "engine/Replay.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Haptics.h"
#include "game/audio/GiveMeTheMusic.h"
#include "game/audio/MakeNoiseZefa.h"
#include "game/audio/PlayerVoice.h"
#include "game/audio/SlideNoise.h"
#include "game/audio/VibrationController.h"
#include "game/boot/ZefaPrefab.h"
#include "game/level/GameManager.h"
#include "support/GameWorld.h"
#include "support/SoundMeasures.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace
{
// Gives one test a world of its own with recording sound and haptics backends, so events from one
// run can't leak into the next. Tests load a scene, step the world and then read what the
// recorders collected.
struct LevelRun
{
    testing_support::GameWorld g;
    std::shared_ptr<engine::RecordingAudioBackend> sound =
        std::make_shared<engine::RecordingAudioBackend>(8000, 1);
    std::shared_ptr<engine::RecordingHaptics> haptics = std::make_shared<engine::RecordingHaptics>();
    // Bound to the world inside g, so g has to stay declared above it: members are initialized in
    // declaration order.
    engine::World& w = *g.world;

    LevelRun()
    {
        // The backends go in at construction, before a test loads its scene, so whatever is
        // started while loading is recorded too.
        w.services.audio = sound;
        w.services.haptics = haptics;
    }
    // Starts arrive either as Play or as OneShot, and both count as heard. The set folds repeats
    // together, so count() answers 0 or 1 however many times a clip was started.
    std::set<std::string> Heard() const
    {
        std::set<std::string> clips;
        for (const auto& e : sound->events())
            if (e.kind == engine::AudioEvent::Kind::Play || e.kind == engine::AudioEvent::Kind::OneShot)
                clips.insert(e.clip);
        return clips;
    }
};
} // namespace

TEST(AudioInLevel, RecordedRunsSoundAndVibrate)
{
    using engine::HapticEvent;
    using engine::HapticPreset;
    // What one recorded run must leave behind. The clips are a minimum, since others may be heard
    // as well, while the presets must match exactly in number and order.
    struct Case
    {
        const char* file;
        std::vector<std::string> heard;
        std::vector<HapticPreset> presets;
        bool fallTap; // the 0.75 / 0.2 tap of a fall
    };
    // The win must sound the checkpoint and give one medium impact with no fall tap. The loss must
    // give one warning and the tap; its empty clip list demands nothing of the sound.
    const Case cases[] = {
        {"Lv1-win", {"Audio/Checkpoint"}, {HapticPreset::MediumImpact}, false},
        {"Lv1-lose", {}, {HapticPreset::Warning}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        LevelRun run;
        engine::Replay replay;
        std::string error;
        const auto path = testing_support::ContentRoot() / "replays" / (std::string(c.file) + ".replay");
        ASSERT_TRUE(engine::LoadReplayFile(path, replay, error)) << error;
        // Seeded before the scene loads, so random draws made during loading already follow the
        // recording.
        run.w.random.Seed(replay.seed);
        // A replay that names no scene starts in the project's first one.
        ASSERT_TRUE(
            run.w.LoadSceneNow(replay.scene.empty() ? run.w.content().project().firstScene : replay.scene));
        engine::ReplayPlayer player(replay);
        // Frames are fed as 1 up to lastFrame: with lastFrame 3 the loop feeds 1, 2 and 3. Feeding
        // comes before Step so the step sees the input of its own frame.
        for (int64_t f = 0; f < player.lastFrame(); ++f)
        {
            player.Feed(run.w, f + 1);
            run.w.Step(replay.frameTime);
        }
        const auto heard = run.Heard();
        for (const auto& clip : c.heard)
            EXPECT_TRUE(heard.contains(clip)) << clip;
        std::vector<HapticPreset> presets;
        bool fallTap = false;
        for (const auto& e : run.haptics->events())
        {
            if (e.kind == HapticEvent::Kind::Preset) presets.push_back(e.preset);
            // The exact float comparison expects the two literals to reach the device unchanged;
            // scaling them on the way would make this miss. Once a tap is found, the flag stays
            // set for the rest of the events.
            fallTap |= e.kind == HapticEvent::Kind::Transient && e.intensity == 0.75f && e.sharpness == 0.2f;
        }
        EXPECT_EQ(presets, c.presets);
        EXPECT_EQ(fallTap, c.fallTap);
    }
}

TEST(AudioInLevel, LevelFlowFindsThePlayersAndStartsTheFirstStagesMusic)
{
    LevelRun run;
    ASSERT_TRUE(run.w.LoadSceneNow("Level"));
    // The level flow gets a few frames to run before its links to the players are read.
    run.g.Frames(3);
    auto* gm = run.w.FindObjectOfType<game::GameManager>();
    ASSERT_NE(gm, nullptr);
    auto* noise = run.w.FindObjectOfType<game::MakeNoiseZefa>();
    auto* music = run.w.FindObjectOfType<game::GiveMeTheMusic>();
    ASSERT_TRUE(noise && music);
    // The manager's links are held as interfaces, so each found component is cast to that
    // interface before the addresses are compared.
    EXPECT_EQ(gm->_makeNoise.Get(), static_cast<game::ISoundEffects*>(noise));
    EXPECT_EQ(gm->_slideNoise.Get(),
              static_cast<game::ISlideSounds*>(run.w.FindObjectOfType<game::SlideNoise>()));
    EXPECT_EQ(gm->_PlayerVoice.Get(),
              static_cast<game::IPlayerVoice*>(run.w.FindObjectOfType<game::PlayerVoice>()));
    EXPECT_EQ(gm->_giveMeTheMusic.Get(), static_cast<game::IMusicPlayer*>(music));
    auto* root = run.w.FindObjectOfType<game::ZefaPrefab>();
    ASSERT_TRUE(root && root->vibrationController);
    EXPECT_EQ(gm->Haptics(), static_cast<game::IHaptics*>(root->vibrationController.Get()));
    EXPECT_TRUE(music->musicEnd); // set by the scene start
    EXPECT_FALSE(music->audioSource->isPlaying());

    // Level 1's first stage has music number 1; a second start changes nothing.
    gm->StartMusic();
    gm->StartMusic();
    run.g.Frames(2);
    ASSERT_TRUE(music->audioSource->isPlaying());
    EXPECT_EQ(music->audioSource->clip->name, "Audio/MusicStage1");
    EXPECT_EQ(run.Heard().count("Audio/MusicStage1"), 1u);
    // Read before EndMusic, as the baseline for the fade. Comparing against it keeps the check
    // independent of the volume in the music table: a start at 0.5 has to drop below 0.4 within
    // the 60 frames.
    const float volume = music->audioSource->volume;
    EXPECT_GT(volume, 0.0f);
    music->EndMusic();
    run.g.Frames(60);
    EXPECT_LT(music->audioSource->volume, volume * 0.8f);
}

// Every clip is synthesized while the scene loads, so no frame of play pays for it.
TEST(AudioInLevel, ShippedTablesCoverEveryNumberTheGamePlaysAlreadySynthesized)
{
    LevelRun run;
    ASSERT_TRUE(run.w.LoadSceneNow("Level"));
    auto* noise = run.w.FindObjectOfType<game::MakeNoiseZefa>();
    auto* slide = run.w.FindObjectOfType<game::SlideNoise>();
    auto* voice = run.w.FindObjectOfType<game::PlayerVoice>();
    auto* music = run.w.FindObjectOfType<game::GiveMeTheMusic>();
    ASSERT_TRUE(noise && slide && voice && music);
    // Tells whether a table can play a number. One null, unrendered or sample-less clip under that
    // number fails it at once, and a number without an entry stays false.
    auto covered = [](const std::vector<game::AudioClipsZefa>& table, int id)
    {
        bool any = false;
        for (const auto& e : table)
        {
            if (e.id != id) continue;
            any = !e.clip.empty();
            for (const auto& clip : e.clip)
                if (!clip || !clip->isRendered() || clip->Samples().empty()) return false;
        }
        return any;
    };
    for (int id : {3, 4, 11, 18, 26, 35, 43, 45, 50, 53, 65, 67, 101, 102, 104, 110, 111})
        EXPECT_TRUE(covered(noise->AudioList, id)) << "effect " << id;
    EXPECT_TRUE(covered(slide->AudioList, 1));
    for (int id : {0, 1, 2, 3})
        EXPECT_TRUE(covered(voice->AudioList, id)) << "voice line " << id;
    // Music is looked up by position, not by searching for an id, so number 3 needs at least four
    // elements. The size is asserted first because indexing past the end would be undefined.
    for (int type : {1, 2, 3})
    {
        ASSERT_LT(static_cast<std::size_t>(type), music->stageMusics.size());
        const auto& clip = music->stageMusics[static_cast<std::size_t>(type)].music.clip;
        ASSERT_TRUE(clip) << "music " << type;
        EXPECT_TRUE(clip->isRendered()) << "music " << type;
        EXPECT_GE(clip->length(), 20.0f);
    }
}

// What a player hears of level 1 won, with effects off so only the music is left: a tune that is
// not silent and keeps changing (loudness from beat to beat, notes starting, pitches moving).
TEST(AudioInLevel, TheMixedMusicOfALevelIsATuneThatMoves)
{
    using namespace sound_measures;
    // The backend, the sample count per frame and the measures below must agree on this rate;
    // otherwise times and pitches would come out scaled.
    constexpr int kRate = 22050;
    LevelRun run;
    // Both the member and the world's service are replaced. With only one changed, Heard and Mix
    // would read a recorder the world doesn't play into.
    run.sound = std::make_shared<engine::RecordingAudioBackend>(kRate, 1);
    run.w.services.audio = run.sound;
    engine::Replay replay;
    std::string error;
    ASSERT_TRUE(
        engine::LoadReplayFile(testing_support::ContentRoot() / "replays" / "Lv1-win.replay", replay, error))
        << error;
    run.w.random.Seed(replay.seed);
    ASSERT_TRUE(
        run.w.LoadSceneNow(replay.scene.empty() ? run.w.content().project().firstScene : replay.scene));
    engine::ReplayPlayer player(replay);
    std::vector<float> heard;
    // Carries the fraction of a sample left over from each frame. At 60 frames a second a frame is
    // worth about 367.5 samples, so the loop mixes 367, keeps 0.5 and mixes 368 next. Dropping the
    // fraction would make the audio slowly fall behind the game.
    double owed = 0.0;
    std::size_t musicStart = 0;
    for (int64_t f = 0; f < player.lastFrame(); ++f)
    {
        player.Feed(run.w, f + 1);
        run.w.Step(replay.frameTime);
        // Repeated after each step because the root and its settings record may not exist on the
        // first ones. Only effects are switched off; the music setting is left alone.
        if (auto* root = run.w.FindObjectOfType<game::ZefaPrefab>(); root && root->gameData)
            root->gameData->soundOn = false;
        // Taken before this frame's samples are appended, so the music's first samples are kept.
        // Zero doubles as "not found yet", which is why the assert after the loop wants a value
        // above it.
        if (!musicStart && run.Heard().count("Audio/MusicStage1")) musicStart = heard.size();
        owed += replay.frameTime * kRate;
        const auto frames = static_cast<std::size_t>(owed);
        owed -= double(frames);
        const std::vector<float> mixed = run.sound->Mix(frames);
        heard.insert(heard.end(), mixed.begin(), mixed.end());
    }
    ASSERT_GT(musicStart, 0u) << "the music never started";
    const std::vector<float> music(heard.begin() + long(musicStart), heard.end());
    const float seconds = float(music.size()) / kRate;
    // Eight seconds give the pitch loop at least 16 windows, enough for the counts below to mean
    // something.
    ASSERT_GT(seconds, 8.0f);

    EXPECT_GT(Rms(music), 0.03f);
    EXPECT_LE(Peak(music), 1.0f);
    EXPECT_GT(Variation(RmsPerWindow(music, kRate, 0.25)), 0.1f);
    // Asks for more than one note start per second on average: 10.9 seconds of music need at least
    // 11.
    EXPECT_GT(Onsets(music, kRate, 0.02), int(seconds));
    // A drone keeps one strongest pitch; a tune moves between many.
    std::set<int> semitones;
    // Looks at 0.2 seconds out of each half second, keeping the window inside the music. The
    // strongest pitch becomes a whole number of semitones from 440 Hz, so 440 gives 0, 880 gives
    // 12 and small drift still lands on the same note. Windows without a positive pitch are
    // skipped, as they have no logarithm to use.
    for (double t = 0.0; t + 0.2 <= seconds; t += 0.5)
        if (const float f = Dominant(Window(music, kRate, t, t + 0.2), kRate, 2500.0); f > 0.0f)
            semitones.insert(int(std::lround(12.0 * std::log2(f / 440.0))));
    EXPECT_GE(semitones.size(), 6u);
}
