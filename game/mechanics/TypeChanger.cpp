/*
 * Switches a prop between ready-made looks by activating one of the game objects it refers to.
 * Setup hides all of them and then activates whatever Pick returns, while SetupByIds casts plain
 * numbers and hands them to Setup. Pick changes no object; it only chooses, drawing from the
 * world's random source for a mixed or random type. A null from Pick leaves the prop with nothing
 * visible. Register publishes the enumerations and the object references by name.
 */
#include "game/mechanics/TypeChanger.h"
#include "engine/Registry.h"
#include "engine/World.h"

namespace game
{
void TypeChanger::Register(engine::TypeRegistry& r)
{
    // These numbers repeat the enumerator values in the header, and SetupByIds casts by the same
    // values, so a changed or inserted enumerator has to be changed in both places.
    r.Enum<StackingType>(
        "StackingType",
        {{"IntoBasket", 0}, {"AboveWood", 1}, {"Barbell", 2}, {"ByHanging", 3}, {"Random", 4}});
    r.Enum<FruitType>("FruitType", {{"AppleRed", 0}, {"AppleGreen", 1}, {"Orange", 2}, {"Mixed", 3}});
    r.Enum<BarbellType>("BarbellType",
                        {{"Blue", 0}, {"Green", 1}, {"Orange", 2}, {"Red", 3}, {"Purple", 4}, {"Mixed", 5}});
    r.Enum<WeightType>("WeightType", {{"Type1", 0}, {"Type2", 1}, {"Type3", 2}, {"Random", 3}});
    r.Component<TypeChanger>("TypeChanger")
        .Field("gold", &TypeChanger::gold)
        .Field("appleRed", &TypeChanger::appleRed)
        .Field("appleGreen", &TypeChanger::appleGreen)
        .Field("orange", &TypeChanger::orange)
        .Field("barbellBlue", &TypeChanger::barbellBlue)
        .Field("barbellGreen", &TypeChanger::barbellGreen)
        .Field("barbellOrange", &TypeChanger::barbellOrange)
        .Field("barbellPurple", &TypeChanger::barbellPurple)
        .Field("barbellRed", &TypeChanger::barbellRed)
        .Field("weightTypes", &TypeChanger::weightTypes);
}

void TypeChanger::SetupByIds(int stackingType, int fruitType, int weightType, int barbellType)
{
    // The casts check nothing. A number outside an enumeration travels on to Pick, which answers
    // null: stacking type 7 matches no case, so the prop ends up hidden.
    Setup(static_cast<StackingType>(stackingType), static_cast<FruitType>(fruitType),
          static_cast<WeightType>(weightType), static_cast<BarbellType>(barbellType));
}

engine::GameObject* TypeChanger::Pick(StackingType stackingType, FruitType fruitType, WeightType weightType,
                                      BarbellType barbellType)
{
    engine::Random& random = world().random;
    switch (stackingType)
    {
    case StackingType::IntoBasket:
    {
        // The fruit table in FruitType order; Mixed draws one of the three.
        engine::GameObject* fruits[] = {appleRed.Get(), appleGreen.Get(), orange.Get()};
        const int k = fruitType == FruitType::Mixed ? random.Range(0, 3) : static_cast<int>(fruitType);
        return k >= 0 && k < 3 ? fruits[k] : nullptr;
    }
    case StackingType::AboveWood:
        return gold.Get();
    case StackingType::Barbell:
    {
        // Indexed by the BarbellType value, so the order must follow the enumeration: type 3 gives
        // red here, while a draw of 3 from the mixed table gives purple.
        engine::GameObject* named[] = {barbellBlue.Get(), barbellGreen.Get(), barbellOrange.Get(),
                                       barbellRed.Get(), barbellPurple.Get()};
        // A mixed barbell draws in another order: blue, green, orange, purple, red.
        engine::GameObject* mixed[] = {barbellBlue.Get(), barbellGreen.Get(), barbellOrange.Get(),
                                       barbellPurple.Get(), barbellRed.Get()};
        if (barbellType == BarbellType::Mixed) return mixed[random.Range(0, 5)];
        const int k = static_cast<int>(barbellType);
        return k >= 0 && k < 5 ? named[k] : nullptr;
    }
    case StackingType::ByHanging:
    {
        const int k = weightType == WeightType::Random ? random.Range(0, 3) : static_cast<int>(weightType);
        // The list can be shorter than the draw: with two weights, index 2 yields null and nothing
        // is shown.
        return k >= 0 && static_cast<std::size_t>(k) < weightTypes.size() ? weightTypes[k].Get() : nullptr;
    }
    case StackingType::Random:
        return nullptr;
    }
    return nullptr;
}

void TypeChanger::Setup(StackingType stackingType, FruitType fruitType, WeightType weightType,
                        BarbellType barbellType)
{
    // Hiding comes first because the chosen look is among these objects; the other way round it
    // would be switched off again.
    for (auto* look : {&gold, &appleRed, &appleGreen, &orange, &barbellBlue, &barbellGreen, &barbellOrange,
                       &barbellPurple, &barbellRed})
        if (*look) (*look)->SetActive(false);
    for (const auto& w : weightTypes)
        if (w) w->SetActive(false);
    if (engine::GameObject* shown = Pick(stackingType, fruitType, weightType, barbellType))
        shown->SetActive(true);
}
} // namespace game
