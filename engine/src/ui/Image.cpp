// Image: the fill mask of horizontal, vertical and radial fills.
#include "engine/ui/Image.h"
#include "engine/Registry.h"
#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine
{
namespace
{
// Decides which part of an image its fill shows, as a test for one point (FillCovers) or as a
// trimmed rectangle (FilledRect). Both take the amount through the same clamp, where a non-finite
// one counts as empty. The rectangle is trimmed only for horizontal and vertical fills; a radial
// one gets it back whole.
float Fill(float amount)
{
    return std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
}
} // namespace

bool Image::FillCovers(glm::vec2 uv) const
{
    const float f = Fill(fillAmount);
    if (f >= 1.0f) return true;
    if (f <= 0.0f) return false;
    switch (fillMethod)
    {
    case FillMethod::Horizontal:
        // Origin 1 fills from the far edge, any other from the near one.
        return fillOrigin == 1 ? uv.x >= 1.0f - f : uv.x <= f;
    case FillMethod::Vertical:
        return fillOrigin == 1 ? uv.y >= 1.0f - f : uv.y <= f;
    case FillMethod::Radial360:
        break;
    }
    // Start directions by origin: bottom, right, top, left (math angles, counter-clockwise).
    constexpr float kPi = std::numbers::pi_v<float>;
    constexpr float kStart[4] = {-kPi / 2, 0.0f, kPi / 2, kPi};
    const glm::vec2 d = uv - glm::vec2(0.5f);
    // The exact centre has no angle, so it counts as covered.
    if (d.x == 0.0f && d.y == 0.0f) return true;
    const float start = kStart[std::clamp(fillOrigin, 0, 3)];
    const float angle = std::atan2(d.y, d.x);
    // Angle travelled from the start to the point, brought into one turn. Clockwise from the
    // bottom, a point at the left gives -pi/2 - pi, which wraps to pi/2 and is covered from an
    // amount of 0.25.
    float swept = fillClockwise ? start - angle : angle - start;
    swept = std::fmod(swept, 2.0f * kPi);
    if (swept < 0.0f) swept += 2.0f * kPi;
    return swept <= f * 2.0f * kPi;
}

Rect Image::FilledRect(const Rect& rect) const
{
    const float f = Fill(fillAmount);
    Rect r = rect;
    const glm::vec2 size = rect.size();
    if (fillMethod == FillMethod::Horizontal)
    {
        // For x from 0 to 200 and an amount of 0.25, origin 1 keeps 150 to 200, others 0 to 50.
        if (fillOrigin == 1)
            r.min.x = rect.max.x - size.x * f;
        else
            r.max.x = rect.min.x + size.x * f;
    }
    else if (fillMethod == FillMethod::Vertical)
    {
        if (fillOrigin == 1)
            r.min.y = rect.max.y - size.y * f;
        else
            r.max.y = rect.min.y + size.y * f;
    }
    return r;
}

void Image::Register(TypeRegistry& r)
{
    r.Enum<FillMethod>("FillMethod", {{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2}});
    r.Component<Image>("Image")
        .Field("color", &Image::color)
        .Field("fillAmount", &Image::fillAmount)
        .Field("sprite", &Image::sprite)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("raycastTarget", &Image::raycastTarget);
}
} // namespace engine
