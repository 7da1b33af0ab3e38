// Animation events of the character's clips that speak or step.
#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
class GameManager;
class ZefaPlayerController;
class ISoundEffects;

class AnimationSoundEvents : public engine::Component
{
  public:
    engine::Ref<GameManager> _gameManager;
    engine::Ref<ISoundEffects> _makeNoise;
    engine::Ref<ZefaPlayerController> _zefaPlayerController;

    /// Finds the orchestrator and the effect player, and takes the controller of this object.
    void Setup();
    /// A footstep; it plays no sound.
    void FootStep();
    /// The character drops: voice line 3.
    void Drop();

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
