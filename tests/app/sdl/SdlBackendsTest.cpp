// The SDL sound backend mixes the game's voices at the listener volume, with or without a device, and
// the desktop vibration stand-in pulses for the length of a buzz.
#include "engine/audio/AudioClip.h"
#include "sdl/SdlAudioBackend.h"
#include "sdl/SdlHaptics.h"
#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace
{
std::shared_ptr<engine::AudioClip> SquareClip()
{
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "Test/Square";
    clip->layers = {{engine::Waveform::Square, 220.0f, 0.0f, 1.0f}};
    clip->duration = 0.5f;
    clip->Samples(); // rendered before it reaches the mixer
    return clip;
}

float Peak(sdlfront::SdlAudioBackend& audio, int frames)
{
    std::vector<float> buffer(static_cast<size_t>(frames) * 2, 9.0f);
    audio.Fill(reinterpret_cast<Uint8*>(buffer.data()), static_cast<int>(buffer.size() * sizeof(float)));
    float peak = 0.0f;
    for (float v : buffer)
        peak = std::max(peak, std::abs(v));
    return peak;
}

TEST(WindowAudio, ADeviceOpensOnTheDummyDriverAndStartsPlaying)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    sdlfront::SdlAudioBackend audio;
    EXPECT_TRUE(audio.hasDevice()) << audio.error();
    EXPECT_EQ(audio.mixer().channels(), 2);
}

TEST(WindowAudio, VoicesMixAtTheListenerVolumeAndStopWhenTold)
{
    sdlfront::SdlAudioBackend audio(false); // the test plays the device's part
    engine::VoiceStart start;
    start.voice = 1;
    start.clip = SquareClip();
    start.params.volume = 1.0f;
    audio.StartVoice(start);
    audio.SetListener(0.5f, false);
    const float half = Peak(audio, 512);
    EXPECT_NEAR(half, 0.5f, 0.05f);
    audio.SetListener(0.0f, false);
    EXPECT_EQ(Peak(audio, 512), 0.0f) << "music and effects off";
    audio.SetListener(1.0f, true);
    EXPECT_EQ(Peak(audio, 512), 0.0f) << "a paused listener is silent";
    audio.SetListener(1.0f, false);
    audio.StopVoice(1);
    EXPECT_EQ(Peak(audio, 512), 0.0f);
}

TEST(WindowAudio, FillIgnoresEmptyAndPartialBuffers)
{
    sdlfront::SdlAudioBackend audio(false);
    audio.Fill(nullptr, 4096);
    std::vector<Uint8> odd(7, 0xff); // less than one frame: cleared, nothing mixed past it
    audio.Fill(odd.data(), static_cast<int>(odd.size()));
    EXPECT_TRUE(std::all_of(odd.begin(), odd.end(), [](Uint8 b) { return b == 0; }));
}

TEST(WindowHaptics, WithoutAControllerABuzzPulsesTheScreenEdgeForItsLength)
{
    double now = 10.0;
    sdlfront::SdlHaptics haptics([&] { return now; });
    ASSERT_FALSE(haptics.hasController());
    EXPECT_EQ(haptics.PulseStrength(), 0.0f);
    haptics.PlayContinuous(1.0f, 0.5f, 0.5f);
    EXPECT_GT(haptics.PulseStrength(), 0.9f);
    now = 10.3;
    const float later = haptics.PulseStrength();
    EXPECT_GT(later, 0.0f);
    EXPECT_LT(later, 0.9f) << "fades over the buzz";
    now = 10.6;
    EXPECT_EQ(haptics.PulseStrength(), 0.0f);

    // A tap is short on a motor but must stay long enough to be seen.
    haptics.PlayPreset(engine::HapticPreset::Selection);
    now += 0.08;
    EXPECT_GT(haptics.PulseStrength(), 0.0f);
    haptics.Stop();
    EXPECT_EQ(haptics.PulseStrength(), 0.0f);

    // Switched off in the settings: nothing shows.
    haptics.SetHapticsActive(false);
    haptics.PlayPreset(engine::HapticPreset::HeavyImpact);
    EXPECT_EQ(haptics.PulseStrength(), 0.0f);
}
} // namespace
