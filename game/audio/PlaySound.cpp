// The stage sound component: its player is handed over at level start or found when first needed.
#include "game/audio/PlaySound.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "game/audio/MakeNoiseZefa.h"

namespace game
{
void PlaySound::SetupP(MakeNoiseZefa* mn)
{
    makeNoise = static_cast<ISoundEffects*>(mn);
}

ISoundEffects* PlaySound::Player()
{
    if (!makeNoise) makeNoise = world().FindObjectOfType<ISoundEffects>();
    return makeNoise.Get();
}

void PlaySound::PlaySoundFX(int id)
{
    if (ISoundEffects* player = Player()) player->PlaySFX(id);
}

void PlaySound::PlayMySound()
{
    if (soundInd == 0) return;
    PlaySoundFX(soundInd);
}

void PlaySound::Register(engine::TypeRegistry& r)
{
    r.Component<PlaySound>("PlaySound")
        .Field("soundInd", &PlaySound::soundInd)
        .Field("makeNoise", &PlaySound::makeNoise)
        .Op("PlaySoundFX", &PlaySound::PlaySoundFX)
        .Op("PlayMySound", &PlaySound::PlayMySound);
}
} // namespace game
