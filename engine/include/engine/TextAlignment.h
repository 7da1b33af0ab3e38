// Where a block of text sits relative to its rect (UI) or its transform's position (3D text).
#pragma once

namespace engine
{
class TypeRegistry;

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
/// Registers the enum under its name; the UI's texts and the 3D texts name it in content.
void RegisterTextAlignment(TypeRegistry& r);
} // namespace engine
