// The registration both pooled effect players share: the pool's fields and operations, seen from the
// player type.
#pragma once
#include "engine/Registry.h"
#include "game/audio/EffectPool.h"
#include "game/boot/ZefaPrefab.h"
#include <vector>

namespace game
{
// The member pointers are the pool's; the casts make them members of P for P's registration.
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
} // namespace game
