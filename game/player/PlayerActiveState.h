// A hook on an animation state of the character: when the state is entered (an animation event at
// the state's start calls OnStateEnter) it finds the player controller on the animator's object.
#pragma once
#include "engine/Component.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
class ZefaPlayerController;

class PlayerActiveState : public engine::Component
{
  public:
    engine::Ref<ZefaPlayerController> _playerController;

    void OnStateEnter();

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
