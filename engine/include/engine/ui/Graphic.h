// Base of the UI elements the pointer can hit (images, texts, hit surfaces, joysticks).
#pragma once
#include "engine/Component.h"

namespace engine
{
/// Registers with the UISystem while enabled. A graphic needs a UIRect on its object to be hit.
class UIGraphic : public Component
{
  public:
    /// Whether the pointer stops at this element.
    virtual bool IsRaycastTarget() const = 0;
    void OnEnable() override;
    void OnDisable() override;
};
} // namespace engine
