// The persistent root: survives scene loads and finds the haptics front end beside it.
#include "game/boot/ZefaPrefab.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "game/audio/VibrationController.h"
#include "game/boot/Black.h"
#include "game/boot/QualityManager.h"

namespace game
{
void ZefaPrefab::Awake()
{
    // Persistence applies to the whole object, so components beside this one also outlive scene
    // loads. That keeps the reference fetched below usable in later scenes.
    world().DontDestroyOnLoad(gameObject());
    // This replaces any value set before Awake, so the haptics component has to be on the object
    // by then.
    vibrationController = GetComponent<VibrationController>();
}

// vibrationController is not among these fields, because its value comes from Awake rather than
// from authored data.
void ZefaPrefab::Register(engine::TypeRegistry& r)
{
    r.Component<ZefaPrefab>("ZefaPrefab")
        .Field("levelFinished", &ZefaPrefab::levelFinished)
        .Field("currentLevelInd", &ZefaPrefab::currentLevelInd)
        .Field("currentStage", &ZefaPrefab::currentStage)
        .Field("slowMotionEffect", &ZefaPrefab::slowMotionEffect)
        .Field("restartLevel", &ZefaPrefab::restartLevel)
        .Field("levelRestartCount", &ZefaPrefab::levelRestartCount)
        .Field("gameData", &ZefaPrefab::gameData)
        .Field("gameConfig", &ZefaPrefab::gameConfig)
        .Field("gameUI", &ZefaPrefab::gameUI)
        .Field("qualityManager", &ZefaPrefab::qualityManager)
        .Field("black", &ZefaPrefab::black);
}
} // namespace game
