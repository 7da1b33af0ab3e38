// The stacking level's list of blocks and boxes; no behaviour.
#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include <vector>

namespace engine
{
class TypeRegistry;
}

namespace game
{
class TetrisMainController : public engine::Component
{
  public:
    static void Register(engine::TypeRegistry& r);
    std::vector<engine::Ref<engine::GameObject>> tetrisBlockScripts, tetrisBoxGridMain, TetrisObjeck;
};
} // namespace game
