// Hermite evaluation of the shake curves.
#include "game/camera/ShakeCurve.h"
#include "engine/Registry.h"
#include <algorithm>
#include <cmath>

namespace game
{
// Finds the two keys around `t` and blends their values and slopes; outside the keys it holds the
// end values.
float ShakeCurve::Evaluate(float t) const
{
    if (keys.empty()) return 0.0f;
    const auto byTime = [](const ShakeCurveKey& a, const ShakeCurveKey& b) { return a.time < b.time; };
    // Content may list keys out of order; a sorted copy keeps evaluation well defined.
    std::vector<ShakeCurveKey> copy;
    // The pointer avoids a copy when the keys are already in order. Sorting stably keeps keys of
    // equal time as listed, so such a pair makes a step from the first one's value to the last
    // one's.
    const std::vector<ShakeCurveKey>* keysInOrder = &keys;
    if (!std::is_sorted(keys.begin(), keys.end(), byTime))
    {
        copy = keys;
        std::stable_sort(copy.begin(), copy.end(), byTime);
        keysInOrder = &copy;
    }
    const std::vector<ShakeCurveKey>& sorted = *keysInOrder;
    // Written as a negation so that a NaN `t` also ends here, with the first value.
    if (!(t > sorted.front().time)) return sorted.front().value;
    if (t >= sorted.back().time) return sorted.back().value;
    // `t` now lies strictly between the end times, so `next` is neither the first key nor the end
    // and `next - 1` is valid.
    const auto next = std::upper_bound(sorted.begin(), sorted.end(), t,
                                       [](float time, const ShakeCurveKey& k) { return time < k.time; });
    const ShakeCurveKey& a = *(next - 1);
    const ShakeCurveKey& b = *next;
    const float span = b.time - a.time;
    if (!(span > 0.0f)) return b.value;
    const float s = (t - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Keys (0, 0) and (2, 10) with flat tangents at t = 1 give s = 0.5 and weights of 0.5, so 5.
    // An `outTangent` of 4 on the first key adds 0.125 * 2 * 4 = 1.
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * span * a.outTangent +
           (-2 * s3 + 3 * s2) * b.value + (s3 - s2) * span * b.inTangent;
}

void ShakeCurveKey::Register(engine::TypeRegistry& r)
{
    r.Record<ShakeCurveKey>("ShakeCurveKey")
        .Field("time", &ShakeCurveKey::time)
        .Field("value", &ShakeCurveKey::value)
        .Field("inTangent", &ShakeCurveKey::inTangent)
        .Field("outTangent", &ShakeCurveKey::outTangent);
}

void ShakeCurve::Register(engine::TypeRegistry& r)
{
    r.Record<ShakeCurve>("ShakeCurve").Field("keys", &ShakeCurve::keys);
}
} // namespace game
