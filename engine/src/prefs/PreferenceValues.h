// Helpers shared by the preference stores: typed lookup in a map of PreferenceValue.
#pragma once

#include "engine/PreferenceStore.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace engine::prefs
{

using ValueMap = std::map<std::string, PreferenceValue, std::less<>>;

/// The value of `key` if it was stored as a T, else `fallback` (no conversion between types).
template <typename T, typename Fallback>
T GetTyped(const ValueMap& values, std::string_view key, Fallback fallback)
{
    const auto it = values.find(key);
    if (it != values.end())
    {
        if (const T* value = std::get_if<T>(&it->second)) return *value;
    }
    return T(fallback);
}

/// Inserts or replaces `key` without building a std::string when the key already exists.
template <typename Map, typename Value> void Put(Map& values, std::string_view key, Value&& value)
{
    const auto it = values.find(key);
    if (it != values.end())
        it->second = std::forward<Value>(value);
    else
        values.emplace(std::string(key), std::forward<Value>(value));
}

} // namespace engine::prefs
