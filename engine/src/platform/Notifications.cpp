// Notification lists, their checks, the JSON file backend and the recording backend.
#include "engine/platform/Notifications.h"
#include "PrivateFiles.h"
#include "engine/JsonText.h"
#include "engine/Registry.h"
#include <algorithm>
#include <array>
#include <charconv>
#include <ctime>
#include <nlohmann/json.hpp>

namespace engine
{
namespace
{
using json = nlohmann::json;

// These names are what the JSON file stores. Renaming one makes files saved with the old name fail
// to load, because FromJson rejects a name it cannot find here.
constexpr std::array<std::pair<NotificationImportance, const char*>, 5> kImportance{{
    {NotificationImportance::None, "None"},
    {NotificationImportance::Min, "Min"},
    {NotificationImportance::Low, "Low"},
    {NotificationImportance::Default, "Default"},
    {NotificationImportance::High, "High"},
}};
constexpr std::array<std::pair<RepeatInterval, const char*>, 2> kRepeat{{
    {RepeatInterval::None, "None"},
    {RepeatInterval::Daily, "Daily"},
}};

template <class E, std::size_t N>
const char* NameOf(const std::array<std::pair<E, const char*>, N>& table, E v)
{
    for (const auto& [value, name] : table)
        if (value == v) return name;
    // A value outside the table is written under the first row's name, "None" in both tables. The
    // way back is stricter: ValueOf returns nothing for an unknown name.
    return table[0].second;
}
template <class E, std::size_t N>
std::optional<E> ValueOf(const std::array<std::pair<E, const char*>, N>& table, std::string_view name)
{
    for (const auto& [value, n] : table)
        if (name == n) return value;
    return std::nullopt;
}

// For callers that may pass a null error pointer. Returning false lets a check report and leave in
// one statement.
bool Fail(std::string* error, std::string message)
{
    if (error) *error = std::move(message);
    return false;
}

bool TooLong(std::initializer_list<const std::string*> texts)
{
    // size() counts bytes, not characters, so accented or non-Latin text reaches the limit sooner.
    // A text of exactly kMaxText bytes is accepted.
    return std::any_of(texts.begin(), texts.end(),
                       [](const std::string* t) { return t->size() > NotificationList::kMaxText; });
}

// The month must be 1 to 12, since it indexes the table directly. Century years are leap only when
// divisible by 400: 2000 has 29 days in February, 2100 has 28.
int DaysIn(int year, int month)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}
} // namespace

// --- LocalDateTime -----------------------------------------------------------------------------

LocalDateTime LocalDateTime::FromTimePoint(std::chrono::system_clock::time_point t)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    // A time that cannot be converted gives a default-constructed value rather than an error.
    if (!localtime_r(&seconds, &local)) return {};
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

bool LocalDateTime::IsValid() const
{
    // The month test has to stand before DaysIn, which would otherwise read outside its table. The
    // upper year limit keeps the text form at four digits, the only width Parse accepts.
    return year >= 1970 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysIn(year, month) && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 &&
           second >= 0 && second < 60;
}

std::string LocalDateTime::ToString() const
{
    // A valid date takes 19 characters and the terminator; snprintf cuts off whatever an invalid
    // one would write beyond the buffer.
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
    return text;
}

std::optional<LocalDateTime> LocalDateTime::Parse(std::string_view text)
{
    // Fixed layout: digits at known offsets, separators between them.
    static constexpr std::string_view kLayout = "dddd-dd-ddTdd:dd:dd";
    if (text.size() != kLayout.size()) return std::nullopt;
    // In the layout a lower-case 'd' stands for one digit, and every other character, the 'T'
    // included, must match exactly.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (kLayout[i] == 'd' ? (text[i] < '0' || text[i] > '9') : text[i] != kLayout[i]) return std::nullopt;
    // The result of from_chars needs no check, because the loop above has already proved that
    // these positions hold digits.
    auto number = [&](std::size_t at, std::size_t n)
    {
        int v = 0;
        std::from_chars(text.data() + at, text.data() + at + n, v);
        return v;
    };
    LocalDateTime t{number(0, 4), number(5, 2), number(8, 2), number(11, 2), number(14, 2), number(17, 2)};
    // The layout alone would accept "2023-02-30T10:00:00"; the calendar check refuses it.
    if (!t.IsValid()) return std::nullopt;
    return t;
}

// --- NotificationList --------------------------------------------------------------------------

bool NotificationList::RegisterChannel(const NotificationChannel& channel, std::string* error)
{
    if (channel.id.empty()) return Fail(error, "a notification channel needs an id");
    // The checks come before any change, so a refused channel leaves the list as it was.
    if (TooLong({&channel.id, &channel.name, &channel.description}))
        return Fail(error, "notification channel text is longer than " + std::to_string(kMaxText) + " bytes");
    auto it =
        std::find_if(channels.begin(), channels.end(), [&](const auto& c) { return c.id == channel.id; });
    // A known id is replaced in place, which works even when the list is full; the limit applies
    // to new ids only.
    if (it != channels.end())
        *it = channel;
    else if (channels.size() >= kMaxScheduled)
        return Fail(error, "too many notification channels");
    else
        channels.push_back(channel);
    return true;
}

bool NotificationList::Schedule(const ScheduledNotification& n, std::string* error)
{
    if (!n.fireTime.IsValid())
        return Fail(error, "notification " + std::to_string(n.id) + ": invalid fire time");
    // Channels have to be registered before the notifications that name them, which is why
    // FromJson reads the channel array first.
    if (std::none_of(channels.begin(), channels.end(), [&](const auto& c) { return c.id == n.channel; }))
        return Fail(error,
                    "notification " + std::to_string(n.id) + ": unknown channel \"" + n.channel + "\"");
    if (TooLong({&n.title, &n.text, &n.smallIcon, &n.largeIcon}))
        return Fail(error, "notification " + std::to_string(n.id) + ": text is longer than " +
                               std::to_string(kMaxText) + " bytes");
    // Scheduling an id again replaces the old entry. It is erased only after the checks above have
    // passed, so a refused update keeps the earlier notification, and a full list can still take a
    // replacement.
    auto same = std::find_if(scheduled.begin(), scheduled.end(), [&](const auto& s) { return s.id == n.id; });
    if (same != scheduled.end())
        scheduled.erase(same);
    else if (scheduled.size() >= kMaxScheduled)
        return Fail(error, "more than " + std::to_string(kMaxScheduled) + " scheduled notifications");
    // Keeps the list sorted by fire time, then id, which upper_bound itself relies on. With id 1
    // at 09:00 and id 3 at 10:00, a new id 2 at 10:00 lands between them. The position is looked
    // up after the erase because erasing invalidates iterators.
    const auto at = std::upper_bound(scheduled.begin(), scheduled.end(), n,
                                     [](const auto& a, const auto& b)
                                     { return std::tie(a.fireTime, a.id) < std::tie(b.fireTime, b.id); });
    scheduled.insert(at, n);
    return true;
}

bool NotificationList::Cancel(int id)
{
    // The result tells whether anything was removed, so the file service can skip a write for an
    // unknown id.
    return std::erase_if(scheduled, [id](const auto& s) { return s.id == id; }) > 0;
}

bool NotificationList::CancelAll()
{
    // Taken before the clear, which would otherwise make the answer false each time. Channels are
    // kept.
    const bool any = !scheduled.empty();
    scheduled.clear();
    return any;
}

// --- FileNotificationService -------------------------------------------------------------------

namespace
{
// The keys and value forms have to stay in step with FromJson, which demands each channel and
// notification member written here. Enums go out as names, and fire times in the one layout Parse
// accepts.
json ToJson(const NotificationList& list)
{
    json doc = {{"version", 1}, {"channels", json::array()}, {"scheduled", json::array()}};
    for (const auto& c : list.channels)
        doc["channels"].push_back({{"id", c.id},
                                   {"name", c.name},
                                   {"description", c.description},
                                   {"importance", NameOf(kImportance, c.importance)}});
    for (const auto& n : list.scheduled)
        doc["scheduled"].push_back({{"id", n.id},
                                    {"title", n.title},
                                    {"text", n.text},
                                    {"smallIcon", n.smallIcon},
                                    {"largeIcon", n.largeIcon},
                                    {"fireTime", n.fireTime.ToString()},
                                    {"repeat", NameOf(kRepeat, n.repeat)},
                                    {"channel", n.channel}});
    return doc;
}

bool Bad(std::string& error, std::string message)
{
    error = std::move(message);
    return false;
}

// Reads a string member or explains what is missing.
bool Text(const json& o, const char* key, std::string& out, std::string& error)
{
    auto it = o.find(key);
    if (it == o.end() || !it->is_string()) return Bad(error, std::string("\"") + key + "\" must be a string");
    // out is written only on success, so a failed read leaves the caller's default in place.
    out = it->get<std::string>();
    return true;
}

// Entries go in through RegisterChannel and Schedule, so a file is held to the same limits as live
// calls, and of two entries with one id the later wins. The first bad entry ends the read with
// list partly filled, so callers pass a scratch list.
bool FromJson(const json& doc, NotificationList& list, std::string& error)
{
    // find returns end() for a document that is not an object, so a top-level array or number ends
    // in the error below.
    auto channels = doc.find("channels");
    auto scheduled = doc.find("scheduled");
    if (channels == doc.end() || !channels->is_array() || scheduled == doc.end() || !scheduled->is_array())
        return Bad(error, "\"channels\" and \"scheduled\" must be arrays");
    for (const json& c : *channels)
    {
        NotificationChannel ch;
        std::string importance;
        if (!c.is_object()) return Bad(error, "a channel must be an object");
        if (!Text(c, "id", ch.id, error) || !Text(c, "name", ch.name, error) ||
            !Text(c, "description", ch.description, error) || !Text(c, "importance", importance, error))
            return false;
        auto value = ValueOf(kImportance, importance);
        if (!value) return Bad(error, "unknown importance \"" + importance + "\"");
        ch.importance = *value;
        if (!list.RegisterChannel(ch, &error)) return false;
    }
    for (const json& s : *scheduled)
    {
        ScheduledNotification n;
        std::string fire, repeat;
        if (!s.is_object()) return Bad(error, "a notification must be an object");
        auto id = s.find("id");
        if (id == s.end() || !id->is_number_integer() || id->get<int64_t>() < INT32_MIN ||
            id->get<int64_t>() > INT32_MAX)
            return Bad(error, "\"id\" must be a 32-bit integer");
        n.id = id->get<int>();
        if (!Text(s, "title", n.title, error) || !Text(s, "text", n.text, error) ||
            !Text(s, "smallIcon", n.smallIcon, error) || !Text(s, "largeIcon", n.largeIcon, error) ||
            !Text(s, "fireTime", fire, error) || !Text(s, "repeat", repeat, error) ||
            !Text(s, "channel", n.channel, error))
            return false;
        auto when = LocalDateTime::Parse(fire);
        auto every = ValueOf(kRepeat, repeat);
        if (!when || !every)
            return Bad(error, "bad fire time or repeat in notification " + std::to_string(n.id));
        n.fireTime = *when;
        n.repeat = *every;
        if (!list.Schedule(n, &error)) return false;
    }
    return true;
}
} // namespace

// _path is built from _folder, so _folder must be declared first in the class: members are
// initialised in declaration order, not in the order written here.
FileNotificationService::FileNotificationService(std::filesystem::path dataFolder,
                                                 std::function<void(std::string_view)> warn)
    : _folder(std::move(dataFolder)), _path(_folder / "notifications.json"), _warn(std::move(warn))
{
    // Runs once _warn is set, so a damaged file is reported during construction and the callback
    // must already be usable then.
    Load();
}

void FileNotificationService::Warn(const std::string& text)
{
    if (_warn) _warn("notifications: " + text);
}

void FileNotificationService::Load()
{
    std::error_code ec;
    // symlink_status looks at the link itself, so a dangling link counts as present and goes on to
    // be read. A missing file is an ordinary first start and gives no warning.
    if (!std::filesystem::exists(std::filesystem::symlink_status(_path, ec))) return;
    std::string text;
    JsonError jerr;
    json doc;
    std::string why;
    JsonLimits limits;
    // 4u << 20 is 4194304 bytes. The depth limit leaves room to spare: the files written here nest
    // three levels, an object holding arrays of objects.
    limits.maxBytes = 4u << 20;
    limits.maxDepth = 8;
    // Filled separately so that a file failing halfway leaves _list untouched.
    NotificationList loaded;
    if (!ReadTextFile(_path, text, jerr, limits) ||
        !ParseJson(text, _path.filename().string(), doc, jerr, limits))
        why = jerr.ToString();
    else if (!FromJson(doc, loaded, why))
        why = _path.filename().string() + ": " + why;
    // An empty why means success, so both failure branches above must leave some text in it.
    if (why.empty())
    {
        _list = std::move(loaded);
        return;
    }
    std::string moveError;
    // Moving the file keeps its contents for inspection and frees the name for the next Save. If
    // the move fails the service still starts empty, and the warning carries both reasons.
    if (auto aside = privatefiles::MoveAside(_path, moveError))
        Warn(why + "; moved it to " + aside->filename().string() + " and started empty");
    else
        Warn(why + "; " + moveError + "; started empty");
}

void FileNotificationService::Save()
{
    // WriteAtomically takes any text already in its error argument as a failure, so an old message
    // must be cleared first.
    _lastError.clear();
    // Invalid UTF-8 in a title or text is replaced; the default handler would throw.
    const std::string text = ToJson(_list).dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    // The folder comes first because the temporary file is created inside it. A failure is only
    // reported: the list in memory keeps the change, and the next save writes the whole list
    // again.
    if (!privatefiles::PrepareFolder(_folder, _lastError) ||
        !privatefiles::WriteAtomically(_path, text, _lastError))
        Warn("not saved: " + _lastError);
}

void FileNotificationService::Changed()
{
    if (_batchDepth > 0)
        _unsaved = true;
    else
        Save();
}

void FileNotificationService::EndChanges()
{
    if (_batchDepth == 0) return; // an unmatched End must not turn later writes into batched ones
    // Only the outermost End writes, and only if something changed: at depth 2 the first call
    // lowers the count to 1, the second reaches 0 and saves once for the whole batch.
    if (--_batchDepth == 0 && _unsaved)
    {
        _unsaved = false;
        Save();
    }
}

bool FileNotificationService::RegisterChannel(const NotificationChannel& channel, std::string* error)
{
    // Only an accepted change is saved. The true below means that the list took it; a failed write
    // shows in _lastError and the warning instead.
    if (!_list.RegisterChannel(channel, error)) return false;
    Changed();
    return true;
}

bool FileNotificationService::Schedule(const ScheduledNotification& notification, std::string* error)
{
    if (!_list.Schedule(notification, error)) return false;
    Changed();
    return true;
}

void FileNotificationService::Cancel(int id)
{
    if (_list.Cancel(id)) Changed();
}

void FileNotificationService::CancelAll()
{
    if (_list.CancelAll()) Changed();
}

// --- RecordingNotifications --------------------------------------------------------------------

bool RecordingNotifications::RegisterChannel(const NotificationChannel& channel, std::string* error)
{
    // Recorded before the list checks it, so refused calls appear in the log too.
    _calls.push_back("channel " + channel.id);
    return _list.RegisterChannel(channel, error);
}

bool RecordingNotifications::Schedule(const ScheduledNotification& notification, std::string* error)
{
    _calls.push_back("schedule " + std::to_string(notification.id));
    return _list.Schedule(notification, error);
}

void RecordingNotifications::Cancel(int id)
{
    // Logged even when no notification has this id.
    _calls.push_back("cancel " + std::to_string(id));
    _list.Cancel(id);
}

void RecordingNotifications::CancelAll()
{
    _calls.push_back("cancelAll");
    _list.CancelAll();
}

void RegisterNotificationEnums(TypeRegistry& r)
{
    // A second table of the names in kImportance and kRepeat: this one serves the registry, those
    // the JSON file, so a new value has to be added to both.
    r.Enum<NotificationImportance>("NotificationImportance",
                                   {{"None", 0}, {"Min", 1}, {"Low", 2}, {"Default", 3}, {"High", 4}});
    r.Enum<RepeatInterval>("RepeatInterval", {{"None", 0}, {"Daily", 1}});
}
} // namespace engine
