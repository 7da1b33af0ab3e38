// A UI image: a sprite or a plain colour, optionally filled in part.
#pragma once
#include "engine/Color.h"
#include "engine/Component.h"
#include <string>

namespace engine
{
class Image : public Component
{
public:
    Color color = Color::White();
    /// Share of the image drawn, 0..1 (progress bars).
    float fillAmount = 1.0f;
    /// Sprite asset name; empty draws the colour.
    std::string sprite;
};
} // namespace engine
