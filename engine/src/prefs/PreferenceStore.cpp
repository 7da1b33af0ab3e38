// MemoryPreferenceStore: the in-memory store tests use in place of the SQLite one.
#include "PreferenceValues.h"

namespace engine
{

// Holds preferences in the map _live, which the getters read directly, so a write is visible
// before it is flushed. Setters and deletes change _live and raise _pending. A Flush that succeeds
// copies _live into three maps, split by value type, and lowers _pending again.
bool MemoryPreferenceStore::HasKey(std::string_view key) const
{
    return _live.find(key) != _live.end();
}

std::string MemoryPreferenceStore::GetString(std::string_view key, std::string_view fallback) const
{
    return prefs::GetTyped<std::string>(_live, key, fallback);
}

int32_t MemoryPreferenceStore::GetInt(std::string_view key, int32_t fallback) const
{
    return prefs::GetTyped<int32_t>(_live, key, fallback);
}

float MemoryPreferenceStore::GetFloat(std::string_view key, float fallback) const
{
    // A key holding another type counts as absent: after SetInt("a", 5), GetFloat("a", 1.0f)
    // returns 1.0f.
    return prefs::GetTyped<float>(_live, key, fallback);
}

void MemoryPreferenceStore::SetString(std::string_view key, std::string_view value)
{
    prefs::Put(_live, key, std::string(value));
    _pending = true;
}

void MemoryPreferenceStore::SetInt(std::string_view key, int32_t value)
{
    prefs::Put(_live, key, value);
    _pending = true;
}

void MemoryPreferenceStore::SetFloat(std::string_view key, float value)
{
    prefs::Put(_live, key, value);
    _pending = true;
}

void MemoryPreferenceStore::DeleteKey(std::string_view key)
{
    const auto it = _live.find(key);
    if (it != _live.end()) _live.erase(it);
    // Raised even when the key was not there, so deleting an unknown key still counts as a change.
    _pending = true;
}

void MemoryPreferenceStore::DeleteAll()
{
    _live.clear();
    _pending = true;
}

bool MemoryPreferenceStore::Flush()
{
    // A failing call leaves _pending, the snapshot and the count untouched. With _failuresLeft at
    // 2, two calls return false and the third writes.
    if (_failuresLeft > 0)
    {
        --_failuresLeft;
        return false;
    }
    // Rebuilt whole rather than patched: this store is for tests, and a snapshot cannot drift from _live.
    _flushedStrings.clear();
    _flushedInts.clear();
    _flushedFloats.clear();
    for (const auto& [key, value] : _live)
    {
        if (const auto* text = std::get_if<std::string>(&value))
            _flushedStrings.emplace(key, *text);
        else if (const auto* number = std::get_if<int32_t>(&value))
            _flushedInts.emplace(key, *number);
        else
            _flushedFloats.emplace(key, std::get<float>(value));
    }
    _pending = false;
    // Counts successful flushes only, including those with nothing pending.
    ++_flushCount;
    return true;
}

int MemoryPreferenceStore::FlushCount() const
{
    return _flushCount;
}

} // namespace engine
