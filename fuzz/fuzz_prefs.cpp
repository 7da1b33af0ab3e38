// The preference store's open path on a damaged data folder: the input is the database file,
// optionally followed by "#WAL#" and its write-ahead log. The store opens (moving a damaged file aside)
// or refuses a newer schema, and an opened store keeps what it flushes across a reopen.
#include "FuzzSupport.h"
#include "engine/PreferenceStore.h"
#include "game/boot/GameDatas.h"
#include "game/boot/StartOperations.h"

namespace
{
constexpr std::string_view kWalMark = "#WAL#";

fuzzing::fs::path Folder()
{
    static const fuzzing::fs::path folder = fuzzing::ScratchFolder("prefs");
    return folder;
}

void ClearFolder(const fuzzing::fs::path& dir)
{
    std::error_code ec;
    for (const auto& entry : fuzzing::fs::directory_iterator(dir, ec))
        fuzzing::fs::remove_all(entry.path(), ec);
}

// A store the game would leave: the first-start record under "GameDatas", flushed.
void WriteSeeds(const fuzzing::fs::path& seeds)
{
    const auto dir = fuzzing::ScratchFolder("prefs-seed");
    auto store = engine::SqlitePreferenceStore::Open(dir, nullptr);
    game::GameDatas first;
    game::StartOperations::SetFirstStartValues(first, nullptr);
    store->SetString("GameDatas", first.ToJson());
    store->SetString("DownloadDate", "20260314");
    store->SetInt("count", 7);
    store->SetFloat("volume", 0.5f);
    store->Flush();
    // While the store is open its last commit sits in the WAL.
    const std::string db = fuzzing::ReadText(dir / "prefs.db");
    fuzzing::WriteText(seeds / "with-wal.bin",
                       db + std::string(kWalMark) + fuzzing::ReadText(dir / "prefs.db-wal"));
    store.reset();
    fuzzing::WriteText(seeds / "closed.bin", fuzzing::ReadText(dir / "prefs.db"));
    std::error_code ec;
    fuzzing::fs::remove_all(dir, ec);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const auto seeds = fuzzing::SeedFolder(); !seeds.empty()) WriteSeeds(seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto dir = Folder();
    ClearFolder(dir);
    const std::size_t mark = input.find(kWalMark);
    fuzzing::WriteText(dir / "prefs.db", input.substr(0, mark));
    if (mark != std::string_view::npos)
        fuzzing::WriteText(dir / "prefs.db-wal", input.substr(mark + kWalMark.size()));

    std::string error;
    auto store = engine::SqlitePreferenceStore::Open(
        dir, [](std::string_view) {}, &error);
    if (!store)
    {
        if (error.find("is newer than") == std::string::npos)
            fuzzing::Fault("the store did not open: " + error);
        return 0;
    }
    // Reading whatever survived is what the game does first.
    game::GameDatas record;
    record.OverwriteFromJson(store->GetString("GameDatas"));
    store->SetString("GameDatas", record.ToJson());
    store->SetInt("fuzz", 42);
    if (!store->Flush()) fuzzing::Fault("an opened store cannot flush: " + store->LastError());
    store.reset();
    auto again = engine::SqlitePreferenceStore::Open(
        dir, [](std::string_view) {}, &error);
    if (!again || again->GetInt("fuzz") != 42) fuzzing::Fault("a flushed value is lost on reopen: " + error);
    return 0;
}
