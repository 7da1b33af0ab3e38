// The stored record's JSON as the store may hand it back: it loads or is refused, and whatever loads
// writes back to a record that loads again to the same text with nothing skipped.
#include "FuzzSupport.h"
#include "game/boot/GameDatas.h"
#include "game/boot/StartOperations.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const auto seeds = fuzzing::SeedFolder(); !seeds.empty())
    {
        game::GameDatas first;
        game::StartOperations::SetFirstStartValues(first, nullptr);
        fuzzing::WriteText(seeds / "first-start.json", first.ToJson());
        fuzzing::WriteText(seeds / "old-record.json", R"({"levelInd":3})");
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    game::GameDatas record;
    game::StartOperations::SetFirstStartValues(record, nullptr);
    std::string warnings;
    if (!record.OverwriteFromJson(text, &warnings)) return 0;
    const std::string stored = record.ToJson();
    game::GameDatas reread;
    warnings.clear();
    if (!reread.OverwriteFromJson(stored, &warnings) || !warnings.empty())
        fuzzing::Fault("a stored record does not load back (" + warnings + "): " + stored);
    if (reread.ToJson() != stored) fuzzing::Fault("a stored record loads back differently: " + stored);
    record.AdvanceSessionClocks(1.0 / 60.0);
    record.AdvanceLevelClocks(1.0 / 60.0);
    return 0;
}
