// Registry name of the text alignment enum.
#include "engine/TextAlignment.h"
#include "engine/Registry.h"

namespace engine
{
// Binds nine names to the numbers 0 to 8, running left to right within each row and from the upper
// row to the lower, so a number is row * 3 + column: MiddleRight is 1 * 3 + 2 = 5.
void RegisterTextAlignment(TypeRegistry& r)
{
    r.Enum<TextAlignment>("TextAlignment", {{"UpperLeft", 0},
                                            {"UpperCenter", 1},
                                            {"UpperRight", 2},
                                            {"MiddleLeft", 3},
                                            {"MiddleCenter", 4},
                                            {"MiddleRight", 5},
                                            {"LowerLeft", 6},
                                            {"LowerCenter", 7},
                                            {"LowerRight", 8}});
}
} // namespace engine
