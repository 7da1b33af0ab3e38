// The anonymous user id: a version-4 GUID from the system's secure random source, without hyphens.
#include "game/boot/ZefaGamesUtility.h"
#include "engine/Guid.h"
#include "engine/PreferenceStore.h"
#include "engine/World.h"

namespace game
{
std::string ZefaGamesUtility::GetUserId(engine::PreferenceStore& prefs)
{
    if (prefs.HasKey("ZEFA_USER_ID")) return prefs.GetString("ZEFA_USER_ID");
    const std::string id = engine::NewGuidCompact();
    prefs.SetString("ZEFA_USER_ID", id);
    prefs.Flush();
    return id;
}

std::string ZefaGamesUtility::GetUserId()
{
    engine::World* w = engine::World::Current();
    if (!w || !w->services.prefs) return engine::NewGuidCompact();
    return GetUserId(*w->services.prefs);
}
} // namespace game
