// Audio clips: synthesis lengths and levels, the WAV reader's bounds checks, and clips loaded from content.
#include "engine/audio/AudioClip.h"
#include "engine/Content.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/audio/Wav.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace
{
namespace fs = std::filesystem;
using namespace engine;

// Builds audio clips from descriptors, WAV bytes and content files, and checks the samples,
// lengths and error texts that come out. Peak() and Tone() serve the synthesis tests, where a
// descriptor is filled in before Samples() is read. Wav() assembles a file byte by byte, so the
// reader tests can damage known offsets. The content fixture writes descriptors and sound files
// into a temporary folder, then lets a World load them by name. Failures are expected as an empty
// result with a reason, and the tests match a fragment of that reason.
float Peak(const std::vector<float>& s)
{
    float peak = 0.0f;
    for (float v : s)
        peak = std::max(peak, std::fabs(v));
    return peak;
}

// Makes a clip with a single layer at 441 Hz, which at the default rate gives 22050 / 441 = 50
// samples per cycle, enough for a sine to come within a fraction of a percent of its true peak. An
// end frequency of 0 means the pitch does not sweep.
std::shared_ptr<AudioClip> Tone(Waveform w, float volume, float duration = 0.25f, int rate = 22050)
{
    auto clip = std::make_shared<AudioClip>();
    clip->layers = {{w, 441.0f, 0.0f, volume}};
    clip->duration = duration;
    clip->sampleRate = rate;
    return clip;
}

TEST(AudioClipSynthesis, LengthSampleCountAndPeakPerWaveform)
{
    struct Case
    {
        Waveform waveform;
        float volume;
    };
    for (const Case c :
         {Case{Waveform::Sine, 0.5f}, Case{Waveform::Square, 0.25f}, Case{Waveform::Triangle, 0.8f},
          Case{Waveform::Saw, 0.6f}, Case{Waveform::Noise, 0.4f}})
    {
        SCOPED_TRACE(int(c.waveform));
        const auto clip = Tone(c.waveform, c.volume);
        // 0.25 * 22050 is 5512.5, so this count also pins the rounding: truncation would give
        // 5512.
        ASSERT_EQ(clip->Samples().size(), 5513u); // 0.25 s at 22050 Hz, rounded
        EXPECT_EQ(clip->rate(), 22050);
        EXPECT_NEAR(clip->length(), 0.25f, 1e-4f);
        // The 2% margin is relative to the volume, so quiet waveforms are held to the same
        // standard as loud ones.
        EXPECT_NEAR(Peak(clip->Samples()), c.volume, c.volume * 0.02f);
        EXPECT_TRUE(clip->error().empty());
    }
}

TEST(AudioClipSynthesis, EnvelopeShapesTheLevelAndLayersSumWithClipping)
{
    auto clip = Tone(Waveform::Square, 1.0f, 1.0f, 8000);
    // Attack, decay, sustain and release, in that order. The release takes the last 0.2 s of the 1
    // s clip, from 0.8 to 1.0.
    clip->envelope = {0.1f, 0.1f, 0.5f, 0.2f};
    const auto& s = clip->Samples();
    // A square wave at full volume has magnitude 1 at both signs, so the absolute sample reads the
    // envelope directly. At 8000 Hz, t = 0.05 is sample 400.
    auto at = [&](float t) { return std::fabs(s[static_cast<std::size_t>(t * 8000)]); };
    EXPECT_NEAR(at(0.05f), 0.5f, 0.02f);   // half-way up the attack
    EXPECT_NEAR(at(0.5f), 0.5f, 0.02f);    // sustain
    EXPECT_NEAR(at(0.9f), 0.25f, 0.02f);   // half-way down the release
    EXPECT_LT(std::fabs(s.back()), 0.01f); // the release ends at the clip's end

    auto loud = Tone(Waveform::Square, 1.0f, 0.1f, 8000);
    // Two identical layers at full volume add up to 2.0, which has to be clipped to 1.0.
    loud->layers.push_back(loud->layers[0]);
    EXPECT_FLOAT_EQ(Peak(loud->Samples()), 1.0f);
}

TEST(AudioClipSynthesis, NoiseAndSweepsAreDeterministic)
{
    auto a = Tone(Waveform::Noise, 1.0f);
    auto b = Tone(Waveform::Noise, 1.0f);
    // Both clips are changed alike, so their descriptors stay equal and the samples must match
    // exactly, value for value. Noise that drew on a varying seed would fail here.
    a->layers[0].frequency = b->layers[0].frequency = 0.0f;
    EXPECT_EQ(a->Samples(), b->Samples());

    // A downward sweep from 2000 Hz to 100 Hz crosses zero far more often early than late.
    auto sweep = Tone(Waveform::Sine, 1.0f, 1.0f, 8000);
    sweep->layers[0].frequency = 2000.0f;
    sweep->layers[0].frequencyEnd = 100.0f;
    const auto& s = sweep->Samples();
    // Counts sign changes in the half-open range [from, to). It begins at from + 1 because each
    // sample is compared with the one before it, and zero counts as positive.
    auto crossings = [&](std::size_t from, std::size_t to)
    {
        int n = 0;
        for (std::size_t i = from + 1; i < to; ++i)
            n += (s[i - 1] < 0) != (s[i] < 0);
        return n;
    };
    // Each window is 0.1 s. A steady 2000 Hz would cross 400 times in it and a steady 100 Hz 20
    // times, so a factor of 5 leaves room for the pitch moving within the windows.
    EXPECT_GT(crossings(0, 800), 5 * crossings(7200, 8000));
}

TEST(AudioClipSynthesis, BadDescriptorsGiveEmptySamplesAndAReason)
{
    struct Case
    {
        const char* what;
        // A plain function pointer is enough, since the lambdas below capture nothing.
        void (*change)(AudioClip&);
    };
    // Each change is applied to a fresh tone that is otherwise valid, so the failure comes from
    // that change. 20000 Hz is too high because half of the 22050 Hz rate is 11025 Hz.
    const Case cases[] = {
        {"no layers", [](AudioClip& c) { c.layers.clear(); }},
        {"file and layers", [](AudioClip& c) { c.file = "a.wav"; }},
        {"huge duration", [](AudioClip& c) { c.duration = 1e9f; }},
        {"NaN duration", [](AudioClip& c) { c.duration = std::nanf(""); }},
        {"rate too low", [](AudioClip& c) { c.sampleRate = 10; }},
        {"frequency above Nyquist", [](AudioClip& c) { c.layers[0].frequency = 20000.0f; }},
        {"negative sustain", [](AudioClip& c) { c.envelope.sustain = -1.0f; }},
        {"file never resolved",
         [](AudioClip& c)
         {
             // The layers have to go first: a clip with both a file and layers is refused for that
             // reason, which is a separate case above.
             c.layers.clear();
             c.file = "a.wav";
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto clip = Tone(Waveform::Sine, 1.0f);
        c.change(*clip);
        EXPECT_TRUE(clip->Samples().empty());
        EXPECT_FALSE(clip->error().empty());
        // A clip that failed has no length either, whatever duration its descriptor asks for.
        EXPECT_EQ(clip->length(), 0.0f);
    }
}

// --- WAV -------------------------------------------------------------------------------------------

std::vector<uint8_t> Wav(uint16_t channels, uint16_t bits, std::vector<uint8_t> data, uint32_t rate = 8000)
{
    // The fixed layout matters to the tests that patch bytes: the fmt size is at 16, format at 20,
    // channels at 22, rate at 24, bits at 34, and the data chunk's tag at 50.
    std::vector<uint8_t> out;
    auto u32 = [&](uint32_t v)
    {
        // WAV numbers are little-endian, so the lowest byte goes out first.
        for (int i = 0; i < 4; ++i)
            out.push_back(uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v)
    {
        out.push_back(uint8_t(v));
        out.push_back(uint8_t(v >> 8));
    };
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    tag("RIFF");
    // The RIFF size counts everything after itself: 4 for WAVE, 8 + 16 for fmt, 8 + 5 + 1 for LIST
    // with its pad, and 8 plus the samples for data. With 4 data bytes that is 54, in a file of
    // 62.
    u32(uint32_t(4 + 8 + 16 + 8 + 5 + 1 + 8 + data.size()));
    tag("WAVE");
    tag("fmt ");
    u32(16);
    // Format 1 is uncompressed PCM.
    u16(1);
    u16(channels);
    u32(rate);
    // Bytes per second, followed by bytes per frame. For 8000 Hz, stereo and 16 bits these are
    // 32000 and 4.
    u32(rate * channels * bits / 8);
    u16(uint16_t(channels * bits / 8));
    u16(bits);
    tag("LIST"); // an odd-sized chunk we skip, with its pad byte
    // The size says 5 although 6 bytes follow, because the pad byte is not counted. A reader that
    // ignored the pad would look for the data tag one byte too early.
    u32(5);
    out.insert(out.end(), {'h', 'e', 'l', 'l', 'o', 0});
    tag("data");
    u32(uint32_t(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

TEST(WavReader, DecodesEightAndSixteenBitMonoAndStereo)
{
    WavData w;
    std::string error;
    // Eight-bit WAV samples are unsigned with silence at 128, so 255 becomes 127/128 and 0 becomes
    // -1.
    ASSERT_TRUE(ParseWav(Wav(1, 8, {128, 255, 0}), w, error)) << error;
    EXPECT_EQ(w.sampleRate, 8000);
    ASSERT_EQ(w.mono.size(), 3u);
    EXPECT_FLOAT_EQ(w.mono[0], 0.0f);
    EXPECT_NEAR(w.mono[1], 127.0f / 128.0f, 1e-6f);
    EXPECT_FLOAT_EQ(w.mono[2], -1.0f);

    // Stereo 16-bit: left 0x4000 (0.5) and right 0 average to 0.25.
    ASSERT_TRUE(ParseWav(Wav(2, 16, {0x00, 0x40, 0x00, 0x00, 0x00, 0x80, 0x00, 0x80}), w, error)) << error;
    EXPECT_EQ(w.channels, 2);
    // Eight bytes make two frames of 4 bytes each. The same WavData held three samples from the
    // previous parse, so the count also shows that old samples are replaced.
    ASSERT_EQ(w.mono.size(), 2u);
    EXPECT_FLOAT_EQ(w.mono[0], 0.25f);
    // Both channels hold 0x8000, the lowest signed value, so their average is exactly -1.
    EXPECT_FLOAT_EQ(w.mono[1], -1.0f);

    const std::vector<float> ramp{0.0f, 0.5f, -0.5f, 0.25f};
    // A 16-bit step is about 0.00003, so a round trip through the encoder stays well inside the
    // tolerance of 0.0001.
    ASSERT_TRUE(ParseWav(EncodeWav16(ramp, 11025), w, error)) << error;
    for (std::size_t i = 0; i < ramp.size(); ++i)
        EXPECT_NEAR(w.mono[i], ramp[i], 1e-4f);
}

TEST(WavReader, RefusesMalformedFilesWithAReason)
{
    const std::vector<uint8_t> good = Wav(1, 16, {1, 0, 2, 0});
    // Overwrites bytes in a copy of the good file without changing its length, so the offset plus
    // the patch must fit inside it.
    auto with = [&](std::size_t at, std::vector<uint8_t> bytes)
    {
        std::vector<uint8_t> b = good;
        std::copy(bytes.begin(), bytes.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
        return b;
    };
    // The data size field sits just before the 4 sample bytes: 62 - 4 - 4 = 54.
    const std::size_t dataSize = good.size() - 4 - 4;
    // A consistent header that ends right after the fmt chunk.
    std::vector<uint8_t> noData(good.begin(), good.begin() + 36);
    // The 36 bytes left are the 12-byte RIFF header and the 24-byte fmt chunk, so the RIFF size
    // becomes 36 - 8 = 28. With the old value the file would look truncated and never reach the
    // check for missing data.
    noData[4] = 28;
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    // Each input departs from a good file in one respect, so the reason text identifies the check
    // that caught it. The odd frame case has 3 data bytes where a mono 16-bit frame takes 2.
    const Case cases[] = {
        {"empty", {}, "too short"},
        {"garbage", std::vector<uint8_t>(64, 0x5a), "not a RIFF"},
        {"truncated", std::vector<uint8_t>(good.begin(), good.end() - 3), "truncated"},
        {"huge data size", with(dataSize, {0xff, 0xff, 0xff, 0x7f}), "declares"},
        {"huge fmt size", with(16, {0xff, 0xff, 0xff, 0xff}), "declares"},
        {"compressed", with(20, {2, 0}), "not plain PCM"},
        {"six channels", with(22, {6, 0}), "channels"},
        {"24-bit", with(34, {24, 0}), "bits"},
        {"zero rate", with(24, {0, 0, 0, 0}), "sample rate"},
        {"odd frame", Wav(1, 16, {1, 0, 2}), "inside a sample frame"},
        {"no data", noData, "no data"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        WavData w;
        std::string error;
        EXPECT_FALSE(ParseWav(c.bytes, w, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // A refused file must not leave partly decoded samples behind.
        EXPECT_TRUE(w.mono.empty());
    }
}

// --- Clips from content -------------------------------------------------------------------------

class AudioClipContent : public testing::Test
{
  protected:
    void SetUp() override
    {
        RegisterEngineTypes();
        // mkdtemp replaces the X characters in place, so the path is kept in a writable string,
        // and root is taken from it after the call.
        std::string pattern = (fs::path(testing::TempDir()) / "audio-content-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        // Descriptors live under assets/Audio, while the sound files they refer to live under
        // audio.
        fs::create_directories(root / "assets/Audio");
        fs::create_directories(root / "audio/sfx");
    }
    void TearDown() override { fs::remove_all(root); }
    void Write(const fs::path& rel, const std::string& text)
    {
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // World reads it.
        std::ofstream(root / rel, std::ios::binary) << text;
    }
    void WriteBytes(const fs::path& rel, const std::vector<uint8_t>& bytes)
    {
        std::ofstream(root / rel, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    fs::path root;
};

TEST_F(AudioClipContent, LoadsSynthesizedAndWavClipsByName)
{
    Write("assets/Audio/Coin.json", R"({"type": "AudioClip", "fields": {
        "layers": [{"waveform": "Square", "frequency": 880, "frequencyEnd": 1760, "volume": 0.5}],
        "envelope": {"attack": 0.01, "decay": 0.05, "sustain": 0.6, "release": 0.1},
        "duration": 0.3, "sampleRate": 22050}})");
    // 4410 samples at 44100 Hz last 0.1 s, the length expected below. The descriptor gives the
    // file's path relative to the audio folder.
    WriteBytes("audio/sfx/pop.wav", EncodeWav16(std::vector<float>(4410, 0.5f), 44100));
    Write("assets/Audio/Pop.json", R"({"type": "AudioClip", "fields": {"file": "sfx/pop.wav"}})");

    World world({root, 1});
    ContentError error;
    auto coin = world.content().LoadAsset<AudioClip>("Audio/Coin", &error);
    ASSERT_TRUE(coin) << error.ToString();
    // The clip takes its name from the path it was loaded by; the JSON does not set one.
    EXPECT_EQ(coin->name, "Audio/Coin");
    EXPECT_EQ(coin->layers[0].waveform, Waveform::Square);
    EXPECT_NEAR(coin->length(), 0.3f, 1e-4f);

    auto pop = world.content().LoadAsset<AudioClip>("Audio/Pop", &error);
    ASSERT_TRUE(pop) << error.ToString();
    EXPECT_NEAR(pop->length(), 0.1f, 1e-4f);
    EXPECT_NEAR(Peak(pop->Samples()), 0.5f, 1e-3f);
}

TEST_F(AudioClipContent, RefusesFilesOutsideTheAudioFolderAndBrokenDescriptors)
{
    // The target is a valid WAV, so the refusals that involve it are about where it lies and not
    // about its contents.
    WriteBytes("secret.wav", EncodeWav16({0.1f}, 8000));
    // The link's own path looks fine; only following it shows that the file is outside the audio
    // folder.
    fs::create_symlink(root / "secret.wav", root / "audio/link.wav");
    struct Case
    {
        const char* fields;
        const char* reason;
    };
    // Each reason is a fragment of the expected message. sfx/readme.txt is never created, yet its
    // extension has to be the complaint, not its absence. Steps in a pattern are counted from 1,
    // so "Q4" in "C4 Q4" is step 2.
    const Case cases[] = {
        {R"({"file": "../secret.wav"})", "plain relative path"},
        {R"({"file": "/etc/passwd"})", "plain relative path"},
        {R"({"file": "link.wav"})", "leaves content/audio/"},
        {R"({"file": "sfx/missing.wav"})", "no such audio file"},
        {R"({"file": "sfx/readme.txt"})", "not a .wav"},
        {R"({"layers": [], "duration": 1})", "needs a file, layers, notes or a song"},
        {R"({"layers": [{"frequency": 100}], "duration": 0})", "duration"},
        {R"({"layers": [{"frequency": 100}], "instruments": [{"name": "a"}], "notes": [{"instrument": "a"}]})",
         "not several"},
        {R"({"instruments": [{"name": "a"}], "notes": [{"instrument": "b"}]})", "unknown instrument \"b\""},
        {R"({"instruments": [{"name": "a"}], "notes": [{"instrument": "a", "note": "H4"}]})",
         "\"H4\" is not a note"},
        {R"({"instruments": [{"name": "a"}, {"name": "a"}], "notes": [{"instrument": "a"}]})", "named twice"},
        {R"({"instruments": [{"name": "a", "resonance": 2}], "notes": [{"instrument": "a"}]})", "resonance"},
        {R"({"instruments": [{"name": "a"}], "song": {"patterns": [{"name": "p", "instrument": "a", "steps": "C4 Q4"}],
             "sections": [{"name": "s", "patterns": ["p"]}], "arrangement": ["s"]}})",
         "pattern \"p\" step 2: \"Q4\""},
        {R"({"instruments": [{"name": "a"}], "song": {"patterns": [{"name": "p", "instrument": "a", "steps": ". -"}],
             "sections": [{"name": "s", "patterns": ["p"]}], "arrangement": ["s"]}})",
         "holds nothing"},
        {R"({"instruments": [{"name": "a"}], "song": {"patterns": [{"name": "p", "instrument": "a", "steps": "x"}],
             "sections": [{"name": "s", "patterns": ["p"]}], "arrangement": ["t"]}})",
         "unknown section \"t\""},
        {R"({"instruments": [{"name": "a"}], "song": {"key": "H major", "sections": [{"name": "s"}], "arrangement": ["s"]}})",
         "is not a key"},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fields);
        // A new name for each case keeps the descriptors apart, and it also shows up in the
        // expected error path.
        const std::string name = "Bad" + std::to_string(n++);
        Write("assets/Audio/" + name + ".json",
              std::string(R"({"type": "AudioClip", "fields": )") + c.fields + "}");
        World world({root, 1});
        ContentError error;
        EXPECT_FALSE(world.content().LoadAsset<AudioClip>("Audio/" + name, &error));
        EXPECT_NE(error.message.find(c.reason), std::string::npos) << error.ToString();
        // The reported path is relative to the content root, without the temporary folder.
        EXPECT_EQ(error.file, "assets/Audio/" + name + ".json");
    }
}

TEST_F(AudioClipContent, AMalformedWavFailsWhenPlayedNotWhenLoaded)
{
    Write("audio/sfx/bad.wav", "RIFF\x10\x00\x00\x00WAVEjunkjunk");
    Write("assets/Audio/Bad.json", R"({"type": "AudioClip", "fields": {"file": "sfx/bad.wav"}})");
    World world({root, 1});
    auto clip = world.content().LoadAsset<AudioClip>("Audio/Bad");
    // Loading resolves the file but does not decode it, so a bad WAV surfaces when the samples are
    // requested.
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->Samples().empty());
    // The error names both the asset and the sound file, since either may be the one to correct.
    EXPECT_NE(clip->error().find("Audio/Bad"), std::string::npos) << clip->error();
    EXPECT_NE(clip->error().find("bad.wav"), std::string::npos) << clip->error();
}
} // namespace
