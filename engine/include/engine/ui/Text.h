// A text label of the UI.
#pragma once
#include "engine/TextAlignment.h"
#include "engine/Color.h"
#include "engine/ui/Graphic.h"
#include <string>

namespace engine
{
class TypeRegistry;
class Text : public UIGraphic
{
public:
  static void Register(TypeRegistry& r);

  std::string text;
  Color color = Color::White();
  /// Height of a line in reference-screen pixels (1080 x 1920).
  float fontSize = 48.0f;
  /// Placement of the text inside the element's rect.
  TextAlignment alignment = TextAlignment::MiddleCenter;
  bool bold = false;
  /// Labels let the pointer through by default, so they never hide the button under them.
  bool raycastTarget = false;

  bool IsRaycastTarget() const override { return raycastTarget; }
};
} // namespace engine
