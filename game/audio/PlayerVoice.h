// The player character's voice lines: one source, one line at a time, never interrupted.
#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/audio/AudioClipsZefa.h"
#include "game/level/Partners.h"
#include <vector>

namespace engine
{
class AudioSource;
class TypeRegistry;
} // namespace engine

namespace game
{
class ZefaPrefab;
class ZefaPlayerController;

class PlayerVoice : public engine::Component, public IPlayerVoice
{
  public:
    /// The voice lines (scene data).
    std::vector<AudioClipsZefa> AudioList;
    /// The character (scene data); kept for the scene, not read.
    engine::Ref<ZefaPlayerController> _player;
    engine::Ref<engine::AudioSource> _source;
    float sfxVolume = 0.5f;
    engine::Ref<ZefaPrefab> _zefaPrefab;

    /// Plays line `id` unless sound is off or a line is still playing; a number without a line is silent.
    void Speech(int id) override;
    void StopTalking() override;
    void SetPlayer(ZefaPlayerController* player) override;

    void Awake() override;
    void Update() override;

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
