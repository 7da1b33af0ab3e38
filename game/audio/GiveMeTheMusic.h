// The looping stage music: one track per stage music number, following the stored music settings and
// fading out once the track is ended.
#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/audio/AudioClip.h"
#include "game/level/Partners.h"
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class AudioSource;
class TypeRegistry;
} // namespace engine

namespace game
{
class ZefaPrefab;

struct musicClass
{
    std::shared_ptr<engine::AudioClip> clip;
    /// The track's own volume factor.
    float volume = 1.0f;

    static void Register(engine::TypeRegistry& r);
};

struct stageMusic
{
    /// Editor label; not read.
    std::string name;
    musicClass music;

    static void Register(engine::TypeRegistry& r);
};

class GiveMeTheMusic : public engine::Component, public IMusicPlayer
{
  public:
    /// Indexed by the stage's music number (scene data).
    std::vector<stageMusic> stageMusics;
    engine::Ref<engine::AudioSource> audioSource;
    /// The current track has been ended and is fading out.
    bool musicEnd = false;
    engine::Ref<ZefaPrefab> _zefaPrefab;
    /// The track's target volume, recomputed every frame.
    float currentVolume = 0.0f;
    int32_t stageMusicIndGlobal = 0;

    /// Starts the track of `stageMusicInd` from its beginning, unless it already plays and has not been
    /// ended. A number outside the table changes nothing.
    void PlayMusic(int stageMusicInd) override;
    /// Lets the track fade out; it keeps running until the next PlayMusic.
    void EndMusic() override;
    void SetMusicEnd(bool ended) override { musicEnd = ended; }

    void Awake() override;
    void Update() override;

    static void Register(engine::TypeRegistry& r);

  private:
    const stageMusic* Track(int index) const;
};
} // namespace game
