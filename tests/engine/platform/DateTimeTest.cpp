// FormatLocalTime: pattern fields, zero padding, milliseconds (also before 1970) and the local time zone.
#include "engine/DateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace
{

using namespace std::chrono;
using engine::FormatLocalTime;

// Sets TZ for one test and restores the previous zone afterwards.
class DateTimeTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        if (const char* tz = std::getenv("TZ")) _savedTz = tz;
        UseZone("UTC");
    }
    void TearDown() override
    {
        if (_savedTz)
            setenv("TZ", _savedTz->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    static void UseZone(const char* tz)
    {
        setenv("TZ", tz, 1);
        tzset();
    }

  private:
    std::optional<std::string> _savedTz;
};

// 2024-03-05 07:08:09.045 UTC: every field below 10, so each one needs its padding.
const system_clock::time_point kSample = sys_days{year{2024} / 3 / 5} + 7h + 8min + 9s + 45ms;

TEST_F(DateTimeTest, PatternsInUtc)
{
    const struct
    {
        const char* pattern;
        const char* expected;
    } cases[] = {
        {"yyyyMMdd", "20240305"},
        {"yyyyMMddHHmmss", "20240305070809"},
        {"yyyyMMddHHmmssfff", "20240305070809045"},
        {"yyyy-MM-dd HH:mm:ss.fff", "2024-03-05 07:08:09.045"},
        {"save_ddMMyyyy.dat", "save_05032024.dat"},
        {"y M d H m s f", "y M d H m s f"}, // single letters are not fields
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatLocalTime(kSample, c.pattern), c.expected) << "pattern " << c.pattern;
}

TEST_F(DateTimeTest, MillisecondsArePaddedAndFloorBeforeTheEpoch)
{
    const system_clock::time_point midnight = sys_days{year{2030} / 12 / 31};
    EXPECT_EQ(FormatLocalTime(midnight, "yyyyMMddHHmmssfff"), "20301231000000000");
    EXPECT_EQ(FormatLocalTime(midnight + 999ms + 999us, "ss.fff"), "00.999") << "sub-milliseconds truncate";
    EXPECT_EQ(FormatLocalTime(midnight + 7ms, "fff"), "007");
    EXPECT_EQ(FormatLocalTime(system_clock::time_point{} - 1ms, "yyyyMMddHHmmssfff"), "19691231235959999");
}

TEST_F(DateTimeTest, UsesTheLocalZoneNotUtc)
{
    // POSIX zone strings need no tz database: "<+0530>-5:30" is 5 h 30 min east of UTC.
    UseZone("<+0530>-5:30");
    EXPECT_EQ(FormatLocalTime(kSample, "yyyyMMddHHmmss"), "20240305123809");
    UseZone("<-10>10");
    EXPECT_EQ(FormatLocalTime(kSample, "yyyy-MM-dd HH"), "2024-03-04 21") << "the date rolls back too";
}

TEST(FixedClock, SetAndAdvanceMoveOnlyWhenTold)
{
    engine::FixedClock clock(kSample);
    const engine::Clock& source = clock;
    clock.Advance(-1500ms);
    EXPECT_EQ(source.Now(), kSample - 1500ms);
    clock.Set(system_clock::time_point{});
    EXPECT_EQ(source.Now(), system_clock::time_point{});
}

} // namespace
