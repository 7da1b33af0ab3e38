// A small settings binding for the front end's own test scenes: sliders and toggles that write the
// player record's sound settings, until the game's settings panel provides them.
#pragma once
#include "engine/Component.h"
#include "game/boot/GameDatas.h"
#include <memory>

namespace engine
{
class TypeRegistry;
}

namespace app
{
class RecordSettings : public engine::Component
{
  public:
    /// The shared player record (the "GameDatas" asset).
    std::shared_ptr<game::GameDatas> gameData;

    /// Volume 0..1 from a slider; music is on while the volume is above 0.
    void SetMusicVolume(float volume);
    void SetSoundVolume(float volume);
};

/// Registers the front end's component types; call after game::RegisterGameTypes.
void RegisterFrontEndTypes(engine::TypeRegistry& r);
} // namespace app
