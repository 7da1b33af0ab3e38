// Base of the UI elements the pointer can hit (images, texts, hit surfaces, joysticks).
#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/UIRect.h"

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
    /// The UIRect on this object (looked up once while it lives), or null.
    UIRect* rect() const;

private:
    mutable Ref<UIRect> _rect;
};
} // namespace engine
