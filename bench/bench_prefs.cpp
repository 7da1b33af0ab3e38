// Cost of one PreferenceStore flush with a realistic save record: ~20 keys, one of them a 1 KB JSON string.
#include "engine/PreferenceStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{

namespace fs = std::filesystem;

// About 1 KB of the kind of JSON the game keeps in one key (inventory and progress).
std::string ProgressJson(int round)
{
    // The round goes into the header and into each "stars" value, so the text under this key
    // differs from one round to the next.
    std::string json = "{\"round\":" + std::to_string(round) + ",\"levels\":[";
    // The size is tested before an entry is added, so the loop ends with the entry that reaches
    // 1000 characters and the text ends slightly above that.
    for (int level = 0; json.size() < 1000; ++level)
        json += std::string(level ? "," : "") + "{\"id\":" + std::to_string(level) +
                ",\"stars\":" + std::to_string((level + round) % 4) +
                ",\"best\":" + std::to_string(1000 + level * 37) + "}";
    return json + "]}";
}

// Writes the whole record so every key is pending, as after a level ends.
void WriteRecord(engine::PreferenceStore& store, int round)
{
    store.SetString("progress", ProgressJson(round));
    store.SetString("player.name", "Player" + std::to_string(round % 100));
    store.SetString("player.id", "3f1c2a9e-5b7d-4c2e-9a1f-6d8e0b4c7a21");
    store.SetString("locale", "en-US");
    for (const char* key :
         {"coins", "gems", "level", "lives", "streak", "sessions", "ads.watched", "tutorial.step"})
        store.SetInt(key, round);
    // The value runs from 0.5 to 0.95 in steps of 0.05 and repeats every ten rounds: round 7 gives
    // 0.5 + 7 / 20 = 0.85.
    for (const char* key : {"volume.music", "volume.sfx", "sensitivity", "brightness"})
        store.SetFloat(key, 0.5f + static_cast<float>(round % 10) / 20.0f);
    store.SetInt("last.played", 1'700'000'000 + round);
    store.SetInt("settings.vibration", round % 2);
    store.SetInt("settings.notifications", 1);
    store.SetString("last.version", "1.4.2");
}

void BM_SqliteFlush(benchmark::State& state)
{
    // mkdtemp overwrites the six X characters in place, so the pattern must be a writable string
    // that ends in them. Afterwards it holds the name of the folder that was made.
    std::string pattern = (fs::temp_directory_path() / "bench-prefs-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
    {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    const fs::path folder = pattern;
    {
        std::string error;
        // The store lives in this inner block so that it is destroyed before remove_all deletes
        // the folder it was opened on.
        auto store = engine::SqlitePreferenceStore::Open(folder, nullptr, &error);
        if (!store)
        {
            state.SkipWithError(error.c_str());
            fs::remove_all(folder);
            return;
        }
        int round = 0;
        for (auto _ : state)
        {
            // Building the strings and setting the keys happens with the clock stopped, which
            // leaves Flush as the measured work.
            state.PauseTiming();
            WriteRecord(*store, ++round);
            state.ResumeTiming();
            if (!store->Flush())
            {
                // SkipWithError does not leave the loop by itself, hence the break. Control then
                // still reaches remove_all below.
                state.SkipWithError(store->LastError().c_str());
                break;
            }
        }
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_SqliteFlush)->Unit(benchmark::kMicrosecond);

// Takes the same record and the same pauses as BM_SqliteFlush, so the difference between the two
// results is the cost of the SQLite store.
void BM_MemoryFlush(benchmark::State& state)
{
    engine::MemoryPreferenceStore store;
    int round = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        WriteRecord(store, ++round);
        state.ResumeTiming();
        benchmark::DoNotOptimize(store.Flush());
    }
}
BENCHMARK(BM_MemoryFlush)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
