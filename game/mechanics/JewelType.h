// Marks a jewel's colour.
#pragma once
#include "engine/Component.h"
#include <cstdint>

namespace engine
{
class TypeRegistry;
}

namespace game
{
enum class JewelleryColor : int32_t
{
    Red = 0,
    Blue = 1,
    Green = 2,
};

class JewelType : public engine::Component
{
  public:
    /// Registers JewelleryColor and JewelType.
    static void Register(engine::TypeRegistry& r);
    JewelleryColor color = JewelleryColor::Red;
};
} // namespace game
