// Groups that fade or lock a subtree of UI.
#pragma once
#include "engine/Component.h"

namespace engine
{
class GameObject;
class TypeRegistry;

/// Fades and locks a subtree of UI. Groups multiply down the tree unless one ignores its parents.
class CanvasGroup final : public Component
{
  public:
    static void Register(TypeRegistry& r);

    /// 0..1, multiplied into the alpha of everything below.
    float alpha = 1.0f;
    /// False makes every control below non-interactable (it still blocks the pointer).
    bool interactable = true;
    /// False lets the pointer pass through everything below.
    bool blocksRaycasts = true;
    /// Stops the effect of groups further up.
    bool ignoreParentGroups = false;

    /// Combined alpha of the enabled groups on an object and its ancestors.
    static float AlphaOf(const GameObject& go);
    static bool InteractableAt(const GameObject& go);
    static bool BlocksRaycastsAt(const GameObject& go);
};
} // namespace engine
