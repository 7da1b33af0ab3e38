// Easing formulas. The classic curves follow the usual closed forms; the flash family is defined below.
#include "engine/tween/Ease.h"
#include "engine/Registry.h"
#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{
// Maps a progress value t to an eased value for one of 35 curves. EaseValue clamps t and picks the
// formula; bounce, elastic, in-out power and flash curves lean on the helpers above it. The
// overshoot and period arguments matter just to the elastic, back and flash families, and each
// reads them in its own way. Elastic and back curves may leave the range 0 to 1 in between, and a
// flash curve with an even count ends on 0 instead of 1.
constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.0f * kPi;

// Four parabolas of equal curvature, each touching 1 where it meets the next. This works because n
// equals d * d (2.75 * 2.75 = 7.5625): the first arc reaches 1 at t = 1 / d, and the second,
// centred on 1.5 / d, gives 0.25 + 0.75 = 1 at both edges. Changing one constant alone opens a
// jump between arcs.
float OutBounce(float t)
{
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d)
    {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d)
    {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Amplitude a and phase shift s of the elastic curves, from the overshoot and period arguments.
void ElasticShape(float overshoot, float& period, float defaultPeriod, float& a, float& s)
{
    // The default is written back through the reference, because the callers divide by period in
    // their own formulas.
    if (period <= 0.0f) period = defaultPeriod;
    a = overshoot;
    // asin accepts nothing above 1, so an amplitude below 1 is raised to 1. A quarter period is
    // what the other branch yields for a = 1, so the two cases join smoothly.
    if (a < 1.0f)
    {
        a = 1.0f;
        s = period / 4.0f;
    }
    else
        s = period / kTwoPi * std::asin(1.0f / a);
}

// The second half is the first one rotated about the midpoint, and both give 0.5 there: for power
// 2, 2 * 0.25 on one side and 1 - 1 / 2 on the other.
float InOutPower(float t, float power)
{
    return t < 0.5f ? std::pow(2.0f, power - 1.0f) * std::pow(t, power)
                    : 1.0f - std::pow(-2.0f * t + 2.0f, power) / 2.0f;
}

// Flash: `overshoot` flashes (rounded, at least 1) split t into equal strokes that alternate
// 0 -> 1 and 1 -> 0, so the curve ends on 1 after an odd count and on 0 after an even one. Each stroke
// is linear (Flash), quadratic in (InFlash), out (OutFlash) or in-out (InOutFlash). `period` in
// [-1, 1] shapes the envelope: 0 keeps every flash full height; p > 0 shrinks the swing around the
// final value by the factor (1 - p * t), so flashes fade out; p < 0 scales the curve by
// (1 - |p| * (1 - t)), so flashes grow from nothing. Both envelopes keep f(0) = 0 and f(1) = the end.
float FlashValue(Ease ease, float t, float overshoot, float period)
{
    const int flashes = std::max(1, static_cast<int>(std::lround(overshoot)));
    const float strokes = static_cast<float>(flashes) * t;
    // At t = 1 the floor would name a stroke past the last. With 3 flashes it gives 3, is capped
    // to 2, and u becomes 1, so the final stroke completes.
    const int stroke = std::min(static_cast<int>(std::floor(strokes)), flashes - 1);
    const float u = strokes - static_cast<float>(stroke);
    float shape = u;
    if (ease == Ease::InFlash)
        shape = u * u;
    else if (ease == Ease::OutFlash)
        shape = 1.0f - (1.0f - u) * (1.0f - u);
    else if (ease == Ease::InOutFlash)
        shape = InOutPower(u, 2.0f);
    // Odd strokes run the same shape downward, so the wave stays continuous where strokes meet.
    const float wave = stroke % 2 == 0 ? shape : 1.0f - shape;
    const float end = flashes % 2 == 1 ? 1.0f : 0.0f;
    const float p = std::clamp(period, -1.0f, 1.0f);
    // With 2 flashes, period 1 and t = 0.5, the wave is at its peak of 1 and the end value is 0,
    // so the result is 0 + 1 * (1 - 0.5) = 0.5.
    if (p >= 0.0f) return end + (wave - end) * (1.0f - p * t);
    return wave * (1.0f + p * (1.0f - t));
}
} // namespace

// The period is taken by value, so the default that ElasticShape fills in stays local to this
// call.
float EaseValue(Ease ease, float t, float overshoot, float period)
{
    if (!(t > 0.0f)) t = 0.0f; // NaN reads as the start
    if (t > 1.0f) t = 1.0f;
    switch (ease)
    {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine:
        return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine:
        return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        // The out curves mirror the in curves as 1 - in(1 - t); the cubic, quartic and quintic
        // cases follow the same pattern.
        return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad:
        return InOutPower(t, 2.0f);
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1.0f - std::pow(1.0f - t, 3.0f);
    case Ease::InOutCubic:
        return InOutPower(t, 3.0f);
    case Ease::InQuart:
        return std::pow(t, 4.0f);
    case Ease::OutQuart:
        return 1.0f - std::pow(1.0f - t, 4.0f);
    case Ease::InOutQuart:
        return InOutPower(t, 4.0f);
    case Ease::InQuint:
        return std::pow(t, 5.0f);
    case Ease::OutQuint:
        return 1.0f - std::pow(1.0f - t, 5.0f);
    case Ease::InOutQuint:
        return InOutPower(t, 5.0f);
    case Ease::InExpo:
        // The power alone would give 2^-10, about 0.001, at t = 0, so the endpoint is returned
        // exactly. OutExpo has the same gap at t = 1, and InOutExpo at both ends.
        return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo:
        return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
        if (t == 0.0f || t == 1.0f) return t;
        return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                        : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    case Ease::InCirc:
        // The clamp on t keeps the value under the root from going negative.
        return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
        return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
        return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                        : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
    case Ease::InElastic:
    {
        // The oscillation hasn't fully died out at the far end, so both endpoints are returned
        // exactly.
        if (t == 0.0f || t == 1.0f) return t;
        float a, s;
        ElasticShape(overshoot, period, 0.3f, a, s);
        const float q = t - 1.0f;
        // The shift s makes the curve meet its end value: as q reaches 0, the sine becomes -1 / a
        // and the product comes to 1.
        return -(a * std::pow(2.0f, 10.0f * q) * std::sin((q - s) * kTwoPi / period));
    }
    case Ease::OutElastic:
    {
        if (t == 0.0f || t == 1.0f) return t;
        float a, s;
        ElasticShape(overshoot, period, 0.3f, a, s);
        return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kTwoPi / period) + 1.0f;
    }
    case Ease::InOutElastic:
    {
        if (t == 0.0f || t == 1.0f) return t;
        float a, s;
        ElasticShape(overshoot, period, 0.45f, a, s);
        // q runs from -1 to 1, and the two halves meet at 0.5 when q is 0.
        const float q = 2.0f * t - 1.0f;
        if (q < 0.0f) return -0.5f * a * std::pow(2.0f, 10.0f * q) * std::sin((q - s) * kTwoPi / period);
        return 0.5f * a * std::pow(2.0f, -10.0f * q) * std::sin((q - s) * kTwoPi / period) + 1.0f;
    }
    case Ease::InBack:
        // The curve dips below 0 until t = overshoot / (overshoot + 1). With overshoot 1, t = 0.25
        // gives 0.0625 * (0.5 - 1) = -0.03125, and it crosses 0 at t = 0.5.
        return t * t * ((overshoot + 1.0f) * t - overshoot);
    case Ease::OutBack:
    {
        const float q = t - 1.0f;
        return q * q * ((overshoot + 1.0f) * q + overshoot) + 1.0f;
    }
    case Ease::InOutBack:
    {
        // Both halves must share the scaled s; whatever its value, they then meet at 0.5 when q is
        // 1.
        const float s = overshoot * 1.525f;
        const float q = 2.0f * t;
        if (q < 1.0f) return 0.5f * (q * q * ((s + 1.0f) * q - s));
        const float r = q - 2.0f;
        return 0.5f * (r * r * ((s + 1.0f) * r + s) + 2.0f);
    }
    case Ease::InBounce:
        return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        // Each half replays the full bounce at half height, the first one reversed. OutBounce(0.5)
        // is 0.765625, so t = 0.25 gives about 0.117 and t = 0.75 about 0.883.
        return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                        : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    case Ease::Flash:
    case Ease::InFlash:
    case Ease::OutFlash:
    case Ease::InOutFlash:
        return FlashValue(ease, t, overshoot, period);
    }
    // A value that matches no case is treated as linear.
    return t;
}

void RegisterEase(TypeRegistry& r)
{
    // The numbers are written out from 0 to 34, so reordering the entries here doesn't change what
    // a name maps to.
    r.Enum<Ease>("Ease", {{"Linear", 0},        {"InSine", 1},     {"OutSine", 2},      {"InOutSine", 3},
                          {"InQuad", 4},        {"OutQuad", 5},    {"InOutQuad", 6},    {"InCubic", 7},
                          {"OutCubic", 8},      {"InOutCubic", 9}, {"InQuart", 10},     {"OutQuart", 11},
                          {"InOutQuart", 12},   {"InQuint", 13},   {"OutQuint", 14},    {"InOutQuint", 15},
                          {"InExpo", 16},       {"OutExpo", 17},   {"InOutExpo", 18},   {"InCirc", 19},
                          {"OutCirc", 20},      {"InOutCirc", 21}, {"InElastic", 22},   {"OutElastic", 23},
                          {"InOutElastic", 24}, {"InBack", 25},    {"OutBack", 26},     {"InOutBack", 27},
                          {"InBounce", 28},     {"OutBounce", 29}, {"InOutBounce", 30}, {"Flash", 31},
                          {"InFlash", 32},      {"OutFlash", 33},  {"InOutFlash", 34}});
}
} // namespace engine
