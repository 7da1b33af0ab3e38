// A text label of the UI.
#pragma once
#include "engine/Color.h"
#include "engine/Component.h"
#include <string>

namespace engine
{
class Text : public Component
{
public:
    std::string text;
    Color color = Color::White();
    /// Height of a line in reference-screen pixels (1080 x 1920).
    float fontSize = 48.0f;
};
} // namespace engine
