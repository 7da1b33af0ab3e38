// The make-up conveyor's trigger: items entering it clear or warn on a 3D text, and the final item
// ends the level.
#pragma once
#include "engine/Component.h"
#include "engine/render/Material.h"
#include "engine/render/TextMesh3D.h"
#include <memory>
#include <vector>

namespace engine
{
class TypeRegistry;
}

namespace game
{
class GameManager;

enum class TriggerType : int32_t
{
    Input = 0,
    Output = 1,
    Last = 2,
};

class TriggerManager : public engine::Component
{
  public:
    TriggerType triggerType = TriggerType::Input;
    engine::Ref<engine::TextMesh3D> modular3DText;
    engine::Ref<engine::Component> m3ModularTextRenderer;
    std::vector<std::shared_ptr<engine::Material>> modular3DTextMaterials;
    engine::Ref<GameManager> _gameManager;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    /// Ends the level: final camera, the make-up character's end, the delayed stage end.
    void EndOperation();

    /// Registers TriggerType and TriggerManager.
    static void Register(engine::TypeRegistry& r);

  private:
    void SetMaterial(std::size_t index);
};
} // namespace game
