// Holds one set of camera values authored in a scene; no code reads it.
#pragma once
#include "engine/Component.h"
#include "game/level/CamSetup.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
class CameraSetup : public engine::Component
{
  public:
    CamSetup camSetup;

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
