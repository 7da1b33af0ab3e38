// Analytics: the general SDK (events with parameters) and the publisher's level start/finish calls.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine
{
class Clock;

using AnalyticsValue = std::variant<std::string, int64_t, double, bool>;
using AnalyticsParams = std::map<std::string, AnalyticsValue, std::less<>>;

/// Secrets never leave the service: the app key is reported as "set" (or "empty"), and parameters
/// whose name reads like a secret (key, token, secret, password) are replaced by "redacted".
class AnalyticsService
{
  public:
    virtual ~AnalyticsService() = default;
    // General SDK.
    void Initialize(std::string_view appKey);
    void SetCustomUserId(std::string_view id);
    void Event(std::string_view name, const AnalyticsParams& params = {});
    // The publisher's SDK.
    void GameStarted(std::string_view levelNumber);
    void GameFinished(std::string_view levelNumber, bool success, int score);

  protected:
    /// Hands the app key to a device SDK; it is never written anywhere. The default ignores it.
    virtual void StartSdk(std::string_view appKey) {}
    /// One call, secrets already removed. `sdk` is "general" or "publisher".
    virtual void Write(std::string_view sdk, std::string_view event, const AnalyticsParams& params) = 0;
};

struct AnalyticsRecord
{
    std::string sdk;
    std::string event;
    AnalyticsParams params;
};

class RecordingAnalytics final : public AnalyticsService
{
  public:
    const std::vector<AnalyticsRecord>& records() const { return _records; }

  protected:
    void Write(std::string_view sdk, std::string_view event, const AnalyticsParams& params) override;

  private:
    std::vector<AnalyticsRecord> _records;
};

/// Appends one JSON object per call to `<data folder>/analytics.jsonl` (mode 0600), written whole per line:
/// {"time": "yyyy-MM-ddTHH:mm:ss.fff" (local), "sdk": ..., "event": ..., "params": {...}}.
class JsonLinesAnalytics final : public AnalyticsService
{
  public:
    /// Makes the folder (0700) and opens the file; `clock` stamps the lines (the system clock when null).
    explicit JsonLinesAnalytics(std::filesystem::path dataFolder, std::shared_ptr<Clock> clock = nullptr);
    ~JsonLinesAnalytics() override;
    JsonLinesAnalytics(const JsonLinesAnalytics&) = delete;
    JsonLinesAnalytics& operator=(const JsonLinesAnalytics&) = delete;

    const std::filesystem::path& path() const { return _path; }
    /// Why the file could not be opened or the last line not written; empty when all is well.
    const std::string& lastError() const { return _lastError; }

  protected:
    void Write(std::string_view sdk, std::string_view event, const AnalyticsParams& params) override;

  private:
    std::filesystem::path _path;
    std::shared_ptr<Clock> _clock;
    int _fd = -1;
    std::string _lastError;
};
} // namespace engine
