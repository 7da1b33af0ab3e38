// Source creation and the settings look-up shared by the sound players.
#include "game/audio/AudioShared.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "game/boot/ZefaPrefab.h"

namespace game
{
engine::AudioSource* MakeAudioSource(engine::Component& owner)
{
    engine::World& w = owner.world();
    engine::GameObject* go = w.Instantiate("AudioSource", owner.transform());
    // Without the template a bare object stands in; it has no source yet, so the branch below adds
    // one.
    if (!go) go = w.CreateGameObject("AudioSource", owner.transform());
    go->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    auto* source = go->GetComponent<engine::AudioSource>();
    if (!source)
    {
        source = go->AddComponent<engine::AudioSource>();
        // Set only on a source added here; one from the template keeps its own setting.
        source->playOnAwake = false;
    }
    return source;
}

ZefaPrefab* FindRoot(engine::World& world, engine::Ref<ZefaPrefab>& cached)
{
    // `cached` is the caller's own reference, so a hit is kept for later calls and a miss is
    // retried.
    if (!cached) cached = world.FindObjectOfType<ZefaPrefab>();
    return cached.Get();
}

GameDatas* SettingsOf(ZefaPrefab* root)
{
    return root ? root->gameData.get() : nullptr;
}
} // namespace game
