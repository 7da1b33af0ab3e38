// On trigger volumes tagged "Cam": the camera values the player hands to the camera follower.
#pragma once
#include "engine/Component.h"
#include "game/level/CamSetup.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
class CamControlTrigger : public engine::Component
{
  public:
    CamSetup camSetup;

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
