// What every sound player does the same way: making its sources and reaching the stored settings.
#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine
{
class AudioSource;
}

namespace game
{
class ZefaPrefab;
struct GameDatas;

/// Instantiates the "AudioSource" template as a child of `owner`'s object, at its origin. A template
/// that is missing or carries no source still gives a plain source, so sound keeps working.
engine::AudioSource* MakeAudioSource(engine::Component& owner);

/// The persistent root: `cached` while it lives, else looked up again and stored. The scene's players
/// wake before the level start has made the root, so the first plays may have to find it.
ZefaPrefab* FindRoot(engine::World& world, engine::Ref<ZefaPrefab>& cached);

/// The stored settings behind the root, or null when there is no root yet (nothing plays then).
GameDatas* SettingsOf(ZefaPrefab* root);
} // namespace game
