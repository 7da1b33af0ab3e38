// Starts a scene's own tune when the scene begins: the menu has no level flow to start its music.
#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include <cstdint>

namespace engine
{
class TypeRegistry;
}

namespace game
{
class GiveMeTheMusic;

class MenuMusic : public engine::Component
{
  public:
    static void Register(engine::TypeRegistry& r);

    /// The music player whose track to start; the scene's own when unset.
    engine::Ref<GiveMeTheMusic> music;
    /// Index of the track in the player's `stageMusics`.
    int32_t track = 1;

    void Start() override;
};
} // namespace game
