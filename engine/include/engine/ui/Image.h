// A UI image: a sprite or a plain colour, optionally filled in part.
#pragma once
#include "engine/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIRect.h"
#include <filesystem>
#include <string>
#include <string_view>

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
  /// Sprite name: the content file "sprites/<name>.svg" (or ".png"), drawn tinted by `color`; empty
  /// draws the colour alone. Content naming a sprite without a file is refused.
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

  /// The file of sprite `name` under the content root (SVG first, then PNG); empty when there is none or
  /// the name is not a plain file name.
  static std::filesystem::path SpriteFile(const std::filesystem::path& contentRoot, std::string_view name);
  /// The content error for a sprite name without a file; empty for a good name or none.
  static std::string SpriteFault(const std::string& name, const std::filesystem::path& contentRoot);
};
} // namespace engine
