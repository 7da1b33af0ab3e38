// A stacking prop that shows one of its looks (fruit, gold, barbell, weight) by the level's stacking type.
#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "game/mechanics/JewelleryHolder.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
enum class StackingType : int32_t
{
    IntoBasket = 0,
    AboveWood = 1,
    Barbell = 2,
    ByHanging = 3,
    Random = 4,
};
enum class FruitType : int32_t
{
    AppleRed = 0,
    AppleGreen = 1,
    Orange = 2,
    Mixed = 3,
};
enum class BarbellType : int32_t
{
    Blue = 0,
    Green = 1,
    Orange = 2,
    Red = 3,
    Purple = 4,
    Mixed = 5,
};
enum class WeightType : int32_t
{
    Type1 = 0,
    Type2 = 1,
    Type3 = 2,
    Random = 3,
};

class TypeChanger : public engine::Component
{
  public:
    /// Registers the stacking enumerations and TypeChanger.
    static void Register(engine::TypeRegistry& r);

    engine::Ref<engine::GameObject> gold, appleRed, appleGreen, orange, barbellBlue, barbellGreen,
        barbellOrange, barbellPurple, barbellRed;
    ObjectList weightTypes;

    /// Hides every look and shows the one the types name (a mixed or random type draws one);
    /// stacking type Random shows none.
    void Setup(StackingType stackingType, FruitType fruitType, WeightType weightType,
               BarbellType barbellType);
    /// The same with the four types as numbers, for scene bindings.
    void SetupByIds(int stackingType, int fruitType, int weightType, int barbellType);

  private:
    engine::GameObject* Pick(StackingType stackingType, FruitType fruitType, WeightType weightType,
                             BarbellType barbellType);
};
} // namespace game
