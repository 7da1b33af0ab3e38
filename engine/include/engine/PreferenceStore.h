// Persistent player preferences: the store interface, an in-memory store for tests and the SQLite store
// the game ships with. Writes stay in memory until Flush() commits them all at once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace engine
{

/// A stored value; its alternative is the type it was written as, and typed gets of another type miss.
using PreferenceValue = std::variant<std::string, int32_t, float>;

/// Key-value store of strings, integers and floats. Writes are held in memory until Flush().
/// A get of a key written under another type returns the fallback. Not thread-safe: use from one thread.
class PreferenceStore
{
  public:
    virtual ~PreferenceStore() = default;
    /// True if the key holds a value of any type (flushed or not).
    virtual bool HasKey(std::string_view key) const = 0;
    /// The string at `key`, or `fallback` if the key is missing or holds another type.
    virtual std::string GetString(std::string_view key, std::string_view fallback = "") const = 0;
    /// The integer at `key`, or `fallback` if the key is missing or holds another type.
    virtual int32_t GetInt(std::string_view key, int32_t fallback = 0) const = 0;
    /// The float at `key`, or `fallback` if the key is missing or holds another type.
    virtual float GetFloat(std::string_view key, float fallback = 0.0f) const = 0;
    /// Replaces any earlier value of the key, whatever its type; gets see it at once, disk after Flush().
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    /// As SetString; the key then reads only through GetInt.
    virtual void SetInt(std::string_view key, int32_t value) = 0;
    /// As SetString; the key then reads only through GetFloat (NaN and infinities round-trip).
    virtual void SetFloat(std::string_view key, float value) = 0;
    /// Removes the key (no-op if missing); persisted by the next Flush().
    virtual void DeleteKey(std::string_view key) = 0;
    /// Removes every key; persisted by the next Flush().
    virtual void DeleteAll() = 0;
    /// Commits every held write in one transaction. Returns false (and keeps the writes held) on failure.
    virtual bool Flush() = 0;
    /// Number of successful flushes so far, including ones with nothing to write (tests read it).
    virtual int FlushCount() const = 0;
};

/// In-memory store for tests: same semantics; the "flushed" state is what a reopened store would read.
class MemoryPreferenceStore final : public PreferenceStore
{
  public:
    bool HasKey(std::string_view key) const override;
    std::string GetString(std::string_view key, std::string_view fallback = "") const override;
    int32_t GetInt(std::string_view key, int32_t fallback = 0) const override;
    float GetFloat(std::string_view key, float fallback = 0.0f) const override;
    void SetString(std::string_view key, std::string_view value) override;
    void SetInt(std::string_view key, int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    bool Flush() override;
    int FlushCount() const override;

    /// Flushed values of each type as of the last successful Flush(); a key is in at most one map.
    const std::map<std::string, std::string>& FlushedStrings() const { return _flushedStrings; }
    const std::map<std::string, int32_t>& FlushedInts() const { return _flushedInts; }
    const std::map<std::string, float>& FlushedFloats() const { return _flushedFloats; }
    /// True if a set or delete happened since the last successful Flush().
    bool HasPendingWrites() const { return _pending; }
    /// Makes the next `count` calls to Flush() fail, to test how callers cope with a failed commit.
    void FailNextFlushes(int count) { _failuresLeft = count; }

  private:
    std::map<std::string, PreferenceValue, std::less<>> _live;
    std::map<std::string, std::string> _flushedStrings;
    std::map<std::string, int32_t> _flushedInts;
    std::map<std::string, float> _flushedFloats;
    bool _pending = false;
    int _failuresLeft = 0;
    int _flushCount = 0;
};

/// SQLite-backed store: one database file in a data folder, read whole at open and served from memory.
class SqlitePreferenceStore final : public PreferenceStore
{
  public:
    /// Opens (or creates) `folder/prefs.db`. `warn` receives warnings (damaged database moved aside).
    /// Returns null and fills `error` if the store cannot be opened; a healthy database is never discarded.
    /// Writes not flushed when the store is destroyed are dropped.
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::filesystem::path& folder,
                                                       std::function<void(std::string_view)> warn,
                                                       std::string* error = nullptr);
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    bool HasKey(std::string_view key) const override;
    std::string GetString(std::string_view key, std::string_view fallback = "") const override;
    int32_t GetInt(std::string_view key, int32_t fallback = 0) const override;
    float GetFloat(std::string_view key, float fallback = 0.0f) const override;
    void SetString(std::string_view key, std::string_view value) override;
    void SetInt(std::string_view key, int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    /// Blocks up to ~200 ms if another connection holds the write lock, then fails.
    bool Flush() override;
    int FlushCount() const override;

    /// Full path of the database file.
    const std::filesystem::path& Path() const;
    /// Why the last failed Flush() failed; empty after a successful one.
    const std::string& LastError() const;

  private:
    struct Impl;
    explicit SqlitePreferenceStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

} // namespace engine
