// Voice lines: gated by the stored sound switch, scaled by the effect volume, unaffected by slow motion.
#include "game/audio/PlayerVoice.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "game/audio/AudioShared.h"
#include "game/boot/ZefaPrefab.h"
#include "game/player/ZefaPlayerController.h"

namespace game
{
// Plays one numbered line at a time on a single source made in Awake. Speech and Update fetch the
// settings through the root on each call, so a changed sound switch takes effect at once. Speech
// decides whether a line may start, and Update cuts off one already running.
void PlayerVoice::Awake()
{
    FindRoot(world(), _zefaPrefab);
    RenderTable(AudioList);
    _source = MakeAudioSource(*this);
    RenderClips(AudioList);
}

void PlayerVoice::Speech(int id)
{
    const GameDatas* settings = SettingsOf(FindRoot(world(), _zefaPrefab));
    // A request made while a line is playing is dropped, not queued.
    if (!settings || !settings->soundOn || !_source || _source->isPlaying()) return;
    for (AudioClipsZefa& entry : AudioList)
    {
        if (entry.id != id) continue;
        // With an entry volume of 0.8, sfxVolume 0.5 and soundFXVolume 0.5, the source plays at
        // 0.2. This is set only here, so a volume change reaches the next line.
        _source->volume = entry.volume * sfxVolume * settings->soundFXVolume;
        _source->loop = entry.loop;
        if (auto clip = PickClip(entry, world().random)) _source->PlayOneShot(std::move(clip));
        // The first entry with the number ends the search, even when no clip was picked.
        return;
    }
}

void PlayerVoice::StopTalking()
{
    if (_source) _source->Stop();
}

void PlayerVoice::SetPlayer(ZefaPlayerController* player)
{
    _player = player;
}

void PlayerVoice::Update()
{
    if (!_source || !_source->isPlaying()) return;
    const GameDatas* settings = SettingsOf(FindRoot(world(), _zefaPrefab));
    // Missing settings count as sound off, as they do in Speech.
    if (!settings || !settings->soundOn) _source->Stop();
}

void PlayerVoice::Register(engine::TypeRegistry& r)
{
    r.Component<PlayerVoice>("PlayerVoice")
        .Field("AudioList", &PlayerVoice::AudioList)
        .Field("_player", &PlayerVoice::_player)
        .Field("sfxVolume", &PlayerVoice::sfxVolume)
        .Field("_zefaPrefab", &PlayerVoice::_zefaPrefab)
        .Op("Speech", &PlayerVoice::Speech)
        .Op("StopTalking", &PlayerVoice::StopTalking);
}
} // namespace game
