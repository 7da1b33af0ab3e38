// Mixer cost per device callback: 512 stereo frames at 48 kHz with a number of playing voices.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace
{
void BM_MixVoices(benchmark::State& state)
{
    auto clip = std::make_shared<engine::AudioClip>();
    clip->layers = {{engine::Waveform::Saw, 220.0f, 880.0f, 0.2f}};
    clip->duration = 2.0f;
    clip->sampleRate = 44100;
    engine::AudioMixer mixer(48000, 2);
    engine::VoiceParams params;
    // Looping keeps the voices sounding however long the run lasts; without it each would end
    // after playing its clip once, and later passes would mix fewer voices than the argument says.
    params.loop = true;
    for (int v = 0; v < state.range(0); ++v)
    {
        // Pitches differ by voice, from 0.75 for the first to 1.06 for the last of 32; ids count
        // from 1.
        params.pitch = 0.75f + 0.01f * float(v);
        mixer.Start(uint64_t(v + 1), clip, params);
    }
    std::vector<float> out(512 * 2);
    for (auto _ : state)
    {
        mixer.Mix(out.data(), 512);
        benchmark::DoNotOptimize(out.data());
    }
    // An item is one voice for one frame: 8 voices give 4096 items a pass.
    state.SetItemsProcessed(state.iterations() * 512 * state.range(0));
}
BENCHMARK(BM_MixVoices)->Arg(1)->Arg(8)->Arg(32);

void BM_SynthesizeClip(benchmark::State& state)
{
    for (auto _ : state)
    {
        // A new clip each pass, so no samples carry over from the one before.
        engine::AudioClip clip;
        clip.layers = {{engine::Waveform::Square, 440.0f, 220.0f, 0.5f},
                       {engine::Waveform::Noise, 0.0f, 0.0f, 0.2f}};
        clip.envelope = {0.01f, 0.05f, 0.6f, 0.1f};
        clip.duration = 0.5f;
        benchmark::DoNotOptimize(clip.Samples().data());
    }
}
BENCHMARK(BM_SynthesizeClip);
} // namespace
BENCHMARK_MAIN();
