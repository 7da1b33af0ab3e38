// Drifts its object to the world's left.
#pragma once
#include "engine/Component.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
class Liner : public engine::Component
{
  public:
    static void Register(engine::TypeRegistry& r);
    /// Metres per second.
    float speed = 0.7f;
    void Update() override;
};
} // namespace game
