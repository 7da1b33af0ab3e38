// Replay text from anywhere: the parser refuses it with a line number or accepts it, and what it
// accepts writes back to text that reads to the same replay. Refreshing hashes takes the same text.
#include "FuzzSupport.h"
#include "engine/Replay.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const auto seeds = fuzzing::SeedFolder(); !seeds.empty())
        fuzzing::ForShippedFiles("replays", ".replay",
                                 [&](const std::string& name, const std::string& text)
                                 { fuzzing::WriteText(seeds / fuzzing::SeedName(name), text); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::Replay replay;
    std::string error;
    if (!engine::ParseReplay(text, replay, error))
    {
        if (!error.starts_with("line ")) fuzzing::Fault("a refusal without its line: " + error);
        return 0;
    }
    const std::string written = engine::WriteReplay(replay);
    engine::Replay again;
    if (!engine::ParseReplay(written, again, error))
        fuzzing::Fault("written replay refused: " + error + "\n" + written);
    if (engine::WriteReplay(again) != written)
        fuzzing::Fault("written replay reads back differently:\n" + written);

    std::string refreshed = text;
    if (!engine::RefreshReplayHashes(
            refreshed, [](std::string_view, std::string_view) { return uint64_t{1}; }, error))
        fuzzing::Fault("an accepted replay cannot be rehashed: " + error);
    return 0;
}
