// Spline evaluation: curve segments, the arc-length table, projection and travel by distance.
#include "engine/spline/SplineComputer.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine
{
namespace
{
// Turns a list of control points into a curve that can be sampled evenly by length. Build copies
// the inputs, converts the points to world space and fills a table of curve parameter, cumulative
// distance and position. Entry points such as Evaluate and Travel refresh that state first, then
// work in percent, a 0 to 1 fraction of the arc length. ParamAtDistance maps a distance to the
// parameter t, where CurvePoint and CurveDerivative do the curve maths; Project runs the opposite
// way, from a position to a percent. Helpers such as Controls, ArcLength and WrapPercent read the
// cached state without refreshing it, so their callers must have built it.
constexpr double kTiny = 1e-12;

// Completes the path frame from the tangent: right = up x forward, with a stand-in reference when the
// path runs straight up or down.
void FillFrame(SplineSample& s, glm::dvec3 forward)
{
    // The tangent must not be zero here, as normalizing it would give NaN; Evaluate substitutes
    // another direction before calling.
    const glm::dvec3 f = glm::normalize(forward);
    glm::dvec3 ref(0.0, 1.0, 0.0);
    // Within about 2.6 degrees of vertical the cross product with world up gets too short to
    // normalize reliably, hence the switch of reference. Crossing the threshold can turn right and
    // up abruptly.
    if (std::abs(glm::dot(f, ref)) > 0.999) ref = glm::dvec3(0.0, 0.0, -1.0);
    const glm::dvec3 right = glm::normalize(glm::cross(ref, f));
    s.forward = glm::vec3(f);
    s.right = glm::vec3(right);
    s.up = glm::vec3(glm::cross(f, right));
}
} // namespace

int SplineComputer::segmentCount() const
{
    EnsureBuilt();
    return _segments;
}

// Builds without comparing anything, then stamps the frame so that later queries in this frame
// skip the comparison too.
void SplineComputer::Rebuild()
{
    Build();
    _checkedFrame = world().time.frameCount;
}

bool SplineComputer::NeedsBuild() const
{
    // The point count is compared here so that the memcmp below can't read past the end of the
    // shorter array.
    if (!_built || _builtType != type || _builtSpace != space || _builtClosed != closed ||
        _builtSamples != samplesPerSegment || _builtPoints.size() != points.size())
        return true;
    // The comparison is bitwise: 0.0 against -0.0 counts as an edit, while an unchanged NaN
    // doesn't. The empty test keeps possibly null data pointers away from memcmp.
    if (!points.empty() &&
        std::memcmp(_builtPoints.data(), points.data(), points.size() * sizeof(glm::vec3)) != 0)
        return true;
    // World-space points ignore the transform, so only a Local spline is rebuilt when its object
    // moves.
    return space == SplineSpace::Local && transform()->localToWorldMatrix() != _builtMatrix;
}

void SplineComputer::EnsureBuilt() const
{
    // Edits are looked for once per frame; within a frame the table stands unless Rebuild() is called.
    const int64_t frame = world().time.frameCount;
    // The _built test lets the very first query through even if the frame number happens to equal
    // the initial stamp.
    if (_built && frame == _checkedFrame) return;
    _checkedFrame = frame;
    if (NeedsBuild()) Build();
}

// Order matters: CurvePoint and ArcLength read _world, _loop, _segments and _builtType, so all of
// these must be set before the table is filled.
void SplineComputer::Build() const
{
    _built = true;
    _builtPoints = points;
    _builtType = type;
    _builtSpace = space;
    _builtClosed = closed;
    _builtSamples = samplesPerSegment;
    _builtMatrix = transform()->localToWorldMatrix();

    _world.clear();
    for (const glm::vec3& p : points)
        _world.emplace_back(space == SplineSpace::Local ? glm::dvec3(_builtMatrix * glm::vec4(p, 1.0f))
                                                        : glm::dvec3(p));
    const int n = static_cast<int>(_world.size());
    // Closing needs at least three points; with fewer, the path is treated as open even though
    // closed is set.
    const bool loop = closed && n >= 3;
    _loop = loop;
    // Bezier points run anchor, handle, handle, anchor, with neighbouring segments sharing an
    // anchor: 7 open points give (7 - 1) / 3 = 2 segments, and 6 closed points also give 2, the
    // last one ending on point 0. The other types have one segment per gap, so 4 points give 3
    // open or 4 closed.
    if (type == SplineType::Bezier)
        _segments = n < 2 ? 0 : loop ? n / 3 : (n - 1) / 3;
    else
        _segments = n < 2 ? 0 : loop ? n : n - 1;

    _table.clear();
    // The clamp keeps the divisor below non-zero and bounds the table for extreme settings. The
    // raw value is what _builtSamples remembers, so an out-of-range setting doesn't cause a
    // rebuild each frame.
    const int samples = std::clamp(samplesPerSegment, 2, 4096);
    const int count = _segments * samples;
    _table.reserve(static_cast<std::size_t>(count) + 1);
    // The start entry exists even without segments, so a table of fewer than two entries means
    // that there is no curve to measure.
    _table.push_back({0.0, 0.0, CurvePoint(0.0)});
    for (int k = 1; k <= count; ++k)
    {
        // The whole part of t is the segment and the fraction is the place in it. With 16 samples,
        // k = 20 gives t = 1.25, a quarter into segment 1. Segment joins always fall on table
        // entries, so no table interval spans two segments.
        const double t = static_cast<double>(k) / samples;
        _table.push_back({t, _table.back().distance + ArcLength(_table.back().t, t), CurvePoint(t)});
    }
}

// Fetches the four control points around t and returns the local position u within the segment.
// Needs at least one segment, which also guarantees two points for the mirroring below.
double SplineComputer::Controls(double t, glm::dvec3 (&c)[4]) const
{
    const int n = static_cast<int>(_world.size());
    // The end of the path belongs to the last segment: with 3 segments, t = 3 gives segment 2 and
    // u = 1 instead of a segment that doesn't exist.
    const int seg = std::clamp(static_cast<int>(std::floor(t)), 0, _segments - 1);
    auto at = [&](int i) -> glm::dvec3
    {
        // C++ remainders keep the sign of the dividend, so n is added before the second modulo:
        // index -1 of 4 points becomes 3.
        if (_loop) return _world[static_cast<std::size_t>(((i % n) + n) % n)];
        if (i < 0) return 2.0 * _world[0] - _world[1]; // mirrored neighbour keeps the end tangent
        if (i >= n)
            return 2.0 * _world[static_cast<std::size_t>(n - 1)] - _world[static_cast<std::size_t>(n - 2)];
        return _world[static_cast<std::size_t>(i)];
    };
    // Catmull-Rom starts one point early because its segment runs from c[1] to c[2], with c[0] and
    // c[3] shaping the tangents. Linear uses just c[0] and c[1].
    const int first = _builtType == SplineType::Bezier   ? 3 * seg
                      : _builtType == SplineType::Linear ? seg
                                                         : seg - 1;
    for (int k = 0; k < 4; ++k)
        c[k] = at(first + k);
    return std::clamp(t - seg, 0.0, 1.0);
}

glm::dvec3 SplineComputer::CurvePoint(double t) const
{
    // Without points the object's own position stands in; with points but no segment the result is
    // the first point. Both returns also keep Controls from running with no segment.
    if (_world.empty()) return glm::dvec3(transform()->position());
    if (_segments == 0) return _world[0];
    glm::dvec3 c[4];
    const double u = Controls(t, c);
    switch (_builtType)
    {
    case SplineType::Linear:
        return glm::mix(c[0], c[1], u);
    case SplineType::Bezier:
    {
        const double v = 1.0 - u;
        return v * v * v * c[0] + 3.0 * v * v * u * c[1] + 3.0 * v * u * u * c[2] + u * u * u * c[3];
    }
    case SplineType::CatmullRom:
    default:
        // The curve passes through its points: u = 0 leaves c[1], and at u = 1 the terms cancel
        // down to c[2].
        return 0.5 *
               ((2.0 * c[1]) + (c[2] - c[0]) * u + (2.0 * c[0] - 5.0 * c[1] + 4.0 * c[2] - c[3]) * (u * u) +
                (3.0 * c[1] - c[0] - 3.0 * c[2] + c[3]) * (u * u * u));
    }
}

// Each segment spans one unit of t, so the derivative by u is also the derivative by t and needs
// no scaling. Its length is the speed that ArcLength integrates.
glm::dvec3 SplineComputer::CurveDerivative(double t) const
{
    if (_segments == 0) return glm::dvec3(0.0);
    glm::dvec3 c[4];
    const double u = Controls(t, c);
    switch (_builtType)
    {
    case SplineType::Linear:
        return c[1] - c[0];
    case SplineType::Bezier:
    {
        const double v = 1.0 - u;
        return 3.0 * (v * v * (c[1] - c[0]) + 2.0 * v * u * (c[2] - c[1]) + u * u * (c[3] - c[2]));
    }
    case SplineType::CatmullRom:
    default:
        return 0.5 * ((c[2] - c[0]) + (2.0 * c[0] - 5.0 * c[1] + 4.0 * c[2] - c[3]) * (2.0 * u) +
                      (3.0 * c[1] - c[0] - 3.0 * c[2] + c[3]) * (3.0 * u * u));
    }
}

double SplineComputer::ArcLength(double a, double b) const
{
    // Five-point Gauss-Legendre quadrature of the speed; a and b lie within one table interval.
    static constexpr double x[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                                    0.9061798459386640};
    static constexpr double w[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                                    0.2369268850561891, 0.2369268850561891};
    // The nodes x lie in -1 to 1; mid and half map them onto a to b, and half also scales the sum.
    // All nodes fall strictly inside the interval, so a segment join at either end is never
    // sampled from the wrong side.
    const double half = 0.5 * (b - a), mid = 0.5 * (a + b);
    double sum = 0.0;
    for (int i = 0; i < 5; ++i)
        sum += w[i] * glm::length(CurveDerivative(mid + half * x[i]));
    return sum * half;
}

double SplineComputer::CalculateLength() const
{
    EnsureBuilt();
    return _table.empty() ? 0.0 : _table.back().distance;
}

// Inverts the distance column of the table: a binary search finds the interval, then root finding
// refines t within it.
double SplineComputer::ParamAtDistance(double distance) const
{
    if (_table.size() < 2) return 0.0;
    distance = std::clamp(distance, 0.0, _table.back().distance);
    auto it = std::lower_bound(_table.begin(), _table.end(), distance,
                               [](const Entry& e, double d) { return e.distance < d; });
    // A distance of 0 matches the first entry, which has no predecessor to serve as lo.
    if (it == _table.begin()) return 0.0;
    if (it == _table.end()) return _table.back().t;
    const Entry& hi = *it;
    const Entry& lo = *(it - 1);
    const double span = hi.distance - lo.distance;
    // Guards the division below where the interval has practically no length.
    if (span <= kTiny) return hi.t;
    // Newton steps on the integrated arc length, kept inside the interval (bisection when a step
    // would leave it, as where the speed drops to zero).
    double a = lo.t, b = hi.t;
    // The first guess is linear. For entries (t 0.5, distance 2) and (t 1, distance 5), distance 3
    // starts at 0.5 + 0.5 * 1 / 3, about 0.667.
    double t = lo.t + (hi.t - lo.t) * (distance - lo.distance) / span;
    for (int i = 0; i < 12; ++i)
    {
        // f is the signed distance error at t. Arc length never decreases with t, so a positive f
        // means t is too far and becomes the upper bound, otherwise the lower one.
        const double f = lo.distance + ArcLength(lo.t, t) - distance;
        if (std::abs(f) < 1e-10 * std::max(1.0, distance)) break; // well under a micrometre
        (f > 0.0 ? b : a) = t;
        const double speed = glm::length(CurveDerivative(t));
        const double next = speed > kTiny ? t - f / speed : 0.5 * (a + b);
        t = next > a && next < b ? next : 0.5 * (a + b);
    }
    return t;
}

double SplineComputer::DistanceAtParam(double t) const
{
    if (_table.size() < 2) return 0.0;
    // Recovers the clamped sample count from the table, since samplesPerSegment may be out of
    // range. With 3 segments and 49 entries this is 48 / 3 = 16, so t = 1.25 lands on entry 20.
    const double samples = static_cast<double>(_table.size() - 1) / _segments;
    const double x = std::clamp(t * samples, 0.0, static_cast<double>(_table.size() - 1));
    // Capping at the last interval keeps k + 1 valid when t is the end of the path.
    const std::size_t k = std::min(static_cast<std::size_t>(x), _table.size() - 2);
    return _table[k].distance + ArcLength(_table[k].t, std::clamp(t, _table[k].t, _table[k + 1].t));
}

double SplineComputer::WrapPercent(double percent) const
{
    // NaN becomes 0. Positive infinity goes to the end of an open path; on a loop neither infinity
    // has a meaningful remainder, so both become 0.
    if (!std::isfinite(percent)) return std::isinf(percent) && percent > 0 && !_loop ? 1.0 : 0.0;
    // On a loop 1.25 becomes 0.25 and -0.25 becomes 0.75. Exactly 1 becomes 0, as both name the
    // same point.
    if (_loop) return percent - std::floor(percent);
    return std::clamp(percent, 0.0, 1.0);
}

double SplineComputer::PercentToDistance(double percent) const
{
    // WrapPercent reads _loop, so the refresh can't be left to CalculateLength: C++ doesn't fix
    // which operand is evaluated first.
    EnsureBuilt();
    return WrapPercent(percent) * CalculateLength();
}

double SplineComputer::DistanceToPercent(double distance) const
{
    const double length = CalculateLength();
    if (length <= kTiny || !std::isfinite(distance)) return 0.0;
    return WrapPercent(distance / length);
}

// Going through distance makes equal percent steps cover equal lengths, however unevenly the
// control points are spaced.
glm::vec3 SplineComputer::EvaluatePosition(double percent) const
{
    EnsureBuilt();
    const double p = WrapPercent(percent);
    return glm::vec3(CurvePoint(ParamAtDistance(p * CalculateLength())));
}

SplineSample SplineComputer::Evaluate(double percent) const
{
    EnsureBuilt();
    SplineSample s;
    s.percent = WrapPercent(percent);
    const double t = ParamAtDistance(s.percent * CalculateLength());
    s.position = glm::vec3(CurvePoint(t));
    glm::dvec3 tangent = CurveDerivative(t);
    if (glm::length(tangent) <= 1e-9)
    {
        // The derivative vanishes on repeated points and on Bezier handles that sit on their anchor:
        // look along the curve around t instead.
        const double last = static_cast<double>(_segments);
        tangent = CurvePoint(std::min(last, t + 1e-3)) - CurvePoint(std::max(0.0, t - 1e-3));
    }
    // With a single point, or all points in one place, the neighbours coincide as well. The
    // object's own forward then keeps FillFrame from normalizing zero.
    if (glm::length(tangent) <= kTiny) tangent = glm::dvec3(transform()->forward());
    FillFrame(s, tangent);
    return s;
}

double SplineComputer::Project(glm::vec3 point) const
{
    EnsureBuilt();
    const double length = CalculateLength();
    if (_table.size() < 2 || length <= kTiny) return 0.0;
    const glm::dvec3 q(point);
    // Nearest chord of the table first, then a golden-section search on the curve around it.
    std::size_t best = 0;
    double bestD2 = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i + 1 < _table.size(); ++i)
    {
        const glm::dvec3 a = _table[i].point, ab = _table[i + 1].point - a;
        const double len2 = glm::dot(ab, ab);
        // A chord without length would divide by zero, so it's measured from its start point.
        const double f = len2 > kTiny ? std::clamp(glm::dot(q - a, ab) / len2, 0.0, 1.0) : 0.0;
        const glm::dvec3 d = a + ab * f - q;
        const double d2 = glm::dot(d, d);
        if (d2 < bestD2)
        {
            bestD2 = d2;
            best = i;
        }
    }
    // The bracket reaches one table interval beyond the best chord on either side, as the closest
    // point of the curve may lie just past the chord's ends.
    double lo = _table[best == 0 ? 0 : best - 1].t;
    double hi = _table[std::min(best + 2, _table.size() - 1)].t;
    auto cost = [&](double t)
    {
        const glm::dvec3 d = CurvePoint(t) - q;
        return glm::dot(d, d);
    };
    constexpr double kGolden = 0.6180339887498949;
    // The golden ratio lets one probe be reused per step: in a bracket from 0 to 1 the probes are
    // 0.382 and 0.618, and after cutting to 0.618 the old 0.382 is exactly the new upper probe.
    // Each step therefore costs a single curve evaluation.
    double x1 = hi - kGolden * (hi - lo), x2 = lo + kGolden * (hi - lo);
    double f1 = cost(x1), f2 = cost(x2);
    for (int i = 0; i < 60 && hi - lo > 1e-12; ++i)
    {
        if (f1 < f2)
        {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - kGolden * (hi - lo);
            f1 = cost(x1);
        }
        else
        {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + kGolden * (hi - lo);
            f2 = cost(x2);
        }
    }
    return WrapPercent(DistanceAtParam(0.5 * (lo + hi)) / length);
}

double SplineComputer::Travel(double fromPercent, double distance, SplineDirection direction) const
{
    EnsureBuilt();
    const double length = CalculateLength();
    const double from = WrapPercent(fromPercent);
    // An unusable distance or a path without length leaves the wrapped start percent unchanged.
    if (length <= kTiny || !std::isfinite(distance)) return from;
    double d = from * length + (direction == SplineDirection::Forward ? distance : -distance);
    if (_loop)
    {
        // fmod keeps the sign, hence the correction after it. On a loop of length 10, going back 4
        // from 0.25 gives 2.5 - 4 = -1.5, then 8.5, so 0.85.
        d = std::fmod(d, length);
        if (d < 0.0) d += length;
        return d / length;
    }
    return std::clamp(d / length, 0.0, 1.0);
}

void SplineComputer::Register(TypeRegistry& r)
{
    r.Enum<SplineType>("SplineType", {{"CatmullRom", 0}, {"Linear", 1}, {"Bezier", 2}});
    r.Enum<SplineSpace>("SplineSpace", {{"World", 0}, {"Local", 1}});
    r.Enum<SplineTriggerDirection>("SplineTriggerDirection", {{"Forward", 0}, {"Backward", 1}, {"Both", 2}});
    r.Record<SplineTrigger>("SplineTrigger")
        .Field("name", &SplineTrigger::name)
        .Field("percent", &SplineTrigger::percent)
        .Field("direction", &SplineTrigger::direction)
        .Field("onCross", &SplineTrigger::onCross);
    // The cached table and the _built copies are left out, since Build derives them from these
    // fields.
    r.Component<SplineComputer>("SplineComputer")
        .Field("type", &SplineComputer::type)
        .Field("space", &SplineComputer::space)
        .Field("closed", &SplineComputer::closed)
        .Field("points", &SplineComputer::points)
        .Field("triggers", &SplineComputer::triggers)
        .Field("samplesPerSegment", &SplineComputer::samplesPerSegment)
        .Op("Rebuild", &SplineComputer::Rebuild);
}
} // namespace engine
