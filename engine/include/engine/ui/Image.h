// A UI image: a sprite or a plain colour, optionally filled in part.
#pragma once
#include "engine/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIRect.h"
#include <string>

namespace engine
{
class TypeRegistry;

enum class FillMethod
{
    Horizontal,
    Vertical,
    Radial360,
};

class Image : public UIGraphic
{
public:
  static void Register(TypeRegistry& r);

  Color color = Color::White();
  /// Share of the image drawn, 0..1 (progress bars).
  float fillAmount = 1.0f;
  /// Sprite asset name; empty draws the colour.
  std::string sprite;
  FillMethod fillMethod = FillMethod::Horizontal;
  /// Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
  /// Radial360: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  /// Radial fills turn clockwise from the origin (else counter-clockwise).
  bool fillClockwise = true;
  /// Whether the pointer stops at this image (the whole rect, whatever the fill).
  bool raycastTarget = true;

  bool IsRaycastTarget() const override { return raycastTarget; }
  /// Whether the fill covers a point given in 0..1 of the image's rect (the renderer's mask).
  bool FillCovers(glm::vec2 uv) const;
  /// The part of `rect` a horizontal or vertical fill covers; the whole rect for radial fills.
  Rect FilledRect(const Rect& rect) const;
};
} // namespace engine
