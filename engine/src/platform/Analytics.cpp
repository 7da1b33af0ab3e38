// Analytics calls turned into (sdk, event, params) records with secrets removed, and their two sinks.
#include "engine/platform/Analytics.h"
#include "PrivateFiles.h"
#include "engine/DateTime.h"
#include <algorithm>
#include <array>
#include <cctype>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace engine
{
namespace
{
// Parameter names that carry credentials in the SDKs we talk to; matched as lower-case substrings.
constexpr std::array<std::string_view, 5> kSecretWords{"key", "token", "secret", "password", "auth"};

// Matching is by substring after lower-casing, so "ApiKey" becomes "apikey" and hits "key", while
// a harmless name such as "monkey" is caught as well.
bool LooksSecret(std::string_view name)
{
    std::string lower(name);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return std::any_of(kSecretWords.begin(), kSecretWords.end(),
                       [&](std::string_view w) { return lower.find(w) != std::string::npos; });
}
} // namespace

void AnalyticsService::Initialize(std::string_view appKey)
{
    // The SDK gets the real key; the record made next says only whether one was given.
    StartSdk(appKey);
    Write("general", "Initialize", {{"appKey", std::string(appKey.empty() ? "empty" : "set")}});
}

void AnalyticsService::SetCustomUserId(std::string_view id)
{
    Write("general", "SetCustomUserId", {{"userId", std::string(id)}});
}

void AnalyticsService::Event(std::string_view name, const AnalyticsParams& params)
{
    // The caller's params are const, so redaction works on a copy. A redacted value becomes a
    // string whatever type it had before.
    AnalyticsParams safe = params;
    for (auto& [key, value] : safe)
        if (LooksSecret(key)) value = std::string("redacted");
    Write("general", name, safe);
}

void AnalyticsService::GameStarted(std::string_view levelNumber)
{
    Write("publisher", "GameStarted", {{"levelNumber", std::string(levelNumber)}});
}

void AnalyticsService::GameFinished(std::string_view levelNumber, bool success, int score)
{
    Write("publisher", "GameFinished",
          {{"levelNumber", std::string(levelNumber)}, {"success", success}, {"score", int64_t(score)}});
}

void RecordingAnalytics::Write(std::string_view sdk, std::string_view event, const AnalyticsParams& params)
{
    // The views are copied into owned strings because the caller's buffers may be gone by the time
    // the records are read.
    _records.push_back({std::string(sdk), std::string(event), params});
}

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path dataFolder, std::shared_ptr<Clock> clock)
    : _path(dataFolder / "analytics.jsonl"),
      _clock(clock ? std::move(clock) : std::make_shared<SystemClock>())
{
    // The folder has to exist before the file can be opened in it. A failure does not throw; its
    // reason stays in _lastError.
    if (privatefiles::PrepareFolder(dataFolder, _lastError))
        _fd = privatefiles::OpenForAppend(_path, _lastError);
}

JsonLinesAnalytics::~JsonLinesAnalytics()
{
    if (_fd >= 0) ::close(_fd);
}

void JsonLinesAnalytics::Write(std::string_view sdk, std::string_view event, const AnalyticsParams& params)
{
    // Without an open file the event is dropped, and _lastError still tells why opening failed.
    if (_fd < 0) return;
    nlohmann::ordered_json line;
    line["time"] = FormatLocalTime(_clock->Now(), "yyyy-MM-ddTHH:mm:ss.fff");
    line["sdk"] = sdk;
    line["event"] = event;
    // Set up front so that an event without parameters is written as {} and not as null.
    line["params"] = nlohmann::ordered_json::object();
    // Each value is assigned in its own type, so numbers stay JSON numbers. The key is captured
    // through a pointer because some compilers refuse to capture a structured binding.
    for (const auto& [key, value] : params)
        std::visit([&, k = &key](const auto& v) { line["params"][*k] = v; }, value);
    // Invalid UTF-8 from a caller is replaced rather than thrown; one write per line keeps lines whole.
    const std::string text =
        line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    // A successful write clears an earlier write error, so _lastError describes the latest
    // attempt.
    if (privatefiles::WriteAll(_fd, text))
        _lastError.clear();
    else
        _lastError = "cannot write " + _path.string();
}
} // namespace engine
