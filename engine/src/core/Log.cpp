// Debug log sink: kept in memory for tests and mirrored to a file when the front end asks.
#include "engine/Log.h"
#include <cstdio>

namespace engine
{
// Keeps recent log entries in memory and copies each one to an optional file, with warnings and
// errors also going to stderr on request.
LogSink::~LogSink()
{
    if (_file) std::fclose(_file);
}

void LogSink::Write(LogLevel level, std::string_view text)
{
    // At capacity the oldest half is dropped in one go: with 1000 entries, 500 go.
    if (_entries.size() >= capacity && !_entries.empty()) _entries.erase(_entries.begin(), _entries.begin() + _entries.size() / 2);
    _entries.push_back({level, std::string(text)});
    static const char* prefix[] = {"", "warning: ", "error: "};
    const int idx = static_cast<int>(level);
    if (_file)
    {
        // A string_view need not end in a null, so the length is passed explicitly.
        std::fprintf(_file, "%s%.*s\n", prefix[idx], static_cast<int>(text.size()), text.data());
        std::fflush(_file);
    }
    if (echoWarnings && level != LogLevel::Info)
        std::fprintf(stderr, "%s%.*s\n", prefix[idx], static_cast<int>(text.size()), text.data());
}

bool LogSink::Contains(std::string_view fragment) const
{
    for (const auto& e : _entries)
        if (e.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogSink::OpenFile(const std::string& path)
{
    if (_file) std::fclose(_file);
    // Mode "w" empties an existing file. After a failed open _file is null and Write skips the
    // file.
    _file = std::fopen(path.c_str(), "w");
    return _file != nullptr;
}
} // namespace engine
