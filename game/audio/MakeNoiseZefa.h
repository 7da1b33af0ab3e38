// The general sound-effect player: every numbered effect of the game goes through it.
#pragma once
#include "game/audio/EffectPool.h"
#include "game/level/Partners.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
class MakeNoiseZefa : public EffectPool, public ISoundEffects
{
  public:
    MakeNoiseZefa() : EffectPool(10) {}
    void PlaySFX(int id) override { EffectPool::PlaySFX(id); }
    void StopAllSounds() override { EffectPool::StopAllSounds(); }

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
