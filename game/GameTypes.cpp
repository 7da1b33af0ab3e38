// One registration call per subsystem; each subsystem declares its types next to its sources.
#include "game/GameTypes.h"
#include "engine/Registry.h"

namespace game
{
void RegisterBootTypes(engine::TypeRegistry& r);
void RegisterLevelTypes(engine::TypeRegistry& r);
void RegisterPlayerTypes(engine::TypeRegistry& r);
void RegisterAudioTypes(engine::TypeRegistry& r);
void RegisterCameraTypes(engine::TypeRegistry& r);
void RegisterUiTypes(engine::TypeRegistry& r);
void RegisterEnemiesTypes(engine::TypeRegistry& r);
void RegisterMechanicsTypes(engine::TypeRegistry& r);

namespace
{
void RegisterSubsystems(engine::TypeRegistry& r)
{
    RegisterBootTypes(r);
    RegisterLevelTypes(r);
    RegisterPlayerTypes(r);
    RegisterAudioTypes(r);
    RegisterCameraTypes(r);
    RegisterUiTypes(r);
    RegisterEnemiesTypes(r);
    RegisterMechanicsTypes(r);
}
} // namespace

void RegisterGameTypes(engine::TypeRegistry& r)
{
    engine::RegisterEngineTypes(r);
    RegisterSubsystems(r);
}

void RegisterGameTypes()
{
    static bool done = false;
    if (done) return;
    done = true;
    engine::RegisterEngineTypes(); // the engine's own once-only registration into the process registry
    RegisterSubsystems(engine::Registry());
}
} // namespace game
