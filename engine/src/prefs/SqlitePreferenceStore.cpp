// SqlitePreferenceStore: preferences in one SQLite file, loaded whole at open, written back by Flush() in a
// single WAL transaction so that a crash leaves either the old or the new record.
#include "PreferenceValues.h"
#include "platform/PrivateFiles.h"

#include <sqlite3.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine
{
namespace
{

namespace fs = std::filesystem;

constexpr int kSchemaVersion = 1;
// Long enough to ride out another connection's commit, short enough not to stall a frame loop for long.
constexpr int kBusyTimeoutMs = 200;
constexpr const char* kFileName = "prefs.db";
constexpr const char* kSidecars[] = {"-wal", "-shm"};

// Stored in the `kind` column; the numbers are on disk, never renumber them.
enum class Kind : int
{
    String = 1,
    Int = 2,
    Float = 3,
};

struct DbCloser
{
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbPtr = std::unique_ptr<sqlite3, DbCloser>;

struct StmtFinalizer
{
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

// Only corruption is a reason to move a database aside: a busy, full or unreadable disk holds a store that
// is still healthy and would be lost by starting over.
enum class Outcome
{
    Ok,
    Damaged,
    Failed,
};

struct Attempt
{
    Outcome outcome = Outcome::Ok;
    std::string message;
};

bool IsDamage(int rc)
{
    const int primary = rc & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string ErrnoText(std::string_view what, const fs::path& path)
{
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix)
{
    fs::path result = path;
    result += std::string(suffix);
    return result;
}

// SQLite gives its -wal and -shm files the mode of the database file, so creating that file ourselves with
// 0600 before SQLite sees it keeps the whole store private.
bool CreatePrivateFile(const fs::path& path, std::string& error)
{
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
    {
        error = ErrnoText("cannot open", path);
        return false;
    }
    const bool modeSet = ::fchmod(fd, 0600) == 0;
    if (!modeSet) error = ErrnoText("cannot chmod", path);
    ::close(fd);
    if (!modeSet) return false;
    for (const char* suffix : kSidecars)
    {
        const fs::path sidecar = WithSuffix(path, suffix);
        if (::chmod(sidecar.c_str(), 0600) != 0 && errno != ENOENT)
        {
            error = ErrnoText("cannot chmod", sidecar);
            return false;
        }
    }
    return true;
}

} // namespace

struct SqlitePreferenceStore::Impl
{
    fs::path path;
    // Declared before the statements so that it is destroyed after them.
    DbPtr db;
    StmtPtr selectAll;
    StmtPtr begin;
    StmtPtr commit;
    StmtPtr rollback;
    StmtPtr upsert;
    StmtPtr eraseOne;
    StmtPtr eraseAll;

    prefs::ValueMap live;
    // Changes since the last flush, nullopt meaning a delete; `clearAll` runs first when set.
    std::map<std::string, std::optional<PreferenceValue>, std::less<>> pending;
    bool clearAll = false;
    int flushCount = 0;
    std::string lastError;

    Attempt Connect(const std::function<void(std::string_view)>& warn);
    Attempt Fail(int rc, std::string_view what) const;
    Attempt Exec(const char* sql);
    Attempt Query(const char* sql, std::vector<std::string>& rows);
    bool Prepare(const char* sql, StmtPtr& stmt);
    Attempt Load(const std::function<void(std::string_view)>& warn);

    int Step(sqlite3_stmt* stmt);
    bool Bind(int rc);
    bool WriteKey(const std::string& key, const PreferenceValue& value);
    bool EraseKey(const std::string& key);
    bool AbortFlush();
    bool Flush();

    template <typename Value> void Write(std::string_view key, Value&& value)
    {
        prefs::Put(pending, key, std::optional<PreferenceValue>(value));
        prefs::Put(live, key, std::forward<Value>(value));
    }
};

Attempt SqlitePreferenceStore::Impl::Fail(int rc, std::string_view what) const
{
    const char* detail = db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(rc);
    return {IsDamage(rc) ? Outcome::Damaged : Outcome::Failed, std::string(what) + ": " + detail};
}

Attempt SqlitePreferenceStore::Impl::Exec(const char* sql)
{
    const int rc = sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return {};
    Attempt failed = Fail(rc, sql);
    if (!sqlite3_get_autocommit(db.get())) sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    return failed;
}

Attempt SqlitePreferenceStore::Impl::Query(const char* sql, std::vector<std::string>& rows)
{
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db.get(), sql, -1, &raw, nullptr);
    StmtPtr stmt(raw);
    if (rc != SQLITE_OK) return Fail(rc, sql);
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW)
    {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
        rows.emplace_back(text ? text : "");
    }
    return rc == SQLITE_DONE ? Attempt{} : Fail(rc, sql);
}

bool SqlitePreferenceStore::Impl::Prepare(const char* sql, StmtPtr& stmt)
{
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    stmt.reset(raw);
    return rc == SQLITE_OK;
}

Attempt SqlitePreferenceStore::Impl::Connect(const std::function<void(std::string_view)>& warn)
{
    sqlite3* raw = nullptr;
    // The file exists already (CreatePrivateFile), so no SQLITE_OPEN_CREATE: SQLite must not pick the mode.
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    db.reset(raw);
    if (rc != SQLITE_OK) return Fail(rc, "open");
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    // Until the file has proved sound, closing must not checkpoint into it or delete its -wal: a damaged
    // store is kept exactly as it was found.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // The first statements read the header, so a file that is not a database fails here; a plain error
    // this early ("unsupported file format" for a header naming an unknown schema format) is damage too,
    // as is a schema record too big to read, or the game could never start on that folder again.
    const auto headerRead = [this](Attempt a)
    {
        const int primary = sqlite3_errcode(db.get()) & 0xFF;
        if (a.outcome == Outcome::Failed && (primary == SQLITE_ERROR || primary == SQLITE_TOOBIG))
            a.outcome = Outcome::Damaged;
        return a;
    };
    if (Attempt a = headerRead(Exec("PRAGMA synchronous=FULL")); a.outcome != Outcome::Ok) return a;
    std::vector<std::string> rows;
    if (Attempt a = headerRead(Query("PRAGMA quick_check", rows)); a.outcome != Outcome::Ok) return a;
    if (rows.size() != 1 || rows.front() != "ok")
        return {Outcome::Damaged, "quick_check: " + (rows.empty() ? std::string("no result") : rows.front())};
    // The file is writable (CreatePrivateFile opened it so), so only its header can make SQLite refuse to
    // write: every later flush would fail and no progress would ever be kept.
    if (sqlite3_db_readonly(db.get(), "main") == 1)
        return {Outcome::Damaged, "the header allows reading only"};

    rows.clear();
    if (Attempt a = Query("PRAGMA user_version", rows); a.outcome != Outcome::Ok) return a;
    const int version = rows.empty() ? 0 : std::atoi(rows.front().c_str());
    if (version > kSchemaVersion)
    {
        // Written by a newer build; starting over would throw away a healthy store.
        return {Outcome::Failed, "schema version " + std::to_string(version) + " is newer than " +
                                     std::to_string(kSchemaVersion)};
    }
    if (version == 0)
    {
        Attempt a = Exec("BEGIN IMMEDIATE;"
                         "CREATE TABLE IF NOT EXISTS prefs("
                         "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
                         "PRAGMA user_version=1;"
                         "COMMIT;");
        if (a.outcome != Outcome::Ok) return a;
    }

    const bool prepared =
        Prepare("SELECT key, kind, value FROM prefs", selectAll) && Prepare("BEGIN IMMEDIATE", begin) &&
        Prepare("COMMIT", commit) && Prepare("ROLLBACK", rollback) &&
        Prepare("INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                upsert) &&
        Prepare("DELETE FROM prefs WHERE key = ?1", eraseOne) && Prepare("DELETE FROM prefs", eraseAll);
    if (!prepared)
    {
        // A sound SQLite file whose table is not ours is as unusable as a corrupt one.
        const int code = sqlite3_errcode(db.get());
        Attempt a = Fail(code, "unexpected schema");
        if ((code & 0xFF) == SQLITE_ERROR) a.outcome = Outcome::Damaged;
        return a;
    }

    // Switched only now, so that a file found damaged above was not written to.
    rows.clear();
    if (Attempt a = Query("PRAGMA journal_mode=WAL", rows); a.outcome != Outcome::Ok) return a;
    if ((rows.empty() || rows.front() != "wal") && warn)
    {
        // A rollback journal is still atomic, only slower; keeping the player's settings matters more.
        warn("preferences: WAL journal unavailable, using " + (rows.empty() ? "?" : rows.front()));
    }
    if (Attempt a = Load(warn); a.outcome != Outcome::Ok) return a;
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {};
}

Attempt SqlitePreferenceStore::Impl::Load(const std::function<void(std::string_view)>& warn)
{
    sqlite3_stmt* stmt = selectAll.get();
    int rc;
    int skipped = 0;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
    {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
        const int kind = sqlite3_column_int(stmt, 1);
        const int type = sqlite3_column_type(stmt, 2);
        if (kind == static_cast<int>(Kind::String) && type == SQLITE_TEXT)
        {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
            live.emplace(std::move(key),
                         std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, 2))));
        }
        else if (kind == static_cast<int>(Kind::Int) && type == SQLITE_INTEGER &&
                 sqlite3_column_int64(stmt, 2) >= std::numeric_limits<int32_t>::min() &&
                 sqlite3_column_int64(stmt, 2) <= std::numeric_limits<int32_t>::max())
        {
            live.emplace(std::move(key), static_cast<int32_t>(sqlite3_column_int64(stmt, 2)));
        }
        else if (kind == static_cast<int>(Kind::Float) && (type == SQLITE_FLOAT || type == SQLITE_INTEGER))
        {
            live.emplace(std::move(key), static_cast<float>(sqlite3_column_double(stmt, 2)));
        }
        else if (kind == static_cast<int>(Kind::Float) && type == SQLITE_NULL)
        {
            // SQLite stores a bound NaN as NULL.
            live.emplace(std::move(key), std::numeric_limits<float>::quiet_NaN());
        }
        else
        {
            ++skipped;
        }
    }
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE) return Fail(rc, "reading preferences");
    if (skipped > 0 && warn)
        warn("preferences: ignored " + std::to_string(skipped) + " row(s) of unknown kind in " +
             path.string());
    return {};
}

int SqlitePreferenceStore::Impl::Step(sqlite3_stmt* stmt)
{
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        lastError = std::string(sqlite3_sql(stmt)) + ": " + sqlite3_errmsg(db.get());
    sqlite3_reset(stmt);
    return rc;
}

bool SqlitePreferenceStore::Impl::Bind(int rc)
{
    if (rc != SQLITE_OK) lastError = std::string("bind: ") + sqlite3_errmsg(db.get());
    return rc == SQLITE_OK;
}

bool SqlitePreferenceStore::Impl::WriteKey(const std::string& key, const PreferenceValue& value)
{
    sqlite3_stmt* stmt = upsert.get();
    // SQLITE_STATIC: key and value outlive the step, which is all SQLite needs them for.
    if (!Bind(sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8))) return false;
    bool bound = false;
    if (const auto* text = std::get_if<std::string>(&value))
    {
        bound = Bind(sqlite3_bind_int(stmt, 2, static_cast<int>(Kind::String))) &&
                Bind(sqlite3_bind_text64(stmt, 3, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8));
    }
    else if (const auto* number = std::get_if<int32_t>(&value))
    {
        bound = Bind(sqlite3_bind_int(stmt, 2, static_cast<int>(Kind::Int))) &&
                Bind(sqlite3_bind_int(stmt, 3, *number));
    }
    else
    {
        bound = Bind(sqlite3_bind_int(stmt, 2, static_cast<int>(Kind::Float))) &&
                Bind(sqlite3_bind_double(stmt, 3, std::get<float>(value)));
    }
    const bool ok = bound && Step(stmt) == SQLITE_DONE;
    sqlite3_clear_bindings(stmt);
    return ok;
}

bool SqlitePreferenceStore::Impl::EraseKey(const std::string& key)
{
    sqlite3_stmt* stmt = eraseOne.get();
    const bool ok = Bind(sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8)) &&
                    Step(stmt) == SQLITE_DONE;
    sqlite3_clear_bindings(stmt);
    return ok;
}

bool SqlitePreferenceStore::Impl::AbortFlush()
{
    // Some errors roll the transaction back by themselves; ROLLBACK outside one would only add noise.
    if (!sqlite3_get_autocommit(db.get()))
    {
        const std::string reason = lastError;
        Step(rollback.get());
        lastError = reason;
    }
    return false;
}

bool SqlitePreferenceStore::Impl::Flush()
{
    if (pending.empty() && !clearAll)
    {
        lastError.clear();
        ++flushCount;
        return true;
    }
    if (Step(begin.get()) != SQLITE_DONE) return AbortFlush();
    if (clearAll && Step(eraseAll.get()) != SQLITE_DONE) return AbortFlush();
    for (const auto& [key, value] : pending)
    {
        if (!(value ? WriteKey(key, *value) : EraseKey(key))) return AbortFlush();
    }
    if (Step(commit.get()) != SQLITE_DONE) return AbortFlush();
    pending.clear();
    clearAll = false;
    lastError.clear();
    ++flushCount;
    return true;
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const fs::path& folder,
                                                                   std::function<void(std::string_view)> warn,
                                                                   std::string* error)
{
    std::string message;
    const auto fail = [&](std::string text)
    {
        if (error) *error = std::move(text);
        return nullptr;
    };
    if (!privatefiles::PrepareFolder(folder, message)) return fail(message);
    const fs::path path = folder / kFileName;

    // Second attempt only after the damaged file was moved aside; a fresh file failing too is not damage.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        auto impl = std::make_unique<Impl>();
        impl->path = path;
        if (!CreatePrivateFile(path, message)) return fail(message);
        Attempt result = impl->Connect(warn);
        if (result.outcome == Outcome::Ok)
            return std::unique_ptr<SqlitePreferenceStore>(new SqlitePreferenceStore(std::move(impl)));
        impl.reset(); // close before renaming the files
        if (result.outcome == Outcome::Failed || attempt == 1)
            return fail(path.string() + ": " + result.message);

        const std::optional<fs::path> moved = privatefiles::MoveAside(path, message, kSidecars);
        if (!moved) return fail(message);
        if (warn)
            warn("preferences: " + path.string() + " is damaged (" + result.message + "); moved it to " +
                 moved->string() + " and started with empty preferences");
    }
    return fail("unreachable");
}

SqlitePreferenceStore::SqlitePreferenceStore(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() = default;

bool SqlitePreferenceStore::HasKey(std::string_view key) const
{
    return _impl->live.find(key) != _impl->live.end();
}

std::string SqlitePreferenceStore::GetString(std::string_view key, std::string_view fallback) const
{
    return prefs::GetTyped<std::string>(_impl->live, key, fallback);
}

int32_t SqlitePreferenceStore::GetInt(std::string_view key, int32_t fallback) const
{
    return prefs::GetTyped<int32_t>(_impl->live, key, fallback);
}

float SqlitePreferenceStore::GetFloat(std::string_view key, float fallback) const
{
    return prefs::GetTyped<float>(_impl->live, key, fallback);
}

void SqlitePreferenceStore::SetString(std::string_view key, std::string_view value)
{
    _impl->Write(key, std::string(value));
}

void SqlitePreferenceStore::SetInt(std::string_view key, int32_t value)
{
    _impl->Write(key, value);
}

void SqlitePreferenceStore::SetFloat(std::string_view key, float value)
{
    _impl->Write(key, value);
}

void SqlitePreferenceStore::DeleteKey(std::string_view key)
{
    const auto it = _impl->live.find(key);
    if (it != _impl->live.end()) _impl->live.erase(it);
    // After DeleteAll the row is already gone from what the flush will write.
    if (_impl->clearAll)
    {
        const auto pendingIt = _impl->pending.find(key);
        if (pendingIt != _impl->pending.end()) _impl->pending.erase(pendingIt);
        return;
    }
    prefs::Put(_impl->pending, key, std::optional<PreferenceValue>());
}

void SqlitePreferenceStore::DeleteAll()
{
    _impl->live.clear();
    _impl->pending.clear();
    _impl->clearAll = true;
}

bool SqlitePreferenceStore::Flush()
{
    return _impl->Flush();
}

int SqlitePreferenceStore::FlushCount() const
{
    return _impl->flushCount;
}

const fs::path& SqlitePreferenceStore::Path() const
{
    return _impl->path;
}

const std::string& SqlitePreferenceStore::LastError() const
{
    return _impl->lastError;
}

} // namespace engine
