// The general effect player is the pool with ten sources.
#include "game/audio/MakeNoiseZefa.h"
#include "game/audio/EffectPoolRegistration.h"

namespace game
{
void MakeNoiseZefa::Register(engine::TypeRegistry& r)
{
    RegisterPool<MakeNoiseZefa>(r, "MakeNoiseZefa");
}
} // namespace game
