// A stage object's sound: plays its effect number when the stage event script fires the object.
#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/level/Partners.h"
#include <cstdint>

namespace engine
{
class TypeRegistry;
}

namespace game
{
class MakeNoiseZefa;

class PlaySound : public engine::Component, public IStagePlaySound
{
  public:
    /// The effect number it plays; 0 plays nothing (scene data).
    int32_t soundInd = 0;
    /// The general effect player; set at level start, or found on first use.
    engine::Ref<ISoundEffects> makeNoise;

    void SetupP(MakeNoiseZefa* mn);
    /// Plays effect `id` (animation events).
    void PlaySoundFX(int id);
    /// Plays `soundInd`.
    void PlayMySound() override;
    void SetSoundPlayer(ISoundEffects* player) override { makeNoise = player; }

    static void Register(engine::TypeRegistry& r);

  private:
    ISoundEffects* Player();
};
} // namespace game
