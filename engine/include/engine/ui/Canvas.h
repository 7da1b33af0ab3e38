// The root of a UI tree (scaling to the screen, draw order) and groups that fade or lock subtrees.
#pragma once
#include "engine/Component.h"
#include <glm/glm.hpp>

namespace engine
{
class GameObject;

enum class CanvasScaleMode
{
    /// One reference pixel is `scaleFactor` screen pixels.
    ConstantPixelSize,
    /// Scales the reference resolution to the screen, matching width, height or a blend.
    ScaleWithScreenSize,
};

/// Covers the whole screen. UI elements below it lay out in its reference pixels. A canvas nested in
/// another one shares its scale and sorts with it unless it overrides sorting.
class Canvas final : public Component
{
public:
    /// Higher orders draw on top (and are hit first) across canvases.
    int sortingOrder = 0;
    /// For a nested canvas: use its own sortingOrder instead of its parent canvas's.
    bool overrideSorting = false;
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    /// Reference canvas size in pixels (portrait).
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    /// 0 matches the screen width, 1 the height; blends between them in log space.
    float matchWidthOrHeight = 0.0f;
    /// Used with ConstantPixelSize.
    float scaleFactor = 1.0f;

    /// Screen pixels per reference pixel for a screen of this size (1 for degenerate values).
    float ScaleFor(glm::vec2 screenSize) const;
    /// The same for the world's current screen.
    float ScaleFactor() const;
    /// The canvas that governs scaling for an object: the outermost canvas above it, or null.
    static Canvas* RootOf(const GameObject& go);
    /// The sortingOrder that applies to an object (the nearest canvas that overrides sorting, or the root).
    static int SortingOrderOf(const GameObject& go);
};

/// Fades and locks a subtree of UI. Groups multiply down the tree unless one ignores its parents.
class CanvasGroup final : public Component
{
public:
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
