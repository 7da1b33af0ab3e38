// Playback through the audio system: clip ends, loops, pitch, one-shots, the listener and backend events.
#include "engine/audio/AudioSource.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace
{
using namespace engine;
using Kind = AudioEvent::Kind;

// Plays clips through AudioSource components and through a bare AudioMixer, and checks timing,
// mixed levels and the events a backend receives. The fixture puts a RecordingAudioBackend into
// the world's services, so a test can compare its event list or pull samples from it with Mix().
// World.Step() drives when sources end and when changed settings are sent, while the mixer tests
// call Mix() with no world at all. Most levels come from constant clips made by Level(), so the
// sums can be worked out by hand. Clips and output share this rate unless a test is about
// conversion.
constexpr int kRate = 8000;

// A square wave at 0 Hz is a constant level: mixes of such clips have exact expected values.
std::shared_ptr<AudioClip> Level(const char* name, float level, float seconds)
{
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->layers = {{Waveform::Square, 0.0f, 0.0f, level}};
    clip->duration = seconds;
    clip->sampleRate = kRate;
    return clip;
}

class AudioSourceTest : public testing::Test
{
  protected:
    AudioSourceTest() : world({"", 1})
    {
        RegisterEngineTypes();
        // The backend is installed before any source exists, so their events all reach the
        // recorder.
        world.services.audio = backend;
    }
    AudioSource* MakeSource(std::shared_ptr<AudioClip> clip)
    {
        GameObject* go = world.CreateGameObject("Speaker");
        // The object is inactive while the component is added and filled in, because playOnAwake
        // takes effect on enable and would otherwise act before it could be switched off.
        go->SetActive(false);
        auto* source = go->AddComponent<AudioSource>();
        source->clip = std::move(clip);
        source->playOnAwake = false;
        go->SetActive(true);
        return source;
    }
    void StepSeconds(double seconds)
    {
        // Rounding keeps the frame count right when the product lands just below a whole number:
        // 0.95 s is 57 frames.
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 60)); i < n; ++i)
            world.Step(1.0f / 60.0f);
    }
    std::vector<Kind> Kinds() const
    {
        std::vector<Kind> kinds;
        for (const auto& e : backend->events())
            kinds.push_back(e.kind);
        return kinds;
    }

    // Declared before world, so it is built first and destroyed last, and it is still there while
    // the world shuts down.
    std::shared_ptr<RecordingAudioBackend> backend = std::make_shared<RecordingAudioBackend>(kRate, 1);
    World world;
};

TEST_F(AudioSourceTest, PlaybackEndsAfterLengthOverPitchUnlessLooping)
{
    struct Case
    {
        float pitch;
        bool loop;
        float timeScale;
        double stillPlayingAt; // seconds
        double endedAt;        // 0: never
    };
    // A 1 s clip should end after 1 / pitch seconds, and each case looks 0.05 s to either side of
    // that, three frames at 60 per second.
    const Case cases[] = {
        {1.0f, false, 1.0f, 0.95, 1.05},
        {0.5f, false, 1.0f, 1.95, 2.05}, // half speed: twice as long
        {2.0f, false, 1.0f, 0.45, 0.55},
        {1.0f, false, 0.0f, 0.95, 1.05}, // unscaled time: a paused game does not hold sounds
        {1.0f, true, 1.0f, 3.5, 0.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "pitch " << c.pitch << " loop " << c.loop << " scale " << c.timeScale);
        world.time.timeScale = c.timeScale;
        AudioSource* source = MakeSource(Level("Tone", 0.5f, 1.0f));
        source->pitch = c.pitch;
        source->loop = c.loop;
        // The world is shared by all cases, so its clock does not start at zero and elapsed time
        // is taken from here.
        const double start = world.time.unscaledTime;
        source->Play();
        StepSeconds(c.stillPlayingAt);
        EXPECT_TRUE(source->isPlaying());
        if (c.endedAt > 0)
        {
            // Steps just the remainder: for pitch 2 that is 0.55 - 0.45 = 0.1 s, or 6 frames.
            StepSeconds(c.endedAt - (world.time.unscaledTime - start));
            EXPECT_FALSE(source->isPlaying());
            EXPECT_EQ(source->time(), 0.0f);
        }
        else
            EXPECT_NEAR(source->time(), std::fmod(c.stillPlayingAt * c.pitch, 1.0), 0.02);
        // Removes the source so that the looping case, or a failed one, cannot carry over.
        world.DestroyImmediate(source->gameObject());
    }
}

TEST_F(AudioSourceTest, BackendSeesPlaysChangesAndStopsInOrder)
{
    AudioSource* source = MakeSource(Level("Music", 0.5f, 1.0f));
    source->volume = 0.5f;
    source->Play();
    source->PlayOneShot(Level("Coin", 0.5f, 0.2f), 0.5f);
    world.Step(1.0f / 60.0f);
    // The music moves to 0.8 and the coin to 0.8 * 0.5 = 0.4. The steps before and after send no
    // update, as nothing has changed by then.
    source->volume = 0.8f; // sent once, at the end of the frame, to both voices
    world.Step(1.0f / 60.0f);
    world.Step(1.0f / 60.0f);
    source->Pause();
    source->UnPause();
    source->Stop();

    // Pause, resume and stop act on the source's own voice and its one-shot alike, hence the
    // pairs. The three frames take 0.05 s, so the 0.2 s coin has not ended by itself.
    EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Play, Kind::OneShot, Kind::Update, Kind::Update, Kind::Pause,
                                          Kind::Pause, Kind::Resume, Kind::Resume, Kind::Stop, Kind::Stop}));
    const auto& e = backend->events();
    EXPECT_EQ(e[0].clip, "Music");
    EXPECT_FLOAT_EQ(e[0].volume, 0.5f);
    EXPECT_EQ(e[1].clip, "Coin");
    EXPECT_FLOAT_EQ(e[1].volume, 0.25f);
    EXPECT_FLOAT_EQ(e[3].volume, 0.4f);
    EXPECT_EQ(e[8].clip, "Music");
    EXPECT_EQ(e[9].clip, "Coin");
    EXPECT_EQ(e[0].source, source->InstanceId());
    // Both events carry the same source, so the voice number is what tells the two sounds apart.
    EXPECT_NE(e[0].voice, e[1].voice);
    EXPECT_FALSE(source->isPlaying());

    // Deactivating or destroying a playing source stops it.
    backend->ClearEvents();
    source->Play();
    source->gameObject()->SetActive(false);
    source->gameObject()->SetActive(true);
    world.Destroy(source->gameObject());
    world.Step(1.0f / 60.0f);
    // The single Stop comes from deactivating. Reactivating plays nothing because playOnAwake is
    // off, and destroying a source that is already silent adds no event.
    EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Play, Kind::Stop}));
}

TEST_F(AudioSourceTest, OneShotsOverlapAndEndOnTheirOwn)
{
    // One-shots bring their own clip, so the source needs none.
    AudioSource* source = MakeSource(nullptr);
    source->volume = 0.5f;
    source->PlayOneShot(Level("Short", 0.25f, 0.25f));
    source->PlayOneShot(Level("Long", 0.5f, 0.5f), 2.0f); // scaled volume still caps at 1
    EXPECT_TRUE(source->isPlaying());
    // The short clip gives 0.25 * 0.5 = 0.125 and the long one 0.5 * 1.0 = 0.5, together 0.625.
    for (float s : backend->Mix(100))
        ASSERT_FLOAT_EQ(s, 0.625f);

    // 0.35 s lies between the two lengths, so the short clip has ended and the long one keeps the
    // source playing. Another 0.2 s passes the long clip's end at 0.5.
    StepSeconds(0.35);
    ASSERT_EQ(Kinds(), (std::vector<Kind>{Kind::OneShot, Kind::OneShot, Kind::Stop}));
    EXPECT_EQ(backend->events()[2].clip, "Short");
    EXPECT_TRUE(source->isPlaying());
    StepSeconds(0.2);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(backend->events().back().clip, "Long");
}

TEST_F(AudioSourceTest, ListenerVolumeScalesTheMixAndPauseHoldsEverything)
{
    // The AudioListener functions are static and name no world, so this world has to be the
    // current one.
    world.MakeCurrent();
    AudioSource* source = MakeSource(Level("Hum", 0.8f, 1.0f));
    source->Play();
    source->PlayOneShot(Level("Hum2", 0.8f, 1.0f));
    for (float s : backend->Mix(50))
        ASSERT_FLOAT_EQ(s, 1.0f); // 1.6 clipped

    AudioListener::SetVolume(0.25f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.25f);
    // 1.6 * 0.25 = 0.4 shows that the listener volume applies before clipping; clipping first
    // would give 0.25.
    for (float s : backend->Mix(50))
        ASSERT_FLOAT_EQ(s, 0.4f);

    AudioListener::SetPause(true);
    for (float s : backend->Mix(50))
        ASSERT_FLOAT_EQ(s, 0.0f);
    // Twice the clip's length passes, so a source that kept counting during the pause would have
    // ended.
    StepSeconds(2.0);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    AudioListener::SetPause(false);
    // The voices resume at their old level, so the pause silenced them without dropping them.
    for (float s : backend->Mix(50))
        ASSERT_FLOAT_EQ(s, 0.4f);
    EXPECT_EQ(backend->events().back().kind, Kind::Listener);
}

TEST_F(AudioSourceTest, PlayOnEnableAndPlayRefusals)
{
    // Fields set before the object activates, as content does: playOnAwake plays on enable.
    GameObject* go = world.CreateGameObject("Jingle");
    go->SetActive(false);
    auto* source = go->AddComponent<AudioSource>();
    source->clip = Level("Jingle", 0.5f, 1.0f);
    go->SetActive(true);
    EXPECT_TRUE(source->isPlaying());

    source->SetEnabled(false);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(world.log.Contains("cannot play while disabled"));

    // A broken clip is reported once, however often it is played.
    source->SetEnabled(true);
    source->Stop();
    auto broken = Level("Broken", 0.5f, 1.0f);
    broken->layers.clear();
    source->clip = broken;
    // Clears the earlier complaint about playing while disabled, so the count below covers the
    // broken clip alone.
    world.log.Clear();
    source->Play();
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    ASSERT_EQ(world.log.Entries().size(), 1u);
    EXPECT_EQ(world.log.Entries()[0].level, LogLevel::Error);
    EXPECT_TRUE(world.log.Contains("Broken"));
}

TEST(AudioMixer, PitchAndRateConversionResample)
{
    auto tone = std::make_shared<AudioClip>();
    tone->layers = {{Waveform::Sine, 200.0f, 0.0f, 1.0f}};
    tone->duration = 2.0f;
    tone->sampleRate = kRate;
    struct Case
    {
        float pitch;
        int outputRate;
        // A 200 Hz sine crosses zero 400 times a second, so 200 times in half a second. Pitch
        // scales that count, while the output rate must leave it unchanged.
        int crossings; // in 0.5 s of output
    };
    for (const Case c :
         {Case{1.0f, kRate, 200}, Case{2.0f, kRate, 400}, Case{0.5f, kRate, 100}, Case{1.0f, 2 * kRate, 200}})
    {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " rate " << c.outputRate);
        AudioMixer mixer(c.outputRate, 2);
        VoiceParams p;
        p.pitch = c.pitch;
        mixer.Start(1, tone, p);
        // Half a second of interleaved stereo: outputRate / 2 frames of two samples. Mix() takes
        // its count in frames, hence the division below.
        std::vector<float> out(static_cast<std::size_t>(c.outputRate / 2) * 2);
        mixer.Mix(out.data(), out.size() / 2);
        int crossings = 0;
        // Steps over the left channel, starting from the second frame because each is compared
        // with the one before.
        for (std::size_t i = 2; i < out.size(); i += 2)
        {
            crossings += (out[i - 2] < 0) != (out[i] < 0);
            ASSERT_EQ(out[i], out[i + 1]); // mono copied to both channels
        }
        // The margin of 2 allows for crossings that fall right at the edges of the window.
        EXPECT_NEAR(crossings, c.crossings, 2);
    }
}

TEST(AudioMixer, NonLoopingVoicesEndAndLoopingOnesWrap)
{
    auto level = Level("Level", 0.5f, 0.125f); // 1000 samples
    AudioMixer mixer(kRate, 1);
    VoiceParams once;
    once.pitch = 0.5f;
    VoiceParams looped;
    looped.loop = true;
    mixer.Start(1, level, once);
    std::vector<float> out(2100);
    mixer.Mix(out.data(), out.size());
    // At half speed the 1000 samples fill 2000 output frames. The check stays a little short of
    // the end, and the 100 spare frames must be silent.
    EXPECT_FLOAT_EQ(out[1997], 0.5f);
    EXPECT_FLOAT_EQ(out[2000], 0.0f);
    EXPECT_EQ(mixer.activeVoices(), 0u);

    mixer.Start(2, level, looped);
    // Five blocks of 2100 frames run through the clip 10.5 times, with wraps falling inside
    // blocks, and no sample may dip at a seam.
    for (int block = 0; block < 5; ++block)
    {
        mixer.Mix(out.data(), out.size());
        for (float s : out)
            ASSERT_FLOAT_EQ(s, 0.5f);
    }
    EXPECT_EQ(mixer.activeVoices(), 1u);
    mixer.Stop(2);
    // One more frame is mixed before the count is read, so the mixer has had a chance to act on
    // the stop.
    mixer.Mix(out.data(), 1);
    EXPECT_EQ(mixer.activeVoices(), 0u);
}

TEST(AudioMixer, CommandsFromTheMainThreadWhileMixing)
{
    auto level = Level("Level", 0.1f, 0.01f);
    AudioMixer mixer(kRate, 2);
    std::atomic<bool> done{false};
    std::thread device(
        [&]
        {
            std::vector<float> out(512);
            // The flag is atomic because this thread reads it while the main thread writes it.
            while (!done)
                mixer.Mix(out.data(), 256);
        });
    // A clip lasts 80 frames and a block has 256, so voices also run out by themselves while
    // others are being started and stopped.
    for (uint64_t v = 1; v <= 2000; ++v)
    {
        mixer.Start(v, level, {});
        if (v % 3 == 0) mixer.Stop(v - 1);
    }
    mixer.StopAll();
    done = true;
    // The join has to come before the last Mix(), so that two threads never mix at the same time.
    // That final frame then follows StopAll() for certain.
    device.join();
    std::vector<float> out(2);
    mixer.Mix(out.data(), 1);
    EXPECT_EQ(mixer.activeVoices(), 0u);
}
} // namespace
