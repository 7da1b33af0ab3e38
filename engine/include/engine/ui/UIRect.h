// Anchored layout of UI elements on a portrait reference canvas, and the screen rects it gives.
#pragma once
#include "engine/Component.h"
#include <glm/glm.hpp>

namespace engine
{
class TypeRegistry;

/// Axis-aligned rectangle; `min` is the bottom-left corner.
struct Rect
{
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    /// Edges included.
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool operator==(const Rect&) const = default;
};

/// Places an element inside its parent element (the nearest ancestor with a UIRect, or the Canvas)
/// in reference pixels. The anchors pick a sub-rectangle of the parent; sizeDelta is added to it and
/// the pivot sits at anchoredPosition from the anchors' pivot point. The Transform's local scale
/// (x, y) scales the element and its children about the pivot; position and rotation are ignored.
class UIRect final : public Component
{
public:
  static void Register(TypeRegistry& r);

  /// Fractions 0..1 of the parent rect (0,0 bottom-left).
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  /// Fraction of the element's own rect that anchoredPosition places.
  glm::vec2 pivot{0.5f};
  /// Reference pixels from the anchors' pivot point to the element's pivot.
  glm::vec2 anchoredPosition{0.0f};
  /// Reference pixels added to the anchored size (the full size when both anchors coincide).
  glm::vec2 sizeDelta{100.0f, 100.0f};

  /// The element's rect in screen pixels (origin bottom-left) for the world's current screen size.
  Rect ScreenRect() const;
  /// The element's rect in its parent's reference pixels, before scaling.
  Rect LocalRect() const;
  /// Screen pixels per reference pixel of anchoredPosition (the parent's accumulated scale).
  glm::vec2 ParentScale() const;
  /// Moves the element by an offset in screen pixels (changes anchoredPosition).
  void TranslateOnScreen(glm::vec2 screenDelta);
};
} // namespace engine
