// The ten daily retention reminders: every start replaces the pending ones, so a player who comes back
// every day never sees one, and one who stops playing hears from the game once a day for ten days.
#pragma once
#include "engine/Component.h"
#include "game/boot/GameDatas.h"
#include <memory>
#include <string>

namespace engine
{
class TypeRegistry;
}

namespace game
{
class LocalNotificationScript : public engine::Component
{
  public:
    /// The shared player record: its `notification` flag decides whether anything is scheduled.
    std::shared_ptr<GameDatas> gameData;

    void Start() override;

    /// Schedules the ten reminders from now, replacing those of an earlier run.
    void SetRetentionNotifications();
    /// One reminder `minutes` from now on its own channel `id`; the device's number for it is stored
    /// under `id`, and the reminder stored there before is cancelled first.
    void SetNotification(std::string title, std::string message, int minutes, std::string iconName,
                         std::string id);
    /// Cancels the ten reminders stored under "retDay1" to "retDay10".
    void RemoveNotification();

    /// Minutes from the hour `hour` (0..23) of today to noon of tomorrow, at the same minute.
    static int MinutesToNextNoon(int hour) { return (36 - hour) * 60; }

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
