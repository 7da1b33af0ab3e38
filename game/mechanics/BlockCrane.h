// The stacking scene's crane: its hook sweeps over the block box carrying a block, and a tap drops it.
// Blocks that land in the box are adopted and slide into their slot; stacking them all wins, a block
// that misses the box, or the house's circle filling first, loses.
#pragma once
#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "game/mechanics/HousePackController.h"
#include "game/mechanics/JewelleryHolder.h"
#include "game/mechanics/TetrisBoxGridMain.h"
#include "game/mechanics/TypeChanger.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
class GameManager;

class BlockCrane : public engine::Component
{
  public:
    static void Register(engine::TypeRegistry& r);

    engine::Ref<engine::GameObject> hook;
    /// The blocks in dropping order, hidden until the hook takes them.
    ObjectList blocks;
    engine::Ref<TetrisBoxGridMain> box;
    /// The capture zone whose circle is the clock of the scene.
    engine::Ref<HousePackController> house;
    /// The hook sweeps this far each way of its start, in sweepTime seconds per side.
    float sweepHalfWidth = 3.0f;
    float sweepTime = 1.6f;
    /// A dropped block below this world height has missed the box.
    float missY = -1.0f;
    /// Seconds from the last block's adoption to the end of the scene.
    float settleTime = 1.0f;
    /// The looks the blocks' props show (each block's TypeChanger is set up with them at the start).
    StackingType stackingType = StackingType::IntoBasket;
    FruitType fruitType = FruitType::Mixed;
    WeightType weightType = WeightType::Random;
    BarbellType barbellType = BarbellType::Mixed;

    void Start() override;
    void Update() override;
    /// Drops the block on the hook; false when none hangs there.
    bool Drop();
    int32_t stacked() const { return _stacked; }

  private:
    engine::Routine NextBlockIE();
    engine::Routine EndIE(bool won);
    void Take(std::size_t index);
    engine::Ref<GameManager> _gameManager;
    glm::vec3 _hookHome{0.0f};
    double _sweepClock = 0.0;
    std::size_t _next = 0;
    engine::Ref<engine::GameObject> _held;
    int32_t _stacked = 0;
    bool _ended = false;
    float _lastFill = 0.0f;
};
} // namespace game
