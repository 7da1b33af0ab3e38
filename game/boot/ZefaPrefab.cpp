// The persistent root and the small components that sit beside it.
#include "game/boot/ZefaPrefab.h"
#include "engine/World.h"

namespace game
{
void ZefaPrefab::Awake()
{
    world().DontDestroyOnLoad(gameObject());
    // The haptics front end on the same object is taken here once it exists in the game.
}

void DoNotDestroy::Awake() { world().DontDestroyOnLoad(gameObject()); }

void QualityManager::SetQuality(std::string) { world().renderSettings.masterTextureLimit = 0; }
} // namespace game
