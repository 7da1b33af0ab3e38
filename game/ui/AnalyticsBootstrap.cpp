// The analytics start-up: initialise first, then the custom user id.
#include "game/ui/AnalyticsBootstrap.h"
#include "engine/PreferenceStore.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/platform/Analytics.h"
#include "game/boot/ZefaGamesUtility.h"

namespace game
{
void AnalyticsBootstrap::Awake()
{
    engine::AnalyticsService* analytics = world().services.analytics.get();
    if (!analytics) return;
    // The SDK's app key belongs to the device build's own configuration; the game never carries one.
    analytics->Initialize("");
    engine::PreferenceStore* prefs = world().services.prefs.get();
    analytics->SetCustomUserId(prefs ? ZefaGamesUtility::GetUserId(*prefs) : ZefaGamesUtility::GetUserId());
}

void AnalyticsBootstrap::Register(engine::TypeRegistry& r)
{
    r.Component<AnalyticsBootstrap>("AnalyticsBootstrap");
}
} // namespace game
