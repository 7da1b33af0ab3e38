// The sliding sections' sound player: the same scheme as the general player, with its own table.
#pragma once
#include "game/audio/EffectPool.h"
#include "game/level/Partners.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
class SlideNoise : public EffectPool, public ISlideSounds
{
  public:
    SlideNoise() : EffectPool(3) {}
    void PlaySFX(int id) override { EffectPool::PlaySFX(id); }
    void StopAllSounds() override { EffectPool::StopAllSounds(); }

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
