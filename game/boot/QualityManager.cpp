// The quality switch keeps every texture at full resolution.
#include "game/boot/QualityManager.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "game/boot/ZefaPrefab.h"

namespace game
{
void QualityManager::SetQuality(std::string)
{
    world().renderSettings.masterTextureLimit = 0;
}

void QualityManager::Register(engine::TypeRegistry& r)
{
    r.Component<QualityManager>("QualityManager")
        .Field("_zefaPrefab", &QualityManager::_zefaPrefab)
        .Op("SetQuality", &QualityManager::SetQuality);
}
} // namespace game
