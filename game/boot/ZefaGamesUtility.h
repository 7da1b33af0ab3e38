// Small stateless helpers: the persistent anonymous user id.
#pragma once
#include <string>

namespace engine
{
class PreferenceStore;
}

namespace game
{
struct ZefaGamesUtility
{
    /// The id stored under "ZEFA_USER_ID"; made (32 lowercase hex digits), stored and flushed on first use.
    static std::string GetUserId(engine::PreferenceStore& prefs);
    /// Same, on the preference store of the current world.
    static std::string GetUserId();
};
} // namespace game
