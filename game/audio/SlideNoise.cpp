// The sliding sections' player is the pool with three sources.
#include "game/audio/SlideNoise.h"
#include "game/audio/EffectPoolRegistration.h"

namespace game
{
void SlideNoise::Register(engine::TypeRegistry& r)
{
    RegisterPool<SlideNoise>(r, "SlideNoise");
}
} // namespace game
