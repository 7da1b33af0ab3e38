// Sound costs: PlaySFX with free and with busy sources, a frame of the pool's tag upkeep, and the
// synthesis of every shipped tune and of the effects a level loads.
#include "engine/Content.h"
#include "engine/World.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "game/GameTypes.h"
#include "game/audio/MakeNoiseZefa.h"
#include "game/boot/ZefaPrefab.h"
#include <benchmark/benchmark.h>

namespace
{
struct Bench
{
    engine::World world{{ZEFA_CONTENT_DIR, 1}};
    game::MakeNoiseZefa* noise = nullptr;

    Bench()
    {
        game::RegisterGameTypes();
        world.services.audio = std::make_shared<engine::RecordingAudioBackend>(8000, 1, 1000);
        auto* root = world.CreateGameObject("ZefaPrefab")->AddComponent<game::ZefaPrefab>();
        root->gameData = std::make_shared<game::GameDatas>();
        root->gameData->soundOn = true;
        engine::GameObject* go = world.CreateGameObject("MakeNoise");
        go->SetActive(false);
        noise = go->AddComponent<game::MakeNoiseZefa>();
        for (int id = 1; id <= 16; ++id)
        {
            game::AudioClipsZefa e;
            e.id = id;
            for (int v = 0; v < 3; ++v)
            {
                auto clip = std::make_shared<engine::AudioClip>();
                clip->layers = {{engine::Waveform::Sine, 440.0f + 10.0f * v, 0.0f, 0.3f}};
                clip->duration = 0.2f;
                clip->sampleRate = 8000;
                e.clip.push_back(clip);
            }
            noise->AudioList.push_back(e);
        }
        go->SetActive(true);
        world.Step(1.0f / 60.0f);
    }
};

// One call per source of the pool, each for another effect. With free sources every call takes a silent
// one: the world steps past the clips' end between batches, outside the timing. With busy sources
// every source still plays, so calls restart their own effect or fall back to the first source.
void BM_PlaySFX(benchmark::State& state)
{
    Bench b;
    const bool busy = state.range(0) != 0;
    const int calls = b.noise->sourceCount();
    const auto batch = [&]
    {
        for (int id = 1; id <= calls; ++id)
            b.noise->PlaySFX(id);
    };
    if (busy) batch();
    for (auto _ : state)
    {
        if (!busy)
        {
            state.PauseTiming();
            b.world.Step(0.25f); // longer than every clip
            state.ResumeTiming();
        }
        batch();
    }
    state.SetItemsProcessed(state.iterations() * calls);
    state.counters["ns_per_call"] =
        benchmark::Counter(static_cast<double>(state.iterations() * calls),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlaySFX)->Arg(0)->Arg(1)->ArgName("busy");

// A frame with a busy pool: the audio system advances the sources and the player keeps its tags.
void BM_FrameWithBusyPool(benchmark::State& state)
{
    Bench b;
    int id = 0;
    for (auto _ : state)
    {
        b.noise->PlaySFX(id++ % 16 + 1);
        b.world.Step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_FrameWithBusyPool);

// One shipped tune synthesized from its score, as a scene's load does it (a fresh clip each time).
void BM_SynthesizeTrack(benchmark::State& state, const char* asset)
{
    game::RegisterGameTypes();
    engine::World world{{ZEFA_CONTENT_DIR, 1}};
    auto shipped = world.content().LoadAsset<engine::AudioClip>(asset);
    if (!shipped)
    {
        state.SkipWithError("the track does not load");
        return;
    }
    for (auto _ : state)
    {
        engine::AudioClip clip;
        clip.sampleRate = shipped->sampleRate;
        clip.instruments = shipped->instruments;
        clip.song = shipped->song;
        benchmark::DoNotOptimize(clip.Samples().data());
    }
    state.counters["seconds_of_music"] = shipped->length();
}
BENCHMARK_CAPTURE(BM_SynthesizeTrack, stage1, "Audio/MusicStage1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SynthesizeTrack, stage2, "Audio/MusicStage2")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SynthesizeTrack, stage3, "Audio/MusicStage3")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SynthesizeTrack, menu, "Audio/MusicMenu")->Unit(benchmark::kMillisecond);

// The three stage tunes side by side, as the level's music player renders them while the level loads.
void BM_SynthesizeStageTracksTogether(benchmark::State& state)
{
    game::RegisterGameTypes();
    engine::World world{{ZEFA_CONTENT_DIR, 1}};
    std::vector<std::shared_ptr<engine::AudioClip>> shipped;
    for (const char* asset : {"Audio/MusicStage1", "Audio/MusicStage2", "Audio/MusicStage3"})
        shipped.push_back(world.content().LoadAsset<engine::AudioClip>(asset));
    for (auto _ : state)
    {
        std::vector<engine::AudioClip> clips(shipped.size());
        std::vector<const engine::AudioClip*> list;
        for (std::size_t i = 0; i < clips.size(); ++i)
        {
            clips[i].sampleRate = shipped[i]->sampleRate;
            clips[i].instruments = shipped[i]->instruments;
            clips[i].song = shipped[i]->song;
            list.push_back(&clips[i]);
        }
        engine::RenderClips(list);
    }
}
BENCHMARK(BM_SynthesizeStageTracksTogether)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

BENCHMARK_MAIN();
