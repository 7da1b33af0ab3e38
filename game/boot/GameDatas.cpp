// Stored JSON of the player record: ordered members, partial overwrite, floats written short.
#include "game/boot/GameDatas.h"
#include "engine/JsonText.h"
#include "engine/Registry.h"
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace game
{
using nlohmann::ordered_json;

namespace
{
// 0.3f is stored as 0.3, not as the double 0.30000001192092896.
double ShortFloat(float f)
{
    // Without a precision argument, to_chars writes the fewest digits that still read back as the
    // same float. Parsing that text as a double makes the JSON writer print those few digits
    // again.
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    double d = 0.0;
    std::from_chars(buf, res.ptr, d);
    return d;
}

// Field table: one entry per member, in the stored order.
struct Member
{
    const char* name;
    // Each row sets exactly one of these four pointers. Which one is non-null tells ToJson and
    // OverwriteFromJson the member's type, so the null defaults matter.
    int32_t GameDatas::*i = nullptr;
    bool GameDatas::*b = nullptr;
    float GameDatas::*f = nullptr;
    std::string GameDatas::*s = nullptr;
};

// Both directions of storage walk this table: a field without a row is neither written nor read.
// The name is the stored key, so renaming one makes existing records look as if they lack that
// member. The pointer's position picks the type: a float needs two nullptr entries before it, a
// string three.
const Member kMembers[] = {
    {"coinCount", &GameDatas::coinCount},
    {"gemCount", &GameDatas::gemCount},
    {"soundOn", nullptr, &GameDatas::soundOn},
    {"haptic", nullptr, &GameDatas::haptic},
    {"music", nullptr, &GameDatas::music},
    {"notification", nullptr, &GameDatas::notification},
    {"musicVolume", nullptr, nullptr, &GameDatas::musicVolume},
    {"soundFXVolume", nullptr, nullptr, &GameDatas::soundFXVolume},
    {"levelInd", &GameDatas::levelInd},
    {"lastPlayedLevelInd", &GameDatas::lastPlayedLevelInd},
    {"randomizeLevel", nullptr, &GameDatas::randomizeLevel},
    {"totalSeconds", nullptr, nullptr, &GameDatas::totalSeconds},
    {"sessionSeconds", nullptr, nullptr, &GameDatas::sessionSeconds},
    {"levelGameOverSeconds", nullptr, nullptr, &GameDatas::levelGameOverSeconds},
    {"levelCompletedSeconds", nullptr, nullptr, &GameDatas::levelCompletedSeconds},
    {"lastLoginTime", nullptr, nullptr, nullptr, &GameDatas::lastLoginTime},
    {"secretButtonClickCount", &GameDatas::secretButtonClickCount},
};

// Unsigned values are compared as uint64_t, so one beyond the int64_t range cannot wrap to a
// negative and pass. 2147483647 fits and 2147483648 does not; 5.0 is held as a floating-point
// number and is refused.
bool FitsInt32(const ordered_json& v)
{
    if (!v.is_number_integer()) return false;
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    const int64_t i = v.get<int64_t>();
    return i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max();
}

// A clock's exact sum follows the float unless someone else changed the float.
void Advance(double& exact, float& field, double seconds)
{
    // Each call leaves the field equal to the narrowed sum, so a difference here means an outside
    // write. With exact at 100.25 and the field set to 0, the sum restarts from 0 before the step
    // is added.
    if (static_cast<float>(exact) != field) exact = field;
    exact += seconds;
    // From 524288 seconds on, neighbouring floats lie 0.0625 apart, so adding 0.016 straight to
    // the field would round away. The double gathers such steps until the narrowed value moves.
    field = static_cast<float>(exact);
}
} // namespace

std::string GameDatas::ToJson() const
{
    // ordered_json keeps insertion order, so the table's order becomes the text's order; plain
    // nlohmann::json would sort the keys.
    ordered_json j = ordered_json::object();
    for (const Member& m : kMembers)
    {
        if (m.i) j[m.name] = this->*m.i;
        if (m.b) j[m.name] = this->*m.b;
        // JSON has no NaN or infinity, and the library would write null, which loading skips as a
        // wrong type. Zero is stored in their place.
        if (m.f) j[m.name] = std::isfinite(this->*m.f) ? ShortFloat(this->*m.f) : 0.0;
        if (m.s) j[m.name] = this->*m.s;
    }
    return j.dump();
}

bool GameDatas::OverwriteFromJson(std::string_view text, std::string* warnings)
{
    ordered_json j;
    engine::JsonError error;
    engine::JsonLimits limits;
    limits.maxBytes = 1u << 20;
    limits.maxDepth = 16;
    // Parsing goes into a local value, so a failure returns before any field or exact sum has
    // changed.
    if (!engine::ParseOrderedJson(text, "GameDatas", j, error, limits))
    {
        if (warnings) *warnings = error.ToString();
        return false;
    }
    std::string skipped;
    auto skip = [&](const char* name) { skipped += (skipped.empty() ? "" : ", ") + std::string(name); };
    for (const Member& m : kMembers)
    {
        // The lookup starts from the table, so unknown members in the text are ignored without a
        // warning.
        auto it = j.find(m.name);
        if (it == j.end()) continue; // a missing member keeps the field's current value
        const ordered_json& v = *it;
        // A value of the right kind but out of range also reaches the final else: a coinCount of
        // 3000000000 is skipped and listed. Float members accept whole numbers, so 1 loads as 1.0,
        // and the 3.4e38 bound keeps the narrowing within float range. Booleans do not accept 0 or
        // 1.
        if (m.i && FitsInt32(v))
            this->*m.i = static_cast<int32_t>(v.get<int64_t>());
        else if (m.b && v.is_boolean())
            this->*m.b = v.get<bool>();
        else if (m.f && v.is_number() && std::isfinite(v.get<double>()) && std::abs(v.get<double>()) < 3.4e38)
            this->*m.f = v.get<float>();
        else if (m.s && v.is_string())
            this->*m.s = v.get<std::string>();
        else
            skip(m.name);
    }
    // The sums restart from the loaded floats, which drops any fraction left over from before the
    // load.
    _totalExact = totalSeconds;
    _levelCompletedExact = levelCompletedSeconds;
    _sessionExact = sessionSeconds;
    _levelGameOverExact = levelGameOverSeconds;
    if (warnings) *warnings = skipped.empty() ? "" : "members of the wrong type kept their values: " + skipped;
    return true;
}

void GameDatas::ClampToUsableRange(int32_t levelCount)
{
    if (levelCount > 0)
    {
        // This test must come before the clamp, which erases the evidence. With 20 levels, a
        // counter of 21 turns randomizeLevel on and becomes 20, while 0 becomes 1. The outer check
        // also matters because std::clamp requires its lower bound not to exceed the upper one.
        if (levelInd > levelCount) randomizeLevel = true;
        levelInd = std::clamp(levelInd, 1, levelCount);
    }
    coinCount = std::max(coinCount, 0);
    gemCount = std::max(gemCount, 0);
    musicVolume = std::clamp(musicVolume, 0.0f, 1.0f);
    soundFXVolume = std::clamp(soundFXVolume, 0.0f, 1.0f);
}

void GameDatas::AdvanceSessionClocks(double seconds)
{
    // StartOperations zeroes sessionSeconds after loading without touching the exact sum; the
    // comparison inside Advance picks that up on the next call.
    Advance(_sessionExact, sessionSeconds, seconds);
    Advance(_totalExact, totalSeconds, seconds);
}

void GameDatas::AdvanceLevelClocks(double seconds)
{
    Advance(_levelGameOverExact, levelGameOverSeconds, seconds);
    Advance(_levelCompletedExact, levelCompletedSeconds, seconds);
}

// This list is separate from storage: a new saved field needs a row in kMembers, whether or not it
// is registered here.
void GameDatas::Register(engine::TypeRegistry& r)
{
    // The record's construction values are its defaults; the asset only names the shared instance.
    r.Record<GameDatas>("GameDatas")
        .Field("coinCount", &GameDatas::coinCount)
        .Field("gemCount", &GameDatas::gemCount)
        .Field("musicVolume", &GameDatas::musicVolume)
        .Field("soundFXVolume", &GameDatas::soundFXVolume);
}
} // namespace game
