// Platform services a world talks to; the front end or the test installs the backends.
#pragma once
#include <memory>

namespace engine
{
class PreferenceStore;
class Clock;
class AudioBackend;
class HapticsBackend;
class NotificationService;
class AnalyticsService;

struct Services
{
    /// The device's preference store. Tests use the in-memory store.
    std::shared_ptr<PreferenceStore> prefs;
    /// Source of the local date and time.
    std::shared_ptr<Clock> clock;
    /// Sound output: the SDL device in the window, a recording backend in tests and headless runs.
    std::shared_ptr<AudioBackend> audio;
    std::shared_ptr<HapticsBackend> haptics;
    std::shared_ptr<NotificationService> notifications;
    std::shared_ptr<AnalyticsService> analytics;
};
} // namespace engine
