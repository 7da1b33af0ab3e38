// A block box: adopts the blocks dropped into it.
#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include <array>
#include <vector>

namespace engine
{
class TypeRegistry;
}

namespace game
{
class TetrisBoxGridMain : public engine::Component
{
  public:
    static void Register(engine::TypeRegistry& r);
    std::vector<engine::Ref<engine::GameObject>> Grid;
    /// The box's cells, 9 columns by 11 rows; zero while empty.
    std::array<std::array<int32_t, 11>, 9> twoDiz{};

    /// An untagged block entering the box becomes a child of the box's parent (the box's first child's
    /// parent).
    void OnTriggerEnter(engine::Collider& other) override;
};
} // namespace game
