// The house-shaped capture zone: once the player enters, its circle fills and refills, while the
// price tag over it alternates between two texts.
#pragma once
#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/render/TextMesh3D.h"
#include "engine/ui/Image.h"
#include <string>
#include <vector>

namespace engine
{
class TypeRegistry;
}

namespace game
{
class GameManager;

class HousePackController : public engine::Component
{
  public:
    static void Register(engine::TypeRegistry& r);

    engine::Ref<GameManager> _gameManager;
    /// The price tag.
    engine::Ref<engine::TextMesh3D> modular3DText;
    /// Seconds between the tag's texts.
    float priceTagChangeInterval = 5.0f;
    std::string priceText;
    std::string weaponText;
    /// Which text comes next: the price first.
    bool showPriceTagText = true;
    /// Fill progress in degrees, 0..360.
    float fillRate = 0.0f;
    /// Degrees per second: 40 fills the circle in 9 s.
    float spawnSpeed = 40.0f;
    /// The circle images whose fill shows the progress.
    std::vector<engine::Ref<engine::Image>> houseCircleInList;
    bool captured = false;
    bool inside = false;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    /// Sets every circle's fill (0..1); a full circle while captured starts again from empty.
    void UpdateCircleIn(float fillAmount);

  private:
    engine::Routine PriceTagIE();
};
} // namespace game
