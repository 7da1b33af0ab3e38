// Local notifications: channels, scheduled reminders, and backends that keep them in a file or in memory.
#pragma once
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class TypeRegistry;

enum class NotificationImportance
{
    None,
    Min,
    Low,
    Default,
    High,
};

enum class RepeatInterval
{
    None,
    Daily,
};
/// Registers NotificationImportance and RepeatInterval under their names, so content can name them.
void RegisterNotificationEnums(TypeRegistry& r);

struct NotificationChannel
{
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
};

/// A wall-clock moment in the device's local time zone, as the player reads it.
struct LocalDateTime
{
    int year = 2000;
    int month = 1; // 1..12
    int day = 1;   // 1..31, checked against the month
    int hour = 0;
    int minute = 0;
    int second = 0;

    /// The local date and time of `t` (TZ of the process).
    static LocalDateTime FromTimePoint(std::chrono::system_clock::time_point t);
    /// "yyyy-MM-ddTHH:mm:ss"; nothing for other text or an impossible date.
    static std::optional<LocalDateTime> Parse(std::string_view text);
    std::string ToString() const;
    bool IsValid() const;
    auto operator<=>(const LocalDateTime&) const = default;
};

struct ScheduledNotification
{
    /// Scheduling again with the same id replaces the earlier notification.
    int id = 0;
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    LocalDateTime fireTime;
    RepeatInterval repeat = RepeatInterval::None;
    /// Id of a registered channel.
    std::string channel;
    bool operator==(const ScheduledNotification&) const = default;
};

class NotificationService
{
  public:
    virtual ~NotificationService() = default;
    /// Adds or replaces a channel by id. False (with `error`) for an empty id or over-long text.
    virtual bool RegisterChannel(const NotificationChannel& channel, std::string* error = nullptr) = 0;
    virtual std::vector<NotificationChannel> Channels() const = 0;
    /// False (with `error`) for an invalid fire time, an unregistered channel, over-long text or too many
    /// scheduled notifications.
    virtual bool Schedule(const ScheduledNotification& notification, std::string* error = nullptr) = 0;
    /// Unknown ids are ignored.
    virtual void Cancel(int id) = 0;
    virtual void CancelAll() = 0;
    /// In fire-time order (then id).
    virtual std::vector<ScheduledNotification> Scheduled() const = 0;
    /// Between Begin and End (nested pairs count), a backend that stores the list may write it once at
    /// the outer End instead of after every change. Use NotificationBatch rather than calling these.
    virtual void BeginChanges() {}
    virtual void EndChanges() {}
};

/// Groups a run of changes (a day's reminders rescheduled at once) into one write of the list.
class NotificationBatch
{
  public:
    explicit NotificationBatch(NotificationService& service) : _service(service) { _service.BeginChanges(); }
    ~NotificationBatch() { _service.EndChanges(); }
    NotificationBatch(const NotificationBatch&) = delete;
    NotificationBatch& operator=(const NotificationBatch&) = delete;

  private:
    NotificationService& _service;
};

/// The list both backends keep, with the checks every backend applies.
class NotificationList
{
  public:
    /// Most notifications kept at once and the longest text field (bytes).
    static constexpr std::size_t kMaxScheduled = 256;
    static constexpr std::size_t kMaxText = 1024;
    bool RegisterChannel(const NotificationChannel& channel, std::string* error);
    bool Schedule(const ScheduledNotification& notification, std::string* error);
    /// True when something was removed.
    bool Cancel(int id);
    bool CancelAll();
    std::vector<NotificationChannel> channels;
    std::vector<ScheduledNotification> scheduled; // kept sorted
};

/// Keeps the list in `<data folder>/notifications.json` (mode 0600), rewritten atomically on each change
/// (once per NotificationBatch).
/// A file that cannot be read back is moved aside (`notifications.json.damaged-<time>`) with a warning and
/// the service starts empty.
class FileNotificationService final : public NotificationService
{
  public:
    /// Reads the file when present. The folder is made (0700) on first write. `warn` receives warnings.
    explicit FileNotificationService(std::filesystem::path dataFolder,
                                     std::function<void(std::string_view)> warn = {});
    bool RegisterChannel(const NotificationChannel& channel, std::string* error = nullptr) override;
    std::vector<NotificationChannel> Channels() const override { return _list.channels; }
    bool Schedule(const ScheduledNotification& notification, std::string* error = nullptr) override;
    void Cancel(int id) override;
    void CancelAll() override;
    std::vector<ScheduledNotification> Scheduled() const override { return _list.scheduled; }
    void BeginChanges() override { ++_batchDepth; }
    void EndChanges() override;

    const std::filesystem::path& path() const { return _path; }
    /// Why the last save failed; empty after a successful one. Changes stay in memory either way.
    const std::string& lastError() const { return _lastError; }

  private:
    void Load();
    /// Writes the list now, or at the end of the open batch.
    void Changed();
    void Save();
    void Warn(const std::string& text);
    std::filesystem::path _folder;
    std::filesystem::path _path;
    std::function<void(std::string_view)> _warn;
    NotificationList _list;
    std::string _lastError;
    int _batchDepth = 0;
    bool _unsaved = false;
};

/// In memory, with a log of the calls in order ("schedule 3", "cancel 3", "cancelAll", "channel id").
class RecordingNotifications final : public NotificationService
{
  public:
    bool RegisterChannel(const NotificationChannel& channel, std::string* error = nullptr) override;
    std::vector<NotificationChannel> Channels() const override { return _list.channels; }
    bool Schedule(const ScheduledNotification& notification, std::string* error = nullptr) override;
    void Cancel(int id) override;
    void CancelAll() override;
    std::vector<ScheduledNotification> Scheduled() const override { return _list.scheduled; }
    const std::vector<std::string>& calls() const { return _calls; }

  private:
    NotificationList _list;
    std::vector<std::string> _calls;
};
} // namespace engine
