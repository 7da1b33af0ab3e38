// Where a block of text sits relative to its rect (UI) or its transform's position (3D text).
#pragma once

namespace engine
{
enum class TextAlignment
{
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
} // namespace engine
