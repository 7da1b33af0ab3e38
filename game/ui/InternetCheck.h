// The connection-lost overlay: it hides itself as soon as the device reports being online.
#pragma once
#include "engine/Component.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
class InternetCheck : public engine::Component
{
  public:
    void Update() override;

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
