// The debug log: the game's developer traces, readable by tests and optionally mirrored to a file.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
enum class LogLevel
{
    Info,
    Warning,
    Error
};

struct LogEntry
{
    LogLevel level;
    std::string text;
};

class LogSink
{
public:
    ~LogSink();
    void Log(std::string_view text) { Write(LogLevel::Info, text); }
    void LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
    void LogError(std::string_view text) { Write(LogLevel::Error, text); }
    void Write(LogLevel level, std::string_view text);

    /// Every entry so far, oldest first (bounded by `capacity`; older entries are dropped).
    const std::vector<LogEntry>& Entries() const { return _entries; }
    /// True when some entry contains `fragment`.
    bool Contains(std::string_view fragment) const;
    void Clear() { _entries.clear(); }
    /// Mirrors every later entry to a file (one line each); returns false when it cannot be opened.
    bool OpenFile(const std::string& path);
    /// Also echo warnings and errors to stderr.
    bool echoWarnings = false;
    std::size_t capacity = 100000;

private:
    std::vector<LogEntry> _entries;
    std::FILE* _file = nullptr;
};
} // namespace engine
