// Registration of the sound, music and haptics components and their records.
#include "engine/Registry.h"
#include "game/audio/AnimationSoundEvents.h"
#include "game/audio/AudioClipsZefa.h"
#include "game/audio/AudioTag.h"
#include "game/audio/GiveMeTheMusic.h"
#include "game/audio/HapticKind.h"
#include "game/audio/MakeNoiseZefa.h"
#include "game/audio/PlaySound.h"
#include "game/audio/PlayerVoice.h"
#include "game/audio/SlideNoise.h"
#include "game/audio/Vibrate.h"
#include "game/audio/VibrationController.h"
#include "game/boot/ZefaPrefab.h"
#include "game/player/ZefaPlayerController.h"

namespace game
{
namespace
{
// Both pooled players carry the pool's fields; the member pointers are the pool's, seen from P.
template <class P> void RegisterPool(engine::TypeRegistry& r, const char* name)
{
    using Table = std::vector<AudioClipsZefa>;
    r.Component<P>(name)
        .Field("AudioList", static_cast<Table P::*>(&P::AudioList))
        .Field("sfxVolume", static_cast<float P::*>(&P::sfxVolume))
        .Field("_zefaPrefab", static_cast<engine::Ref<ZefaPrefab> P::*>(&P::_zefaPrefab))
        .Op("PlaySFX", &P::PlaySFX)
        .Op("StopAllSounds", &P::StopAllSounds);
}
} // namespace

void RegisterAudioTypes(engine::TypeRegistry& r)
{
    r.Enum<HapticKind>("HapticKind", {{"Selection", 0},
                                      {"Success", 1},
                                      {"Warning", 2},
                                      {"Failure", 3},
                                      {"LightImpact", 4},
                                      {"MediumImpact", 5},
                                      {"HeavyImpact", 6},
                                      {"RigidImpact", 7},
                                      {"SoftImpact", 8},
                                      {"None", 9}});
    r.Record<AudioClipsZefa>("AudioClipsZefa")
        .Field("name", &AudioClipsZefa::name)
        .Field("id", &AudioClipsZefa::id)
        .Field("volume", &AudioClipsZefa::volume)
        .Field("pitch", &AudioClipsZefa::pitch)
        .Field("loop", &AudioClipsZefa::loop)
        .Field("lastPlayed", &AudioClipsZefa::lastPlayed)
        .Field("clip", &AudioClipsZefa::clip);
    r.Record<musicClass>("musicClass").Field("clip", &musicClass::clip).Field("volume", &musicClass::volume);
    r.Record<stageMusic>("stageMusic").Field("name", &stageMusic::name).Field("music", &stageMusic::music);

    r.Component<AudioTag>("AudioTag").Field("_id", &AudioTag::_id);
    RegisterPool<MakeNoiseZefa>(r, "MakeNoiseZefa");
    RegisterPool<SlideNoise>(r, "SlideNoise");
    r.Component<PlayerVoice>("PlayerVoice")
        .Field("AudioList", &PlayerVoice::AudioList)
        .Field("_player", &PlayerVoice::_player)
        .Field("sfxVolume", &PlayerVoice::sfxVolume)
        .Field("_zefaPrefab", &PlayerVoice::_zefaPrefab)
        .Op("Speech", &PlayerVoice::Speech)
        .Op("StopTalking", &PlayerVoice::StopTalking);
    r.Component<GiveMeTheMusic>("GiveMeTheMusic")
        .Field("stageMusics", &GiveMeTheMusic::stageMusics)
        .Field("musicEnd", &GiveMeTheMusic::musicEnd)
        .Field("_zefaPrefab", &GiveMeTheMusic::_zefaPrefab)
        .Op("PlayMusic", &GiveMeTheMusic::PlayMusic)
        .Op("EndMusic", &GiveMeTheMusic::EndMusic);
    r.Component<PlaySound>("PlaySound")
        .Field("soundInd", &PlaySound::soundInd)
        .Field("makeNoise", &PlaySound::makeNoise)
        .Op("PlaySoundFX", &PlaySound::PlaySoundFX)
        .Op("PlayMySound", &PlaySound::PlayMySound);
    r.Component<AnimationSoundEvents>("AnimationSoundEvents")
        .Op("Setup", &AnimationSoundEvents::Setup)
        .Op("FootStep", &AnimationSoundEvents::FootStep)
        .Op("Drop", &AnimationSoundEvents::Drop);

    r.Component<VibrationController>("VibrationController")
        .Op("Vibrate", &VibrationController::VibrateKind)
        .Op("StopContinuousHaptic", &VibrationController::StopContinuousHaptic);
    r.Component<Vibrate>("Vibrate")
        .Field("myHapticType", &Vibrate::myHapticType)
        .Field("vibrationController", &Vibrate::vibrationController)
        .Op("VibrateMe", &Vibrate::VibrateMe)
        .Op("VibrateMyHapticType", &Vibrate::VibrateMyHapticType);
}
} // namespace game
