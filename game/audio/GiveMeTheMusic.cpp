// Track changes, the settings-driven volume, the slow-motion pitch and the fade-out.
#include "game/audio/GiveMeTheMusic.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/audio/AudioShared.h"
#include "game/boot/ZefaPrefab.h"
#include <algorithm>

namespace game
{
namespace
{
/// Share of the remaining volume the fade takes away per second of frame time.
constexpr float kFadeRate = 0.35f;
} // namespace

void GiveMeTheMusic::Awake()
{
    FindRoot(world(), _zefaPrefab);
    audioSource = MakeAudioSource(*this);
    audioSource->loop = true;
    // Render every stage's track while the level loads, so the first swipe that starts the music
    // does not stall its frame synthesising it; the tracks render side by side.
    std::vector<const engine::AudioClip*> clips;
    for (const stageMusic& track : stageMusics)
        clips.push_back(track.music.clip.get());
    engine::RenderClips(clips);
}

const stageMusic* GiveMeTheMusic::Track(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= stageMusics.size()) return nullptr;
    return &stageMusics[static_cast<std::size_t>(index)];
}

void GiveMeTheMusic::PlayMusic(int stageMusicInd)
{
    const stageMusic* track = Track(stageMusicInd);
    if (!track || !audioSource) return;
    stageMusicIndGlobal = stageMusicInd;
    if (audioSource->isPlaying() && audioSource->clip == track->music.clip && !musicEnd) return;
    const GameDatas* settings = SettingsOf(FindRoot(world(), _zefaPrefab));
    audioSource->clip = track->music.clip;
    currentVolume = track->music.volume * (settings ? settings->musicVolume : 0.0f);
    audioSource->volume = currentVolume;
    audioSource->Stop();
    musicEnd = false;
    if (audioSource->clip) audioSource->Play();
}

void GiveMeTheMusic::EndMusic()
{
    musicEnd = true;
}

void GiveMeTheMusic::Update()
{
    if (!audioSource) return;
    ZefaPrefab* root = FindRoot(world(), _zefaPrefab);
    const GameDatas* settings = SettingsOf(root);
    if (!settings || !settings->music)
    {
        // The track runs on silently, so switching music back on resumes it in place.
        audioSource->volume = 0.0f;
        return;
    }
    audioSource->pitch = root->slowMotionEffect ? 0.5f : 1.0f;
    const stageMusic* track = Track(stageMusicIndGlobal);
    currentVolume = track ? track->music.volume * settings->musicVolume : 0.0f;
    if (!musicEnd)
        audioSource->volume = currentVolume;
    else
    {
        const float t = std::clamp(world().time.deltaTime * kFadeRate, 0.0f, 1.0f);
        audioSource->volume += (0.0f - audioSource->volume) * t;
    }
}

void musicClass::Register(engine::TypeRegistry& r)
{
    r.Record<musicClass>("musicClass").Field("clip", &musicClass::clip).Field("volume", &musicClass::volume);
}

void stageMusic::Register(engine::TypeRegistry& r)
{
    r.Record<stageMusic>("stageMusic").Field("name", &stageMusic::name).Field("music", &stageMusic::music);
}

void GiveMeTheMusic::Register(engine::TypeRegistry& r)
{
    r.Component<GiveMeTheMusic>("GiveMeTheMusic")
        .Field("stageMusics", &GiveMeTheMusic::stageMusics)
        .Field("musicEnd", &GiveMeTheMusic::musicEnd)
        .Field("_zefaPrefab", &GiveMeTheMusic::_zefaPrefab)
        .Op("PlayMusic", &GiveMeTheMusic::PlayMusic)
        .Op("EndMusic", &GiveMeTheMusic::EndMusic);
}
} // namespace game
