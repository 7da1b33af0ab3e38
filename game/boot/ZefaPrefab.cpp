// The persistent root and the small components that sit beside it.
#include "game/boot/ZefaPrefab.h"
#include "engine/World.h"
#include "game/audio/VibrationController.h"

namespace game
{
void ZefaPrefab::Awake()
{
    world().DontDestroyOnLoad(gameObject());
    vibrationController = GetComponent<VibrationController>();
}

void DoNotDestroy::Awake() { world().DontDestroyOnLoad(gameObject()); }

void QualityManager::SetQuality(std::string) { world().renderSettings.masterTextureLimit = 0; }
} // namespace game
