// Registration of the engine's own component and record types: one call per engine service.
#include "engine/Registry.h"

namespace engine
{
// Fills a type registry by calling one registration function per engine area. The overload without
// arguments does this once for the process-wide registry, while the other fills whatever registry
// it is given.
void RegisterAnimationTypes(TypeRegistry& r);
void RegisterUiTypes(TypeRegistry& r);
void RegisterPhysicsTypes(TypeRegistry& r);
void RegisterTweenTypes(TypeRegistry& r);
void RegisterSplineTypes(TypeRegistry& r);
void RegisterCameraTypes(TypeRegistry& r);
void RegisterRenderTypes(TypeRegistry& r);
void RegisterAudioTypes(TypeRegistry& r);
void RegisterPlatformTypes(TypeRegistry& r);
void RegisterNavTypes(TypeRegistry& r);
void RegisterRagdollTypes(TypeRegistry& r);
void RegisterIkTypes(TypeRegistry& r);

void RegisterEngineTypes()
{
    // The flag is set before registering, so a nested or repeated call returns at once. The
    // overload below has no such guard and runs its calls each time.
    static bool done = false;
    if (done) return;
    done = true;
    RegisterEngineTypes(Registry());
}

void RegisterEngineTypes(TypeRegistry& r)
{
    RegisterAnimationTypes(r);
    RegisterUiTypes(r);
    RegisterPhysicsTypes(r);
    RegisterTweenTypes(r);
    RegisterSplineTypes(r);
    RegisterCameraTypes(r);
    RegisterRenderTypes(r);
    RegisterAudioTypes(r);
    RegisterPlatformTypes(r);
    RegisterNavTypes(r);
    RegisterRagdollTypes(r);
    RegisterIkTypes(r);
}
} // namespace engine
