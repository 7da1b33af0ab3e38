// The make-up conveyor: items ride the belt toward the big woman; a tap throws the item under the
// sorter off the belt. A treat that reaches her goes on her (nail polish, bracelet, lipstick)
// and she is happy; an obstacle that reaches her upsets her and the level is lost.
#pragma once
#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "game/mechanics/JewelleryHolder.h"
#include "game/mechanics/WomanBigController.h"
#include <glm/gtc/quaternion.hpp>

namespace engine
{
class TypeRegistry;
}

namespace game
{
class GameManager;

class MakeupConveyor : public engine::Component
{
  public:
    static void Register(engine::TypeRegistry& r);

    engine::Ref<WomanBigController> woman;
    /// The items, in belt order; each drifts on its own (a `Liner`).
    ObjectList items;
    /// A tap throws off the item whose world x lies in [sorterMinX, sorterMaxX].
    float sorterMinX = -1.0f;
    float sorterMaxX = 1.0f;
    /// An item is with the woman once its world x is below this.
    float reachX = -5.0f;
    /// Seconds from an obstacle reaching her to the failure.
    float upsetTime = 1.0f;
    /// The sorter's arm, swung at every tap.
    engine::Ref<engine::GameObject> sorterArm;
    /// Her painted lips, shown for good once the lipstick reaches her (the shine only flashes).
    engine::Ref<engine::GameObject> paintedLips;

    void Start() override;
    void Update() override;
    /// Throws the item under the sorter off the belt; false when none is there.
    bool Sort();

  private:
    engine::Routine UpsetIE();
    void Reached(engine::GameObject& item);
    /// Shows the next look of the kind `tag` on the woman's hand.
    void Dress(const std::string& tag);
    engine::Ref<GameManager> _gameManager;
    std::size_t _nails = 0, _bracelets = 0;
    std::vector<const engine::GameObject*> _arrived;
    glm::quat _armRest{1.0f, 0.0f, 0.0f, 0.0f};
};
} // namespace game
