// The audio subsystem's types, in registration order.
#include "game/audio/AnimationSoundEvents.h"
#include "game/audio/AudioClipsZefa.h"
#include "game/audio/AudioTag.h"
#include "game/audio/GiveMeTheMusic.h"
#include "game/audio/HapticKind.h"
#include "game/audio/MakeNoiseZefa.h"
#include "game/audio/MenuMusic.h"
#include "game/audio/PlaySound.h"
#include "game/audio/PlayerVoice.h"
#include "game/audio/SlideNoise.h"
#include "game/audio/Vibrate.h"
#include "game/audio/VibrationController.h"

namespace game
{
// Everything goes into the `r` passed in, because RegisterGameTypes fills both the process
// registry and separate ones. The engine's types are registered before this runs.
void RegisterAudioTypes(engine::TypeRegistry& r)
{
    RegisterHapticKind(r);
    AudioClipsZefa::Register(r);
    // Records come ahead of the types whose fields hold them: stageMusic has a musicClass field,
    // and GiveMeTheMusic a list of stageMusic.
    musicClass::Register(r);
    stageMusic::Register(r);
    AudioTag::Register(r);
    MakeNoiseZefa::Register(r);
    SlideNoise::Register(r);
    PlayerVoice::Register(r);
    GiveMeTheMusic::Register(r);
    MenuMusic::Register(r);
    PlaySound::Register(r);
    AnimationSoundEvents::Register(r);
    VibrationController::Register(r);
    Vibrate::Register(r);
}
} // namespace game
