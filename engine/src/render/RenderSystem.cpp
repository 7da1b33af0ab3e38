// The render system's frame work: the particle simulation.
#include "engine/render/RenderSystem.h"
#include "engine/World.h"
#include "engine/render/ParticleEffect.h"

namespace engine
{
void RenderSystem::AfterUpdate()
{
    const float scaled = _world.time.deltaTime;
    const float unscaled = _world.time.unscaledDeltaTime;
    _particles.ForEach([&](ParticleEffect& e) { e.Simulate(e.useUnscaledTime ? unscaled : scaled); });
}
} // namespace engine
