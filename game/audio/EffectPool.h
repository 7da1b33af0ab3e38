// The numbered-effect player both effect players are made of: a pool of sources, a clip table, and the
// gating and scaling by the stored settings.
#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/audio/AudioClipsZefa.h"
#include "game/audio/AudioTag.h"
#include <cstdint>
#include <vector>

namespace engine
{
class AudioSource;
}

namespace game
{
class ZefaPrefab;

class EffectPool : public engine::Component
{
  public:
    std::vector<engine::Ref<engine::AudioSource>> _sources;
    /// Parallel to `_sources`.
    std::vector<engine::Ref<AudioTag>> _audiotagss;
    /// The clip table (scene data).
    std::vector<AudioClipsZefa> AudioList;
    /// Player-wide volume factor.
    float sfxVolume = 1.0f;
    engine::Ref<ZefaPrefab> _zefaPrefab;

    /// Plays every table entry whose id is `id` (0 plays nothing), each on its own source.
    void PlaySFX(int id);
    /// Stops every source of the pool; the tags are reset on the next frame.
    void StopAllSounds();
    int32_t sourceCount() const { return _sourceCount; }

    void Awake() override;
    void Update() override;

  protected:
    explicit EffectPool(int32_t sourceCount) : _sourceCount(sourceCount) {}

  private:
    /// Index of the source to play effect `id` on, or -1 when this call has used every source.
    int ChooseSource(int id);

    int32_t _sourceCount;
    /// Sources started by the PlaySFX call in progress; made once, so playing allocates nothing.
    std::vector<uint8_t> _startedThisCall;
};
} // namespace game
