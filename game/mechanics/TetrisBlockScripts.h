// Marks a stacking block for the level's content; no behaviour.
#pragma once
#include "engine/Component.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
class TetrisBlockScripts : public engine::Component
{
  public:
    static void Register(engine::TypeRegistry& r);
};
} // namespace game
