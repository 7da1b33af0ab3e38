/*
 * Holds colour gradients and picks which one is in use. The choice is stored in choosenGradientId,
 * and Evaluate turns a time on a gradient into a colour by blending the two keys around it.
 * SetPreset makes the choice at Start, on enabling if isEnableOn is set, or on request.
 */
#include "game/mechanics/PresetChanger.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include <algorithm>

namespace game
{
// Keys must be in ascending time order. Times before the first key or after the last give that
// key's colour, and a gradient without keys gives white.
engine::Color ColorGradient::Evaluate(float t) const
{
    if (colorKeys.empty()) return engine::Color::White();
    if (t <= colorKeys.front().time) return colorKeys.front().color;
    for (std::size_t i = 1; i < colorKeys.size(); ++i)
    {
        const GradientKey& a = colorKeys[i - 1];
        const GradientKey& b = colorKeys[i];
        if (t > b.time) continue;
        // Here t lies after a and no later than b: with keys at 0.2 and 0.6, t = 0.3 gives k =
        // 0.25, a quarter of the way to b.
        const float k = b.time > a.time ? (t - a.time) / (b.time - a.time) : 1.0f;
        return {a.color.r + (b.color.r - a.color.r) * k, a.color.g + (b.color.g - a.color.g) * k,
                a.color.b + (b.color.b - a.color.b) * k, a.color.a + (b.color.a - a.color.a) * k};
    }
    return colorKeys.back().color;
}

void PresetChanger::Register(engine::TypeRegistry& r)
{
    r.Record<GradientKey>("GradientKey")
        .Field("time", &GradientKey::time)
        .Field("color", &GradientKey::color);
    r.Record<ColorGradient>("ColorGradient").Field("colorKeys", &ColorGradient::colorKeys);
    r.Component<PresetChanger>("PresetChanger")
        .Field("isGradientActive", &PresetChanger::isGradientActive)
        .Field("isGradientRandom", &PresetChanger::isGradientRandom)
        .Field("isEnableOn", &PresetChanger::isEnableOn)
        .Field("gradients", &PresetChanger::gradients)
        .Field("choosenGradientId", &PresetChanger::choosenGradientId)
        .Op("SetPreset", &PresetChanger::SetPreset);
}

void PresetChanger::Start()
{
    SetPreset();
}

void PresetChanger::OnEnable()
{
    if (isEnableOn) SetPreset();
}

void PresetChanger::SetPreset()
{
    // Without an active gradient the stored id is left untouched, even if it is out of range.
    if (!isGradientActive || gradients.empty()) return;
    const auto count = static_cast<int32_t>(gradients.size());
    // A negative id is no valid index either.
    if (isGradientRandom || choosenGradientId < 0 || choosenGradientId >= count)
        choosenGradientId = world().random.Range(0, count);
}
} // namespace game
