// A world with recording sound and haptics backends, a persistent root with its own settings record,
// and small synthesized clips whose names tell which table entry played.
#pragma once
#include "engine/World.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Haptics.h"
#include "game/audio/AudioClipsZefa.h"
#include "game/boot/ZefaPrefab.h"
#include "support/GameWorld.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace audio_test
{
/// A clip of `seconds` of a quiet tone, named `name`.
inline std::shared_ptr<engine::AudioClip> Clip(const std::string& name, float seconds = 0.5f)
{
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->layers = {{engine::Waveform::Sine, 440.0f, 0.0f, 0.2f}};
    clip->duration = seconds;
    clip->sampleRate = 8000;
    return clip;
}

inline game::AudioClipsZefa Entry(int id, std::vector<std::string> clips, float volume = 1.0f,
                                  float pitch = 1.0f, bool loop = false, float seconds = 0.5f)
{
    game::AudioClipsZefa e;
    e.id = id;
    e.volume = volume;
    e.pitch = pitch;
    e.loop = loop;
    for (const auto& name : clips)
        e.clip.push_back(Clip(name, seconds));
    return e;
}

class AudioWorld : public testing::Test
{
  protected:
    AudioWorld()
    {
        world.services.audio = sound;
        world.services.haptics = haptics;
        engine::GameObject* go = world.CreateGameObject("ZefaPrefab");
        root = go->AddComponent<game::ZefaPrefab>();
        root->gameData = std::make_shared<game::GameDatas>();
        data = root->gameData.get();
        data->soundOn = data->music = data->haptic = true;
    }

    /// A component made on an object of its own, woken after `setup` has filled its fields.
    template <class T, class F> T* Make(const char* name, F&& setup)
    {
        engine::GameObject* go = world.CreateGameObject(name);
        go->SetActive(false);
        T* c = go->AddComponent<T>();
        setup(*c);
        go->SetActive(true);
        return c;
    }
    template <class T> T* Make(const char* name)
    {
        return Make<T>(name, [](T&) {});
    }

    void Frames(int n) { g.Frames(n); }

    /// Names of the clips started on the backend since the last ClearEvents, in order.
    std::vector<std::string> Started() const
    {
        std::vector<std::string> names;
        for (const auto& e : sound->events())
            if (e.kind == engine::AudioEvent::Kind::Play || e.kind == engine::AudioEvent::Kind::OneShot)
                names.push_back(e.clip);
        return names;
    }

    testing_support::GameWorld g;
    engine::World& world = *g.world;
    std::shared_ptr<engine::RecordingAudioBackend> sound =
        std::make_shared<engine::RecordingAudioBackend>(8000, 1);
    std::shared_ptr<engine::RecordingHaptics> haptics = std::make_shared<engine::RecordingHaptics>();
    game::ZefaPrefab* root = nullptr;
    game::GameDatas* data = nullptr;
};
} // namespace audio_test
