// Choosing a source, scaling and pitching an entry, and keeping the pool's tags current.
#include "game/audio/EffectPool.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "game/audio/AudioShared.h"
#include "game/boot/ZefaPrefab.h"
#include <algorithm>

namespace game
{
void EffectPool::Awake()
{
    FindRoot(world(), _zefaPrefab);
    RenderTable(AudioList);
    _sources.clear();
    _audiotagss.clear();
    for (int32_t i = 0; i < _sourceCount; ++i)
    {
        engine::AudioSource* source = MakeAudioSource(*this);
        AudioTag* tag = source->GetComponent<AudioTag>();
        if (!tag) tag = source->gameObject()->AddComponent<AudioTag>();
        _sources.emplace_back(source);
        _audiotagss.emplace_back(tag);
    }
    _startedThisCall.assign(_sources.size(), 0);
    RenderClips(AudioList);
}

int EffectPool::ChooseSource(int id)
{
    // Source 0 is the fallback when every source plays another effect; a source this call has
    // started already is never taken again, so several entries for one number all sound.
    int fallback = -1;
    for (std::size_t i = 0; i < _sources.size(); ++i)
    {
        engine::AudioSource* source = _sources[i].Get();
        if (!source || _startedThisCall[i]) continue;
        if (fallback < 0) fallback = static_cast<int>(i);
        AudioTag* tag = _audiotagss[i].Get();
        if (!source->isPlaying())
        {
            if (tag) tag->_id = id;
            return static_cast<int>(i);
        }
        if (tag && tag->_id == id)
        {
            // The same effect restarts instead of stacking.
            source->Stop();
            return static_cast<int>(i);
        }
    }
    return fallback;
}

void EffectPool::PlaySFX(int id)
{
    if (id == 0) return;
    ZefaPrefab* root = FindRoot(world(), _zefaPrefab);
    const GameDatas* settings = SettingsOf(root);
    if (!settings || !settings->soundOn) return;
    std::fill(_startedThisCall.begin(), _startedThisCall.end(), uint8_t{0});
    for (AudioClipsZefa& entry : AudioList)
    {
        if (entry.id != id || entry.clip.empty()) continue; // an entry without clips stays silent
        const int index = ChooseSource(id);
        if (index < 0) return; // this call has used the whole pool
        engine::AudioSource& source = *_sources[static_cast<std::size_t>(index)];
        source.volume = entry.volume * sfxVolume * settings->soundFXVolume;
        source.loop = entry.loop;
        source.pitch = EntryPitch(entry, root->slowMotionEffect);
        source.clip = PickClip(entry, world().random);
        if (!source.clip) continue;
        source.Play();
        _startedThisCall[static_cast<std::size_t>(index)] = 1;
    }
}

void EffectPool::StopAllSounds()
{
    for (auto& source : _sources)
        if (source) source->Stop();
}

void EffectPool::Update()
{
    const GameDatas* settings = SettingsOf(FindRoot(world(), _zefaPrefab));
    const bool soundOn = settings && settings->soundOn;
    for (std::size_t i = 0; i < _sources.size(); ++i)
    {
        engine::AudioSource* source = _sources[i].Get();
        if (!source) continue;
        if (!soundOn)
            source->Stop();
        else if (!source->isPlaying())
            if (AudioTag* tag = _audiotagss[i].Get()) tag->_id = -1;
    }
}
} // namespace game
