// Marks a magnet door's particle for the scene; no behaviour.
#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
class MagnetDoorParticle : public engine::Component
{
  public:
    static void Register(engine::TypeRegistry& r);
    engine::Ref<engine::GameObject> particle;
};
} // namespace game
