// The player character's costume, switched piece by piece between the normal, golden (with gold
// wires) and jewelled dresses; entry i of every list covers the same body area.
#pragma once
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/render/Material.h"
#include "game/mechanics/JewelType.h"
#include "game/mechanics/JewelleryHolder.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
class GameManager;

class CostumeKeeper : public engine::Component
{
  public:
    static void Register(engine::TypeRegistry& r);

    engine::Ref<GameManager> _gameManager;
    /// The next piece of each list; clamped to the list before every use.
    int32_t normalDressId = 0, goldWiresId = 0, goldenDressId = 0, jewelDressId = 0;
    engine::Ref<engine::GameObject> leftSlipper, rightSlipper;
    ObjectList normalDresses, goldenDresses, goldWires, jewelDresses;
    ObjectList meshes_gold, meshes_jewellary;
    engine::Color redColor = engine::Color::White();
    engine::Color blueColor = engine::Color::White();
    engine::Color greenColor = engine::Color::White();
    std::shared_ptr<engine::Material> material;

    /// Dresses the normal costume: golden and jewelled pieces hidden, normal ones and slippers shown.
    void Start() override;
    /// Replaces the next normal piece with its golden piece and gold wire.
    void Open();
    /// Takes the last golden piece, wire and jewel off again (normal pieces stay off).
    void Close();
    /// Shows the next jewelled piece; the colour does not change which.
    void OpenJewel(JewelleryColor color);
    /// Takes every golden piece, wire and jewel off.
    void Dok();
    /// Recolours `material` by the orchestrator's jewel colour numbering: 0 red, 1 green, 2 blue.
    void ChangeColor(int jewelColorId);
};
} // namespace game
