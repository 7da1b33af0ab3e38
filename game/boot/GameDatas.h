// The stored player record: currencies, settings, level progress and play clocks.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine
{
class TypeRegistry;
}

namespace game
{
/// One shared instance per run (the "GameDatas" asset). Member order is the stored JSON's order.
struct GameDatas
{
    int32_t coinCount = 0;
    int32_t gemCount = 0;
    bool soundOn = false;
    bool haptic = false;
    bool music = false;
    bool notification = false;
    float musicVolume = 1.0f;
    float soundFXVolume = 1.0f;
    int32_t levelInd = 0;
    int32_t lastPlayedLevelInd = 0;
    bool randomizeLevel = false;
    float totalSeconds = 0.0f;
    float sessionSeconds = 0.0f;
    float levelGameOverSeconds = 0.0f;
    float levelCompletedSeconds = 0.0f;
    std::string lastLoginTime;
    int32_t secretButtonClickCount = 0;

    /// The record as stored: one JSON object, members in declaration order.
    std::string ToJson() const;
    /// Overwrites the fields whose members are present (and of the right type) in `text`; other fields
    /// keep their values. False when `text` is not a JSON object; `warnings` lists skipped members.
    bool OverwriteFromJson(std::string_view text, std::string* warnings = nullptr);

    /// Holds stored values to what the game can use: the level counter within 1..`levelCount` (past
    /// the end means every level was played, so random levels follow), currencies not below 0 and the
    /// volumes within 0..1. `levelCount` 0 leaves the counter alone.
    void ClampToUsableRange(int32_t levelCount);

    /// Adds scaled frame time to the session clocks. The float fields are written from double sums,
    /// because adding a frame's time to a float stops changing it after some hundred hours.
    void AdvanceSessionClocks(double seconds);
    /// Adds frame time to the level clocks (the orchestrator calls it while the level is unfinished).
    void AdvanceLevelClocks(double seconds);

    static void Register(engine::TypeRegistry& r);

private:
    // Exact sums behind the float clocks; resynchronised whenever someone else wrote the float.
    double _totalExact = 0.0;
    double _levelCompletedExact = 0.0;
    double _sessionExact = 0.0;
    double _levelGameOverExact = 0.0;
};
} // namespace game
