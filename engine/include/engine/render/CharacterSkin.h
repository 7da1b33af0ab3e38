// One look of a character: while its object is active it paints the body parts hung on the skeleton
// with its materials and shows its own extra parts; deactivated, it hides those extras. Switching looks
// is switching these objects on and off, so a look is one object although its parts ride the bones.
#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include <memory>
#include <vector>

namespace engine
{
class GameObject;
class ShapeRenderer;
class TypeRegistry;
struct Material;

/// A body part painted with a material while the look is worn.
struct SkinPaint
{
    Ref<ShapeRenderer> renderer;
    std::shared_ptr<Material> material;
};

class CharacterSkin : public Component
{
  public:
    static void Register(TypeRegistry& r);

    std::vector<SkinPaint> paint;
    /// Parts of this look only (hair, clothes, wounds), hung on the bones; hidden while it is not worn.
    std::vector<Ref<GameObject>> parts;

    void OnEnable() override;
    void OnDisable() override;
};
} // namespace engine
