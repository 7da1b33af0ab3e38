// Platform services a world talks to; the front end or the test installs the backends.
#pragma once
#include <memory>

namespace engine
{
class PreferenceStore;
class Clock;

struct Services
{
    /// The device's preference store. Tests use the in-memory store.
    std::shared_ptr<PreferenceStore> prefs;
    /// Source of the local date and time.
    std::shared_ptr<Clock> clock;
};
} // namespace engine
