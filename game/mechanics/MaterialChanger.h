// Gives its renderer (or, without one, its second child's) a material picked from a list.
#pragma once
#include "engine/Component.h"
#include "game/mechanics/JewelleryHolder.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
class MaterialChanger : public engine::Component
{
  public:
    static void Register(engine::TypeRegistry& r);
    int32_t materialId = 0;
    MaterialList materials;
    void Start() override;
};
} // namespace game
