// Platform services: haptics switch and clamping, notifications on disk, analytics lines without secrets.
#include "engine/DateTime.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Notifications.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace
{
namespace fs = std::filesystem;
using namespace engine;

// Checks the haptics, notification and analytics services by calling them and then looking at what
// they recorded in memory or left on disk. TempFolder gives each file test its own directory and
// hands the services a subfolder that does not exist yet, so they have to create it; Mode and Read
// then inspect the result from outside. Persistence is tested by building a second service on the
// same folder, which can know only what the first one wrote. Reminder and Drive supply the input
// that several tests share.
class TempFolder : public testing::Test
{
  protected:
    void SetUp() override
    {
        // mkdtemp overwrites the six X characters in place, so the pattern has to be a mutable
        // string, and base is taken from it only after the call has succeeded.
        std::string pattern = (fs::path(testing::TempDir()) / "platform-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        base = pattern;
        data = base / "data"; // made by the services themselves
    }
    // base also covers files a test puts beside data. remove_all deletes a symbolic link itself
    // and does not follow it.
    void TearDown() override { fs::remove_all(base); }
    // Returns 0 when stat fails, so a missing file cannot match an expected mode such as 0600.
    static unsigned Mode(const fs::path& p)
    {
        struct stat st
        {
        };
        // The mask drops the file type bits: a regular file's 0100600 becomes 0600.
        return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
    }
    // A missing file and an empty one both read as an empty string, so a test that must tell them
    // apart has to check for existence separately.
    static std::string Read(const fs::path& p)
    {
        std::stringstream s;
        s << std::ifstream(p).rdbuf();
        return s.str();
    }
    fs::path base;
    fs::path data;
};
// Adds nothing to the fixture; googletest names a suite after its fixture class, so this gives the
// notification tests a suite of their own.
class NotificationFile : public TempFolder
{
};
class AnalyticsFile : public TempFolder
{
};

// --- Haptics --------------------------------------------------------------------------------------

TEST(Haptics, RecordsInOrderClampedAndNothingWhileSwitchedOff)
{
    RecordingHaptics h;
    using K = HapticEvent::Kind;
    h.PlayPreset(HapticPreset::HeavyImpact);
    // Both values lie outside the range 0 to 1: 1.5 is recorded as 1 and -2 as 0.
    h.PlayTransient(1.5f, -2.0f);
    // NaN compares false with everything, so a plain range check could let it through; it must be
    // recorded as 0. The duration of 100 is cut to 30.
    h.PlayContinuous(0.4f, std::nanf(""), 100.0f);
    h.Stop();
    ASSERT_EQ(h.events().size(), 4u);
    EXPECT_EQ(h.events()[0].kind, K::Preset);
    EXPECT_EQ(h.events()[0].preset, HapticPreset::HeavyImpact);
    EXPECT_EQ(h.events()[1].kind, K::Transient);
    EXPECT_FLOAT_EQ(h.events()[1].intensity, 1.0f);
    EXPECT_FLOAT_EQ(h.events()[1].sharpness, 0.0f);
    EXPECT_EQ(h.events()[2].kind, K::Continuous);
    EXPECT_FLOAT_EQ(h.events()[2].sharpness, 0.0f);
    EXPECT_FLOAT_EQ(h.events()[2].duration, 30.0f);
    EXPECT_EQ(h.events()[3].kind, K::Stop);

    h.Clear();
    h.SetHapticsActive(false); // ends a buzz in progress, then stays silent
    h.PlayPreset(HapticPreset::Success);
    h.PlayTransient(0.5f, 0.5f);
    h.PlayContinuous(0.5f, 0.5f, 1.0f);
    h.Stop();
    // Switching off again while already off must not record a second Stop, hence the single event
    // below.
    h.SetHapticsActive(false);
    ASSERT_EQ(h.events().size(), 1u);
    EXPECT_EQ(h.events()[0].kind, K::Stop);
    h.SetHapticsActive(true);
    h.PlayPreset(HapticPreset::Selection);
    // The Stop from switching off plus the Selection preset; switching back on records nothing
    // itself.
    EXPECT_EQ(h.events().size(), 2u);
}

// --- Notifications --------------------------------------------------------------------------------

ScheduledNotification Reminder(int id, int day, const char* channel = "daily")
{
    // Only id, day and channel vary. The month is March, so days 1 to 31 are all valid, and the
    // day alone decides the fire-time order between reminders.
    ScheduledNotification n;
    n.id = id;
    n.title = "Come back";
    // The accented letter makes the saved file carry text beyond ASCII, which must come back
    // unchanged.
    n.text = "Your zombies miss you \u00e9";
    n.smallIcon = "icon_small";
    n.largeIcon = "icon_large";
    n.fireTime = {2031, 3, day, 18, 30, 0};
    n.repeat = RepeatInterval::Daily;
    n.channel = channel;
    return n;
}

TEST(LocalDateTime, ParsesOnlyRealDates)
{
    // 2032 is a leap year, so 29 February exists; the same day in 2031 is in the rejected list
    // below.
    EXPECT_EQ(LocalDateTime::Parse("2032-02-29T23:59:59"), (LocalDateTime{2032, 2, 29, 23, 59, 59}));
    EXPECT_EQ((LocalDateTime{2031, 3, 9, 8, 5, 0}).ToString(), "2031-03-09T08:05:00");
    // Besides impossible dates and hour 24, the list covers wrong shapes: a space for the T, a
    // one-digit month, and a sign that keeps the length right but would pass a lenient number
    // parser.
    for (const char* bad : {"2031-02-29T00:00:00", "2031-13-01T00:00:00", "2031-01-01T24:00:00",
                            "2031-01-01 00:00:00", "2031-1-01T00:00:00", "", "+031-01-01T00:00:00"})
        EXPECT_FALSE(LocalDateTime::Parse(bad)) << bad;
}

TEST_F(NotificationFile, NotificationsPersistAcrossAReopenAndCancelWorks)
{
    {
        FileNotificationService n(data);
        std::string error;
        EXPECT_FALSE(n.Schedule(Reminder(1, 5), &error)); // its channel is not registered yet
        EXPECT_NE(error.find("unknown channel"), std::string::npos);
        ASSERT_TRUE(n.RegisterChannel({"daily", "Daily", "Daily reminders", NotificationImportance::High}));
        ASSERT_TRUE(n.Schedule(Reminder(2, 7)));
        // Scheduled after id 2 but due earlier (day 5 against day 7), so the order checked after
        // reopening cannot be mere insertion order.
        ASSERT_TRUE(n.Schedule(Reminder(1, 5)));
        ASSERT_TRUE(n.Schedule(Reminder(3, 6)));
        n.Cancel(3);
        // Cancelling an id that was never scheduled is harmless and leaves lastError empty.
        n.Cancel(42);
        ScheduledNotification bad = Reminder(4, 31);
        bad.fireTime.month = 4; // 31 April
        EXPECT_FALSE(n.Schedule(bad, &error));
        // Refused notifications are reported through the error argument; lastError stays empty
        // after both refusals.
        EXPECT_TRUE(n.lastError().empty()) << n.lastError();
    }
    EXPECT_EQ(Mode(data), 0700u);
    EXPECT_EQ(Mode(data / "notifications.json"), 0600u);
    // Saving must leave no other file behind in the folder.
    for (const auto& entry : fs::directory_iterator(data))
        EXPECT_EQ(entry.path().filename(), "notifications.json");

    FileNotificationService reopened(data);
    ASSERT_EQ(reopened.Channels().size(), 1u);
    EXPECT_EQ(reopened.Channels()[0].importance, NotificationImportance::High);
    const auto list = reopened.Scheduled();
    // Id 3 was cancelled and id 4 refused, which leaves two.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], Reminder(1, 5)); // fire-time order, every field kept
    EXPECT_EQ(list[1], Reminder(2, 7));

    ScheduledNotification moved = Reminder(1, 9); // same id replaces
    ASSERT_TRUE(reopened.Schedule(moved));
    // Id 1 moves from day 5 to day 9, past id 2 on day 7, so the replacement is now last.
    EXPECT_EQ(reopened.Scheduled().back(), moved);
    reopened.CancelAll();
    EXPECT_TRUE(FileNotificationService(data).Scheduled().empty());
}

TEST_F(NotificationFile, ABatchWritesTheListOnceAtItsOuterEnd)
{
    FileNotificationService n(data);
    ASSERT_TRUE(n.RegisterChannel({"daily", "Daily", "Daily reminders", NotificationImportance::High}));
    // Opens a separate service on each call, so it counts what is on disk and not what n holds in
    // memory.
    const auto storedCount = [&] { return FileNotificationService(data).Scheduled().size(); };
    {
        NotificationBatch outer(n);
        ASSERT_TRUE(n.Schedule(Reminder(1, 5)));
        {
            // Ending the inner batch must not write, because the outer one is still open.
            NotificationBatch inner(n);
            ASSERT_TRUE(n.Schedule(Reminder(2, 6)));
        }
        EXPECT_EQ(storedCount(), 0u); // still inside the outer batch
    }
    EXPECT_EQ(storedCount(), 2u);
    n.EndChanges(); // unmatched: later changes are still written at once
    n.Cancel(1);
    EXPECT_EQ(storedCount(), 1u);
}

TEST_F(NotificationFile, MalformedNotificationFileIsMovedAsideWithAWarning)
{
    // One body for each way to be malformed: broken syntax, a list of the wrong type, missing
    // fields, a channel that is not registered, an unknown importance, and deep unclosed nesting.
    const char* bodies[] = {
        "{not json",
        R"({"channels": [], "scheduled": {}})",
        R"({"channels": [], "scheduled": [{"id": 1}]})",
        R"({"channels": [], "scheduled": [{"id": 1, "title": "", "text": "", "smallIcon": "", "largeIcon": "",
            "fireTime": "2031-01-01T00:00:00", "repeat": "None", "channel": "nowhere"}]})",
        R"({"channels": [{"id": "a", "name": "", "description": "", "importance": "Loud"}], "scheduled": []})",
        "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[",
    };
    for (const char* body : bodies)
    {
        SCOPED_TRACE(body);
        // Clears the file moved aside by the previous body, so the counts below concern this one
        // alone.
        fs::remove_all(data);
        fs::create_directories(data);
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the service starts.
        std::ofstream(data / "notifications.json") << body;
        std::vector<std::string> warnings;
        FileNotificationService n(data, [&](std::string_view w) { warnings.emplace_back(w); });
        EXPECT_TRUE(n.Scheduled().empty());
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("moved it to notifications.json.damaged-"), std::string::npos)
            << warnings[0];
        EXPECT_FALSE(fs::exists(data / "notifications.json"));
        int aside = 0;
        for (const auto& entry : fs::directory_iterator(data))
            aside += entry.path().filename().string().starts_with("notifications.json.damaged-");
        EXPECT_EQ(aside, 1);
        // Reads the first entry the iterator yields, which is the moved file as long as the folder
        // holds nothing else.
        EXPECT_EQ(Read(fs::directory_iterator(data)->path()), body); // the damaged text is kept as it was
    }
}

TEST(RecordingNotifications, LogsCallsInOrder)
{
    RecordingNotifications n;
    n.RegisterChannel({"daily", "Daily", "", NotificationImportance::Default});
    n.Schedule(Reminder(7, 1));
    n.Cancel(7);
    n.CancelAll();
    EXPECT_EQ(n.calls(), (std::vector<std::string>{"channel daily", "schedule 7", "cancel 7", "cancelAll"}));
    EXPECT_TRUE(n.Scheduled().empty());
}

// --- Analytics ------------------------------------------------------------------------------------

void Drive(AnalyticsService& a)
{
    // Five calls, giving five records in this order. The app key and the apiToken parameter are
    // the values that must not show up in the output.
    a.Initialize("sk_live_0123456789abcdef");
    a.SetCustomUserId("player-1");
    a.Event("level_up", {{"level", int64_t(3)}, {"apiToken", std::string("tok_987")}, {"ratio", 0.5}});
    a.GameStarted("12");
    a.GameFinished("12", true, 340);
}

TEST(RecordingAnalytics, RecordsCallsWithSecretsRemoved)
{
    RecordingAnalytics a;
    Drive(a);
    const auto& r = a.records();
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[0].params.at("appKey"), AnalyticsValue(std::string("set")));
    // The parameter keeps its name and only its value is replaced; level, beside it, passes
    // through unchanged.
    EXPECT_EQ(r[2].params.at("apiToken"), AnalyticsValue(std::string("redacted")));
    EXPECT_EQ(r[2].params.at("level"), AnalyticsValue(int64_t(3)));
    EXPECT_EQ(r[4].sdk, "publisher");
    EXPECT_EQ(r[4].params.at("success"), AnalyticsValue(true));
}

TEST_F(AnalyticsFile, AnalyticsLinesParseBackWithoutTheAppKey)
{
    // A fixed clock gives every line the same known time: 14600 days after the epoch, which is
    // 2009-12-22 00:00 UTC.
    auto clock = std::make_shared<FixedClock>(
        std::chrono::system_clock::time_point(std::chrono::hours(24 * 365 * 40)));
    {
        JsonLinesAnalytics a(data, clock);
        Drive(a);
        a.Event("bad_text", {{"name", std::string("\xff\xfe")}}); // invalid UTF-8 must not throw
        EXPECT_TRUE(a.lastError().empty()) << a.lastError();
    }
    EXPECT_EQ(Mode(data / "analytics.jsonl"), 0600u);
    const std::string text = Read(data / "analytics.jsonl");
    // Searches the raw text for just the start of the key, so a shortened copy in any field would
    // be found too.
    EXPECT_EQ(text.find("sk_live"), std::string::npos);
    EXPECT_EQ(text.find("tok_987"), std::string::npos);

    struct Expected
    {
        const char* sdk;
        const char* event;
        nlohmann::json params;
    };
    // Drive's five calls and then bad_text, whose two invalid bytes each become U+FFFD, written in
    // UTF-8 as EF BF BD.
    const Expected expected[] = {
        {"general", "Initialize", {{"appKey", "set"}}},
        {"general", "SetCustomUserId", {{"userId", "player-1"}}},
        {"general", "level_up", {{"level", 3}, {"apiToken", "redacted"}, {"ratio", 0.5}}},
        {"publisher", "GameStarted", {{"levelNumber", "12"}}},
        {"publisher", "GameFinished", {{"levelNumber", "12"}, {"success", true}, {"score", 340}}},
        {"general", "bad_text", {{"name", "\xef\xbf\xbd\xef\xbf\xbd"}}},
    };
    std::istringstream lines(text);
    std::string line;
    // Formatted in the local zone, like the log itself, so the comparison holds whatever zone the
    // test runs in.
    const std::string stamp = FormatLocalTime(clock->Now(), "yyyy-MM-ddTHH:mm:ss.fff");
    for (const Expected& e : expected)
    {
        ASSERT_TRUE(std::getline(lines, line));
        const auto j = nlohmann::json::parse(line);
        // Exactly time, sdk, event and params; an additional field would fail here.
        EXPECT_EQ(j.size(), 4u) << line;
        EXPECT_EQ(j.at("time"), stamp);
        EXPECT_EQ(j.at("sdk"), e.sdk);
        EXPECT_EQ(j.at("event"), e.event);
        EXPECT_EQ(j.at("params"), e.params) << line;
    }
    EXPECT_FALSE(std::getline(lines, line));

    // A reopened log appends.
    JsonLinesAnalytics(data, clock).GameStarted("13");
    // The search text has no space after the colon, so it relies on the log being written as
    // compact JSON.
    EXPECT_NE(Read(data / "analytics.jsonl").find(R"("levelNumber":"13")"), std::string::npos);
}

TEST_F(AnalyticsFile, AnalyticsRefusesALinkPlantedInPlaceOfItsFile)
{
    // The folder must be made here because the link has to be in place before the service first
    // opens its file.
    fs::create_directories(data);
    std::ofstream(base / "elsewhere") << "";
    fs::create_symlink(base / "elsewhere", data / "analytics.jsonl");
    JsonLinesAnalytics a(data);
    a.GameStarted("1");
    // The refusal is reported through lastError and not by an exception, and the link's target
    // must still be empty.
    EXPECT_FALSE(a.lastError().empty());
    EXPECT_EQ(Read(base / "elsewhere"), "");
}
} // namespace
