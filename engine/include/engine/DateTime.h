// Wall-clock time for the engine: a replaceable clock and local-time formatting for stamps and file names.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace engine
{

/// Source of the current time, replaceable in tests.
class Clock
{
  public:
    virtual ~Clock() = default;
    /// The current wall-clock time.
    virtual std::chrono::system_clock::time_point Now() const = 0;
};

/// The operating system's wall clock.
class SystemClock final : public Clock
{
  public:
    std::chrono::system_clock::time_point Now() const override;
};

/// A clock that only moves when told to.
class FixedClock final : public Clock
{
  public:
    explicit FixedClock(std::chrono::system_clock::time_point t) : _now(t) {}
    std::chrono::system_clock::time_point Now() const override { return _now; }
    /// Jumps to `t`.
    void Set(std::chrono::system_clock::time_point t) { _now = t; }
    /// Moves the clock by `delta` (negative moves it back).
    void Advance(std::chrono::milliseconds delta) { _now += delta; }

  private:
    std::chrono::system_clock::time_point _now;
};

/// Formats `t` in the process's LOCAL time zone (TZ) with a pattern: yyyy, MM, dd, HH, mm, ss and fff
/// (milliseconds) become zero-padded numbers, every other character is copied.
/// Returns an empty string if the time cannot be converted to a calendar date.
std::string FormatLocalTime(std::chrono::system_clock::time_point t, std::string_view pattern);

} // namespace engine
