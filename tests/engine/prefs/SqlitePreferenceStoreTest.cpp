// SqlitePreferenceStore on disk: exact round trips, file permissions, damaged databases and failed commits.
#include "engine/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace
{

namespace fs = std::filesystem;
using engine::PreferenceValue;
using engine::SqlitePreferenceStore;

// Runs `sql` on the database at `path` through a connection of its own.
void RunSql(const fs::path& path, const char* sql)
{
    sqlite3* db = nullptr;
    // ASSERT_EQ returns from this helper alone, so a caller keeps running after a failed open; the
    // test is still marked as failed.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    // sqlite3_exec runs all statements in the string, which the ForeignTable case uses to create a
    // table and set the version in one call. `message` stays null on success, and sqlite3_free
    // accepts null.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

// Returns the raw bytes, embedded zeros included, so two files can be compared exactly. A file
// that cannot be opened gives an empty string, the same as an empty file.
std::string Slurp(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content. The stream is a temporary, so it is flushed and closed before the
// function returns and the next open sees all the bytes.
void WriteFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// First column of the first row of `sql`, read-only; "<error>" if the query fails.
std::string QueryText(const fs::path& path, const char* sql)
{
    sqlite3* db = nullptr;
    std::string result = "<error>";
    sqlite3_stmt* stmt = nullptr;
    // The chain stops at the first failing step and leaves `stmt` null, which sqlite3_finalize
    // accepts, so one cleanup path serves every outcome. A query that yields no row also ends as
    // "<error>".
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
    {
        // The text belongs to the statement and dies with sqlite3_finalize, so it is copied into
        // `result` first. SQLite converts numbers to text here, which is why callers compare an
        // integer column with "500".
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        result = text ? text : "<null>";
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return result;
}

// Gives each test a temporary directory of its own. `folder` is a subdirectory that SetUp leaves
// uncreated, so the first open in most tests also has to create it.
class SqlitePreferenceStoreTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        // mkdtemp overwrites the six X characters in place, so the template must be a writable
        // string; afterwards it holds the real path.
        std::string pattern = (fs::path(testing::TempDir()) / "prefs-sqlite-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        folder = root / "data";
    }
    void TearDown() override { fs::remove_all(root); }

    // Opens the store and fails the test on any warning: a healthy store must open silently.
    std::unique_ptr<SqlitePreferenceStore> Open()
    {
        std::string error;
        auto store = SqlitePreferenceStore::Open(
            folder, [](std::string_view warning) { ADD_FAILURE() << "unexpected warning: " << warning; },
            &error);
        // A failed open is recorded but null is still returned, so callers need their own
        // ASSERT_NE before using the store.
        if (!store) ADD_FAILURE() << "open failed: " << error;
        return store;
    }

    // For tests that expect warnings. The callback keeps a reference to `warnings`, so callers
    // declare the vector before the store and it outlives it.
    std::unique_ptr<SqlitePreferenceStore> OpenCollecting(std::vector<std::string>& warnings)
    {
        std::string error;
        auto store = SqlitePreferenceStore::Open(
            folder, [&](std::string_view warning) { warnings.emplace_back(warning); }, &error);
        if (!store) ADD_FAILURE() << "open failed: " << error;
        return store;
    }

    // Built from `folder` on each call, so a test that points `folder` elsewhere gets the matching
    // database path.
    fs::path DbPath() const { return folder / "prefs.db"; }

    fs::path root;
    fs::path folder;
};

struct RoundTripCase
{
    std::string key;
    PreferenceValue value;
};

// Compares the held type before the value, so an int 1 read back as a float 1 counts as a
// difference, and the std::get below cannot throw.
bool SameValue(const PreferenceValue& a, const PreferenceValue& b)
{
    if (a.index() != b.index()) return false;
    if (const auto* fa = std::get_if<float>(&a))
    {
        // Bitwise, so -0.0 keeps its sign and NaN equals NaN.
        const float fb = std::get<float>(b);
        // NaN is tested apart from the bytes because two NaNs may differ in their payload bits.
        return (std::isnan(*fa) && std::isnan(fb)) || std::memcmp(fa, &fb, sizeof(float)) == 0;
    }
    return a == b;
}

// `like` only selects the getter; its value is not used. The fallbacks are values that no
// round-trip case stores, so a lost key shows up as a mismatch.
PreferenceValue Read(const engine::PreferenceStore& store, const std::string& key,
                     const PreferenceValue& like)
{
    if (std::holds_alternative<std::string>(like)) return store.GetString(key, "<missing>");
    if (std::holds_alternative<int32_t>(like)) return store.GetInt(key, 123456789);
    return store.GetFloat(key, 123456.0f);
}

TEST_F(SqlitePreferenceStoreTest, ValuesAndKeysRoundTripExactlyAcrossReopen)
{
    using namespace std::string_literals;
    // The s suffix keeps the length of the literal: "before\0after"s has 12 characters, while a
    // plain C string would end after the first 6.
    const std::vector<RoundTripCase> cases = {
        {"empty", ""s},
        {"unicode value", "Grüße, 世界 🎮 ✓"s},
        {"embedded nul", "before\0after"s},
        {"large value", std::string(200'000, 'q')},
        {"ключ 鍵 🔑", "unicode key"s},
        {"", "empty key"s},
        {"it's \"quoted\"", "'; DROP TABLE prefs; --"s},
        {"'); DELETE FROM prefs; --", "%_*?[]\\"s},
        {"int min", std::numeric_limits<int32_t>::min()},
        {"int max", std::numeric_limits<int32_t>::max()},
        {"int negative", int32_t{-1}},
        {"float negative", -12345.678f},
        {"float large", FLT_MAX},
        {"float tiny", std::numeric_limits<float>::denorm_min()},
        {"float negative zero", -0.0f},
        {"float infinity", -std::numeric_limits<float>::infinity()},
        {"float nan", std::numeric_limits<float>::quiet_NaN()},
    };
    {
        // The scope closes the first store, so the values checked below come from disk and not
        // from its memory.
        auto store = Open();
        ASSERT_NE(store, nullptr);
        for (const auto& c : cases)
            std::visit(
                [&](const auto& v)
                {
                    using T = std::decay_t<decltype(v)>;
                    // `if constexpr` is required: the lambda is instantiated once per alternative,
                    // and an ordinary `if` would also have to compile SetInt with a string.
                    if constexpr (std::is_same_v<T, std::string>)
                        store->SetString(c.key, v);
                    else if constexpr (std::is_same_v<T, int32_t>)
                        store->SetInt(c.key, v);
                    else
                        store->SetFloat(c.key, v);
                },
                c.value);
        ASSERT_TRUE(store->Flush()) << store->LastError();
    }
    auto store = Open();
    ASSERT_NE(store, nullptr);
    for (const auto& c : cases)
        EXPECT_TRUE(SameValue(Read(*store, c.key, c.value), c.value)) << "key: " << c.key;

    // Keys and values full of SQL must have stayed data: the schema still holds our one table.
    EXPECT_EQ(QueryText(DbPath(), "SELECT group_concat(name) FROM sqlite_master"), "prefs");
    // The ForeignTable case forges this same version number, and the newer-build test raises it to
    // 99.
    EXPECT_EQ(QueryText(DbPath(), "PRAGMA user_version"), "1");
}

TEST_F(SqlitePreferenceStoreTest, FolderIsPrivateAndEveryFileInItIsOwnerOnly)
{
    // With a permissive umask, anything not created with an explicit mode would show up wider.
    const mode_t oldMask = umask(0);
    folder = root / "deep" / "er" / "data";
    fs::create_directories(folder);
    // An existing folder and database file that are too open are tightened too.
    ::chmod(folder.c_str(), 0755);
    // SQLite takes a zero-byte file for a new, empty database, so this open must still pass
    // without a warning.
    WriteFile(DbPath(), "");
    ::chmod(DbPath().c_str(), 0644);
    auto store = Open();
    // The umask belongs to the whole process, so it is put back before the first ASSERT can leave
    // the test early.
    umask(oldMask);
    ASSERT_NE(store, nullptr);
    store->SetString("profile", std::string(4096, 'p'));
    ASSERT_TRUE(store->Flush());

    // The `struct` keyword is needed because stat is also the name of a function; the empty braces
    // zero the variable.
    struct stat info
    {
    };
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    // The mask drops the file type but keeps the setuid, setgid and sticky bits, so the mode must
    // be exactly 0700 with none of them set.
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
    {
        names.push_back(entry.path().filename().string());
        ASSERT_EQ(::stat(entry.path().c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0600u) << entry.path();
    }
    // While the store is open its WAL files exist, so the check above covered them.
    std::sort(names.begin(), names.end());
    // Directory order is unspecified, hence the sort. Comparing the full list also catches any
    // stray file left in the folder.
    EXPECT_EQ(names, (std::vector<std::string>{"prefs.db", "prefs.db-shm", "prefs.db-wal"}));
}

struct DamageCase
{
    // Becomes the suffix of the test name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    // Damages the database file (and maybe its sidecars) of a closed store.
    std::function<void(const fs::path& db)> damage;
};

// GoogleTest finds this by argument-dependent lookup and prints the name; without it a failure
// would show the struct as raw bytes.
void PrintTo(const DamageCase& damageCase, std::ostream* out)
{
    *out << damageCase.name;
}

class SqlitePreferenceStoreDamageTest : public SqlitePreferenceStoreTest,
                                        public testing::WithParamInterface<DamageCase>
{
};

TEST_P(SqlitePreferenceStoreDamageTest, DamagedDatabaseIsMovedAsideAndStoreStartsEmpty)
{
    {
        // A real store first, so the damage hits a file with content, as it would on a device.
        auto store = Open();
        ASSERT_NE(store, nullptr);
        // About 200 kB of values spread the table over many pages, so cutting the file in half or
        // writing at a third of it hits stored rows.
        for (int i = 0; i < 200; ++i)
            store->SetString("key" + std::to_string(i), std::string(1000, static_cast<char>('a' + i % 26)));
        ASSERT_TRUE(store->Flush());
    }
    GetParam().damage(DbPath());
    // Taken after the damage and before the reopening, which moves the file away; this is the
    // reference for the byte comparison below.
    const std::string damagedBytes = Slurp(DbPath());
    const fs::path walPath = DbPath().string() + "-wal";
    // Stays empty when the case leaves no -wal file, and the -wal comparison below is then
    // skipped.
    const std::string damagedWal = fs::exists(walPath) ? Slurp(walPath) : "";

    std::vector<std::string> warnings;
    auto store = OpenCollecting(warnings);
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->HasKey("key0"));

    fs::path moved;
    for (const auto& entry : fs::directory_iterator(folder))
    {
        const std::string name = entry.path().filename().string();
        // rfind with position 0 is a starts-with test. Sidecars carry the same prefix, as in
        // prefs.db.damaged-20240305070809-wal, and are left out so that `moved` can only be the
        // database itself.
        if (name.rfind("prefs.db.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos)
        {
            EXPECT_TRUE(moved.empty()) << "moved twice: " << name;
            moved = entry.path();
        }
    }
    ASSERT_FALSE(moved.empty());
    // The time of the move is not known here, so only the length is checked: 17 characters of
    // prefix plus 14 digits make 31.
    EXPECT_EQ(moved.filename().string().size(), std::string("prefs.db.damaged-yyyyMMddHHmmss").size())
        << moved;
    // Kept exactly as found, -wal included, so it can still be looked at or recovered.
    EXPECT_TRUE(Slurp(moved) == damagedBytes) << "moved file differs from the damaged one";
    if (!damagedWal.empty())
    {
        EXPECT_TRUE(Slurp(moved.string() + "-wal") == damagedWal) << "-wal not moved along intact";
    }
    // One warning covers the whole move, sidecars included, and it must name the new path.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(moved.string()), std::string::npos) << warnings[0];

    // The fresh store is a working one: it keeps what it is given and reopens silently.
    store->SetInt("after", 1);
    ASSERT_TRUE(store->Flush());
    // Closes the old store first; with `store = Open()` alone, the new one would open while the
    // old one still held the database.
    store.reset();
    store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("after"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, SqlitePreferenceStoreDamageTest,
    testing::Values(DamageCase{"GarbageFile",
                               [](const fs::path& db)
                               {
                                   std::string junk;
                                   for (int i = 0; i < 5000; ++i)
                                       junk += "not a database ";
                                   // 5000 times 15 characters gives 75,000 bytes that do not begin
                                   // with SQLite's header string.
                                   WriteFile(db, junk);
                               }},
                    DamageCase{"GarbageWithWal",
                               [](const fs::path& db)
                               {
                                   WriteFile(db, std::string(8192, '\x5a'));
                                   WriteFile(db.string() + "-wal", std::string(4096, '\x11'));
                               }},
                    DamageCase{"TruncatedDatabase",
                               [](const fs::path& db) { fs::resize_file(db, fs::file_size(db) / 2); }},
                    DamageCase{"OverwrittenPages",
                               [](const fs::path& db)
                               {
                                   // Header intact, b-tree pages in the middle scribbled over.
                                   std::fstream file(db, std::ios::in | std::ios::out | std::ios::binary);
                                   // Opening with in and out but no trunc edits the file in place.
                                   // For a file of 210,000 bytes the scribble covers bytes 70,000
                                   // to 86,383.
                                   file.seekp(static_cast<std::streamoff>(fs::file_size(db) / 3));
                                   const std::string scribble(16384, '\x7f');
                                   file.write(scribble.data(), static_cast<std::streamsize>(scribble.size()));
                               }},
                    DamageCase{"FreelistCountWrong",
                               [](const fs::path& db)
                               {
                                   // Every row still reads back; only quick_check sees the header lie.
                                   std::fstream file(db, std::ios::in | std::ios::out | std::ios::binary);
                                   // Offset 36 of the SQLite header holds the number of free pages
                                   // as a big-endian 32-bit integer, set to 7 here. The length 4
                                   // is passed explicitly because the literal starts with zero
                                   // bytes.
                                   file.seekp(36);
                                   file.write("\x00\x00\x00\x07", 4);
                               }},
                    DamageCase{"SchemaFormatUnknown",
                               [](const fs::path& db)
                               {
                                   // Found by fuzz_prefs: a header naming a schema format SQLite
                                   // does not know fails every statement with "unsupported file format".
                                   std::fstream file(db, std::ios::in | std::ios::out | std::ios::binary);
                                   // Offset 44 holds the schema format number, for which SQLite
                                   // defines 1 to 4.
                                   file.seekp(44);
                                   file.write("\xff\xff\xff\xff", 4);
                               }},
                    DamageCase{"WriteVersionUnknown",
                               [](const fs::path& db)
                               {
                                   // Found by fuzz_prefs: a write version past 2 opens read-only, so
                                   // every flush would fail.
                                   std::fstream file(db, std::ios::in | std::ios::out | std::ios::binary);
                                   // Offset 18 is the write version, a single byte. The read
                                   // version in the next byte is untouched, so the file can still
                                   // be read.
                                   file.seekp(18);
                                   file.write("\x8f", 1);
                               }},
                    DamageCase{"RecordTooBig",
                               [](const fs::path& db)
                               {
                                   // Found by fuzz_prefs: reading the schema of this file fails with
                                   // "string or blob too big" before any row is read.
                                   fs::remove(db);
                                   // The sample file is found relative to this source file, so the
                                   // source tree must be present at run time. The remove above is
                                   // needed because copy_file throws when the target exists.
                                   fs::copy_file(fs::path(__FILE__).parent_path() / "data" / "record-too-big.db",
                                                 db);
                               }},
                    DamageCase{
                        "ForeignTable",
                        [](const fs::path& db)
                        {
                            // A sound SQLite file whose table is not ours.
                            fs::remove(db);
                            // The version matches a real store's, so only the differing columns
                            // can give the table away.
                            RunSql(db, "CREATE TABLE prefs(name TEXT, data BLOB); PRAGMA user_version = 1;");
                        }}),
    [](const testing::TestParamInfo<DamageCase>& param) { return std::string(param.param.name); });

// Unlike damage, a higher version must yield no store, an error naming that version, and no
// renamed file, so that the newer build still finds its data.
TEST_F(SqlitePreferenceStoreTest, DatabaseFromNewerBuildIsRefusedAndLeftAlone)
{
    {
        auto store = Open();
        ASSERT_NE(store, nullptr);
        store->SetInt("coins", 500);
        ASSERT_TRUE(store->Flush());
    }
    RunSql(DbPath(), "PRAGMA user_version = 99");

    std::vector<std::string> warnings;
    std::string error;
    auto store = SqlitePreferenceStore::Open(
        folder, [&](std::string_view warning) { warnings.emplace_back(warning); }, &error);
    EXPECT_EQ(store, nullptr);
    EXPECT_NE(error.find("99"), std::string::npos) << error;
    EXPECT_TRUE(warnings.empty());
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().string().find("damaged"), std::string::npos) << entry.path();
    // Read with plain SQL, since no store could be opened to ask.
    EXPECT_EQ(QueryText(DbPath(), "SELECT value FROM prefs WHERE key = 'coins'"), "500");
}

TEST_F(SqlitePreferenceStoreTest, LockedDatabaseFailsToOpenButIsNotMovedAside)
{
    {
        auto store = Open();
        ASSERT_NE(store, nullptr);
        store->SetInt("coins", 500);
        ASSERT_TRUE(store->Flush());
    }
    // Another process holding the file exclusively looks like an open failure, not like damage.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(DbPath().c_str(), &other), SQLITE_OK);
    // Both parts matter in WAL mode: BEGIN EXCLUSIVE alone still lets other connections read,
    // while the exclusive locking mode shuts them out as well.
    ASSERT_EQ(
        sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
        SQLITE_OK);

    std::vector<std::string> warnings;
    std::string error;
    auto store = SqlitePreferenceStore::Open(
        folder, [&](std::string_view warning) { warnings.emplace_back(warning); }, &error);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    // In exclusive locking mode the ROLLBACK does not give up the file lock; closing the
    // connection does, and the reopening below depends on it.
    sqlite3_close(other);
    EXPECT_EQ(store, nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(warnings.empty());
    store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("coins"), 500);
}

TEST_F(SqlitePreferenceStoreTest, RowOfUnknownKindIsSkippedWithAWarningAndKept)
{
    {
        auto store = Open();
        ASSERT_NE(store, nullptr);
        store->SetInt("coins", 500);
        ASSERT_TRUE(store->Flush());
    }
    // As a later build adding a value kind would leave it.
    RunSql(DbPath(), "INSERT INTO prefs(key, kind, value) VALUES('future', 9, x'0102')");

    std::vector<std::string> warnings;
    auto store = OpenCollecting(warnings);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_FALSE(store->HasKey("future"));
    EXPECT_EQ(store->GetInt("coins"), 500);
    // A further write forces a real commit, which must leave the row the store could not read in
    // place.
    store->SetInt("coins", 600);
    ASSERT_TRUE(store->Flush());
    store.reset();
    EXPECT_EQ(QueryText(DbPath(), "SELECT kind FROM prefs WHERE key = 'future'"), "9");
}

TEST_F(SqlitePreferenceStoreTest, FlushThatCannotLockKeepsWritesForTheNextOne)
{
    auto store = Open();
    ASSERT_NE(store, nullptr);
    store->SetInt("coins", 10);
    ASSERT_TRUE(store->Flush());
    // Three unsaved steps whose order matters: the delete must wipe both the committed 10 and the
    // pending 20, while the title set after it must survive. The retry has to replay exactly that.
    store->SetInt("coins", 20);
    store->DeleteAll();
    store->SetString("title", "champion");

    // Another connection holding the write lock makes BEGIN IMMEDIATE time out.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(DbPath().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(store->Flush());
    EXPECT_FALSE(store->LastError().empty());
    // Still 1 from the first flush: a failed one is not counted.
    EXPECT_EQ(store->FlushCount(), 1);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    ASSERT_TRUE(store->Flush()) << store->LastError();
    // A successful flush also clears the error left by the failed one.
    EXPECT_TRUE(store->LastError().empty());
    store.reset();
    store = Open();
    ASSERT_NE(store, nullptr);
    // Finding 10 here would mean the failed flush had lost the pending delete; finding 20 would
    // mean it had lost the order.
    EXPECT_FALSE(store->HasKey("coins"));
    EXPECT_EQ(store->GetString("title"), "champion");
}

} // namespace
