// A marker the trailing chain and floor tiles read and write; set on the first frame.
#pragma once
#include "engine/Component.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
class IsActive : public engine::Component
{
  public:
    bool isActive = false;
    void Start() override { isActive = true; }

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
