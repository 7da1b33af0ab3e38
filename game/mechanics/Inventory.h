// Shows the hex point count of a scene.
#pragma once
#include "engine/Component.h"
#include "engine/ui/Text.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
class Inventory : public engine::Component
{
  public:
    static void Register(engine::TypeRegistry& r);
    engine::Ref<engine::Text> hexPointText;
    int32_t hexPointCount = 0;
    /// Writes the count in decimal.
    void Start() override;
};
} // namespace game
