// The root of a UI tree: scaling to the screen and draw order. Also brings in CanvasGroup.
#pragma once
#include "engine/Component.h"
#include "engine/ui/CanvasGroup.h"
#include <glm/glm.hpp>

namespace engine
{
class TypeRegistry;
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
  static void Register(TypeRegistry& r);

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
} // namespace engine
