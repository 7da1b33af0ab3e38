// The retention reminders on the device, the analytics start-up, the ground distance and the rating prompt.
#include "engine/platform/Analytics.h"
#include "engine/platform/Notifications.h"
#include "game/ui/AnalyticsBootstrap.h"
#include "game/ui/LocalNotificationScript.h"
#include "game/ui/RateUs.h"
#include "game/ui/Utilitiess.h"
#include "support/GameWorld.h"
#include <ctime>
#include <gtest/gtest.h>
#include <optional>

using testing_support::GameWorld;

namespace
{
/// A local wall-clock moment as a time point (June: no daylight-saving change near it).
std::chrono::system_clock::time_point LocalTime(int year, int month, int day, int hour, int minute)
{
    // Value-initialised so that the fields not set below, seconds among them, are zero rather than
    // garbage.
    std::tm tm{};
    // std::tm counts years from 1900 and months from 0, so June 2026 is stored as 126 and 5.
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    // A negative value lets mktime decide whether daylight saving applies. Zero would claim
    // standard time and move the hour by one in a zone that is on summer time.
    tm.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

// A world with one reminder script wired to a recording device. Building it runs no frame, so a
// test can still set the clock or clear the notification flag before Frames(1) triggers the
// scheduling.
struct Reminders
{
    GameWorld g;
    std::shared_ptr<engine::RecordingNotifications> device =
        std::make_shared<engine::RecordingNotifications>();
    std::shared_ptr<game::GameDatas> data = std::make_shared<game::GameDatas>();
    game::LocalNotificationScript* script = nullptr;

    Reminders()
    {
        g.world->services.notifications = device;
        data->notification = true;
        script = g.world->CreateGameObject("Notifications")->AddComponent<game::LocalNotificationScript>();
        // Set after AddComponent but before any frame, in time for the first frame's scheduling.
        // The test keeps the same object in `data`, so later changes to it reach the script.
        script->gameData = data;
    }
    /// The pending reminder whose number is stored under `id`.
    std::optional<engine::ScheduledNotification> Stored(const std::string& id) const
    {
        // The lookup goes from key to stored number to pending reminder, with -1 standing for a
        // key that was never written.
        for (const auto& n : device->Scheduled())
            if (n.id == g.prefs->GetInt(id, -1)) return n;
        // Reached both when no number is stored and when the stored number no longer belongs to a
        // pending reminder.
        return std::nullopt;
    }
};
} // namespace

TEST(Retention, TenRemindersFromNoonOfTheDayAfterTomorrowOnTheirOwnChannels)
{
    Reminders r;
    r.g.clock->Set(LocalTime(2026, 6, 10, 23, 5));
    // From 23:00 to the next noon is 13 hours, or 780 minutes. Only the hour is passed in, which
    // is why the 5 minutes past survive into the 12:05 expected below.
    EXPECT_EQ(game::LocalNotificationScript::MinutesToNextNoon(23), 780);
    r.g.Frames(1); // the first frame schedules

    ASSERT_EQ(r.device->Scheduled().size(), 10u);
    for (int k = 1; k <= 10; ++k)
    {
        const std::string id = "retDay" + std::to_string(k);
        SCOPED_TRACE(id);
        const auto n = r.Stored(id);
        ASSERT_TRUE(n) << "the device's number is stored under the id";
        // 23:05 + 780 minutes is tomorrow 12:05; reminder k fires k days after that.
        EXPECT_EQ(n->fireTime, (engine::LocalDateTime{2026, 6, 11 + k, 12, 5, 0}));
        EXPECT_EQ(n->channel, id);
        EXPECT_EQ(n->smallIcon, "retention");
        EXPECT_EQ(n->largeIcon, "large");
    }
    EXPECT_EQ(r.Stored("retDay1")->title, "Come and Play");
    EXPECT_EQ(r.Stored("retDay1")->text, "Spoil Me Darling!");
    EXPECT_EQ(r.Stored("retDay10")->text, "Come back...");
    const auto channels = r.device->Channels();
    ASSERT_EQ(channels.size(), 10u);
    // Compared with the channel's own id, so the check does not depend on which channel was
    // registered first.
    EXPECT_EQ(channels[0].name, channels[0].id + "Channel");
    EXPECT_EQ(channels[0].description, channels[0].id + "ChannelDescription");
    EXPECT_EQ(channels[0].importance, engine::NotificationImportance::High);
    EXPECT_EQ(r.g.prefs->FlushedInts().count("retDay10"), 1u) << "the numbers outlive a run without a pause";
}

TEST(Retention, SchedulingAgainReplacesTheTenAndRemoveCancelsThem)
{
    Reminders r;
    r.g.clock->Set(LocalTime(2026, 6, 10, 9, 30));
    r.g.Frames(1);
    // Read now because the second run stores a new number under the same key.
    const int firstDay1 = r.g.prefs->GetInt("retDay1");
    r.g.clock->Set(LocalTime(2026, 6, 11, 18, 40)); // the next day's run
    r.script->SetRetentionNotifications();

    const auto pending = r.device->Scheduled();
    ASSERT_EQ(pending.size(), 10u) << "no reminder of the first run is left";
    // 18:40 plus 18 hours is 12:40 on 12 June, and reminder 1 comes a day later, so 13 June 12:40
    // is the earliest time allowed.
    for (const auto& n : pending)
        EXPECT_GE(n.fireTime, (engine::LocalDateTime{2026, 6, 13, 12, 40, 0})) << n.title;
    EXPECT_NE(r.g.prefs->GetInt("retDay1"), firstDay1);
    EXPECT_EQ(r.Stored("retDay1")->fireTime, (engine::LocalDateTime{2026, 6, 13, 12, 40, 0}));

    r.script->RemoveNotification();
    EXPECT_TRUE(r.device->Scheduled().empty());
}

TEST(Retention, NotificationsOffScheduleAndCancelNothing)
{
    Reminders r;
    // A planted number gives a wrongly made cancel something to act on, and a wrongly made
    // schedule something to overwrite.
    r.g.prefs->SetInt("retDay1", 7); // from an earlier run
    r.data->notification = false;
    r.g.Frames(1);
    // The first frame and a direct call are two ways into scheduling, and both have to respect the
    // flag.
    r.script->SetRetentionNotifications();
    EXPECT_TRUE(r.device->calls().empty());
    EXPECT_EQ(r.g.prefs->GetInt("retDay1"), 7);
}

TEST(AnalyticsBootstrap, InitialisesTheSdkThenGivesItTheStoredUserId)
{
    GameWorld g;
    auto analytics = std::make_shared<engine::RecordingAnalytics>();
    g.world->services.analytics = analytics;
    g.prefs->SetString("ZEFA_USER_ID", "0123456789abcdef0123456789abcdef");
    // No frame is run in this test, so both calls must happen while the component is being added.
    // The recorder and the user id therefore have to be in place first.
    g.world->CreateGameObject("Analytics")->AddComponent<game::AnalyticsBootstrap>();
    ASSERT_EQ(analytics->records().size(), 2u);
    EXPECT_EQ(analytics->records()[0].event, "Initialize");
    EXPECT_EQ(analytics->records()[1].event, "SetCustomUserId");
    EXPECT_EQ(std::get<std::string>(analytics->records()[1].params.at("userId")),
              "0123456789abcdef0123456789abcdef");
}

TEST(Utilitiess, DistanceCountsOnlyTheGroundPlane)
{
    struct Case
    {
        glm::vec3 from, to;
        float distance;
    };
    // In the first case 3 and 4 on the ground give 5, where counting the height difference of 7
    // would give about 8.6. The second differs in height alone and gives 0.
    const Case cases[] = {
        {{0, 5, 0}, {3, -2, 4}, 5.0f},
        {{1, 0, 1}, {1, 100, 1}, 0.0f},
        {{-2, 0, 0}, {2, 0, 0}, 4.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(game::Utilitiess::Distance(c.from, c.to), c.distance);
    EXPECT_TRUE(game::Utilitiess::InternetStatus());
}

TEST(RateUs, LaterAsksAgainARatingIsRememberedAndBothAreReported)
{
    GameWorld g;
    auto analytics = std::make_shared<engine::RecordingAnalytics>();
    g.world->services.analytics = analytics;
    engine::GameObject* host = g.world->CreateGameObject("RateUs");
    engine::GameObject* panel = g.world->CreateGameObject("Panel");
    engine::GameObject* buttons = g.world->CreateGameObject("Buttons");
    engine::GameObject* thanks = g.world->CreateGameObject("Thanks");
    panel->transform()->SetParent(host->transform());
    buttons->transform()->SetParent(panel->transform());
    thanks->transform()->SetParent(panel->transform());
    auto* rate = host->AddComponent<game::RateUs>();
    rate->ratePanel = panel;
    rate->answerButtons = buttons;
    rate->thanks = thanks;
    rate->Awake(); // as made from content: fields first, then creation
    // The prompt has to start hidden, or the visible panel checked below would prove nothing about
    // CallRateUs.
    ASSERT_FALSE(panel->activeSelf());
    // Rereads the records at each call and keeps only the answers, in order, so other events do
    // not disturb the comparison.
    auto answers = [&]
    {
        std::vector<std::string> out;
        for (const auto& r : analytics->records())
            if (r.event == "RateUsAnswer") out.push_back(std::get<std::string>(r.params.at("answer")));
        return out;
    };

    rate->CallRateUs();
    EXPECT_TRUE(panel->activeSelf());
    rate->RateLater();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(g.prefs->HasKey(game::RateUs::kRatedKey));

    rate->CallRateUs(); // a later request asks again
    ASSERT_TRUE(panel->activeSelf());
    rate->RateNow();
    EXPECT_TRUE(thanks->activeSelf());
    EXPECT_FALSE(buttons->activeSelf());
    // Checked before any further frame, so the rating must be flushed at once and not when the
    // thanks close.
    EXPECT_EQ(g.prefs->FlushedInts().at(game::RateUs::kRatedKey), 1);
    // 90 frames of 1/60 s are 1.5 s, within which the thanks must have closed the panel.
    g.Frames(90);
    EXPECT_FALSE(panel->activeSelf()) << "the thanks close the prompt";
    EXPECT_EQ(answers(), (std::vector<std::string>{"later", "rate"}));

    rate->CallRateUs();
    EXPECT_FALSE(panel->activeSelf()) << "a player who rated is not asked again";
}
