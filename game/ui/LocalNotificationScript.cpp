// Scheduling, replacing and cancelling the retention reminders on the device's notifications service.
#include "game/ui/LocalNotificationScript.h"
#include "engine/DateTime.h"
#include "engine/PreferenceStore.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/platform/Notifications.h"
#include <algorithm>
#include <array>
#include <chrono>

namespace game
{
namespace
{
// One row of the reminder table. The id is both the preference key that holds the device's number
// and the name of the channel, so renaming it cuts the link to a reminder already pending.
struct Reminder
{
    const char* id;
    const char* title;
    const char* message;
};

/// Reminder k (from 1) fires on the (k + 1)-th day after today, at noon plus the current minute.
constexpr std::array<Reminder, 10> kReminders{{
    {"retDay1", "Come and Play", "Spoil Me Darling!"},
    {"retDay2", "You need to be very beautiful", "Shine your character..."},
    {"retDay3", "Are you enough crazy to spoil everybody?", "Be a cute girl, become popular!"},
    {"retDay4", "Tattoos are very interesting, can you collect them?", "Collecting items is very important"},
    {"retDay5", "This mission is yours!", "Today is a very special day. Make up time!"},
    {"retDay6", "Make-up time baby", "Be careful about nail cutters.. They are dangerous"},
    {"retDay7", "Are you ready to fun", "Come and join the game..."},
    {"retDay8", "You are about to become very popular", "Only experts can success it. Is that you?"},
    {"retDay9", "Prove your abilities!", "Just open the game..."},
    {"retDay10", "Show your proven ability to us", "Come back..."},
}};
constexpr int kMinutesPerDay = 1440;
constexpr const char* kSmallIcon = "retention";
constexpr const char* kLargeIcon = "large";

// Prefers the world's clock service, so the time can be supplied from outside, and falls back to
// the system clock.
std::chrono::system_clock::time_point Now(const engine::World& w)
{
    return w.services.clock ? w.services.clock->Now() : std::chrono::system_clock::now();
}

/// The device hands out a fresh number for every notification sent: one above any it holds.
int NextNumber(const engine::NotificationService& service)
{
    // Starting from 0 makes the first number 1 when nothing is scheduled; with 3 and 7 held, the
    // result is 8.
    int highest = 0;
    for (const engine::ScheduledNotification& n : service.Scheduled())
        highest = std::max(highest, n.id);
    return highest + 1;
}
} // namespace

void LocalNotificationScript::Start()
{
    // gameData has to be set before this runs, or nothing is scheduled.
    SetRetentionNotifications();
}

void LocalNotificationScript::SetRetentionNotifications()
{
    engine::World& w = world();
    // Leaves before anything is cancelled: with the flag off, reminders already pending stay until
    // RemoveNotification is called.
    if (!gameData || !gameData->notification || !w.services.notifications) return;
    // At 15:20 this gives (36 - 15) * 60 = 1260 minutes, which is 12:20 tomorrow.
    const int b = MinutesToNextNoon(engine::LocalDateTime::FromTimePoint(Now(w)).hour);
    // Lives until the method returns, so it spans the cancelling and scheduling of all the
    // reminders.
    engine::NotificationBatch batch(*w.services.notifications);
    for (std::size_t k = 0; k < kReminders.size(); ++k)
    {
        const Reminder& r = kReminders[k];
        // Continuing from 15:20, the first reminder is 1260 + 1440 = 2700 minutes away, at 12:20
        // the day after tomorrow, and the tenth 1260 + 14400 = 15660. One that fails only logs a
        // warning, and the loop goes on.
        SetNotification(r.title, r.message, b + static_cast<int>(k + 1) * kMinutesPerDay, kSmallIcon, r.id);
    }
    // The numbers must survive a run that ends without a pause, or the next run could not replace them.
    if (w.services.prefs) w.services.prefs->Flush();
}

void LocalNotificationScript::SetNotification(std::string title, std::string message, int minutes,
                                              std::string iconName, std::string id)
{
    engine::World& w = world();
    engine::NotificationService* service = w.services.notifications.get();
    engine::PreferenceStore* prefs = w.services.prefs.get();
    if (!service) return;
    // The stored number is the only handle on the earlier reminder; without preferences it cannot
    // be found, and the new one is added beside it.
    if (prefs && prefs->HasKey(id)) service->Cancel(prefs->GetInt(id));

    // Each reminder has a channel of its own, so a player can silence single days in the settings.
    std::string error;
    // If the channel is refused, the earlier reminder is already cancelled and no new one takes
    // its place.
    if (!service->RegisterChannel(
            {id, id + "Channel", id + "ChannelDescription", engine::NotificationImportance::High}, &error))
    {
        w.log.LogWarning("LocalNotificationScript: channel " + id + ": " + error);
        return;
    }
    engine::ScheduledNotification n;
    // Taken from the service's current list, so it has to be asked for again for each reminder,
    // after the previous one was scheduled.
    n.id = NextNumber(*service);
    n.title = std::move(title);
    n.text = std::move(message);
    n.smallIcon = std::move(iconName);
    n.largeIcon = kLargeIcon;
    // The minutes are added to the absolute time first and the sum is then converted to local
    // time, so day and month rollovers need no handling here.
    n.fireTime = engine::LocalDateTime::FromTimePoint(Now(w) + std::chrono::minutes(minutes));
    n.channel = id;
    if (!service->Schedule(n, &error))
    {
        w.log.LogWarning("LocalNotificationScript: " + id + ": " + error);
        return;
    }
    // Stored only after the service has accepted the reminder. It is not flushed here;
    // SetRetentionNotifications does that once after its loop.
    if (prefs) prefs->SetInt(id, n.id);
}

void LocalNotificationScript::RemoveNotification()
{
    engine::World& w = world();
    engine::NotificationService* service = w.services.notifications.get();
    engine::PreferenceStore* prefs = w.services.prefs.get();
    // Both services are needed: the numbers to cancel are known only through the preferences.
    if (!service || !prefs) return;
    engine::NotificationBatch batch(*service);
    for (const Reminder& r : kReminders)
        if (prefs->HasKey(r.id)) service->Cancel(prefs->GetInt(r.id));
}

void LocalNotificationScript::Register(engine::TypeRegistry& r)
{
    r.Component<LocalNotificationScript>("LocalNotificationScript")
        .Field("gameData", &LocalNotificationScript::gameData)
        .Op("SetRetentionNotifications", &LocalNotificationScript::SetRetentionNotifications)
        .Op("RemoveNotification", &LocalNotificationScript::RemoveNotification);
}
} // namespace game
