// Spline paths authored in content: control points, curve type, closed flag, and triggers that fire
// when a follower crosses them. Evaluated by percent of arc length, in double precision.
#pragma once
#include "engine/Component.h"
#include "engine/Registry.h"
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine
{
/// Registered as "SplineType".
enum class SplineType
{
    CatmullRom, // passes through every point (uniform Catmull-Rom; open ends mirror their neighbour)
    Linear,     // straight segments between the points
    Bezier,     // cubic segments: point, handle, handle, point, handle, handle, point, ...
};

/// Space of the authored points. Registered as "SplineSpace".
enum class SplineSpace
{
    World,
    Local, // relative to the spline object's transform (moves with it)
};

/// Which crossings fire a trigger. Registered as "SplineTriggerDirection".
enum class SplineTriggerDirection
{
    Forward,  // only while the percent grows
    Backward, // only while it shrinks
    Both,
};

/// Direction of travel along a spline.
enum class SplineDirection
{
    Forward,
    Backward,
};

/// A point on the path that fires `onCross` when a following SplineFollower passes it.
/// Registered record "SplineTrigger".
struct SplineTrigger
{
    std::string name;
    /// Where on the path, 0..1 of its length.
    double percent = 0.0;
    SplineTriggerDirection direction = SplineTriggerDirection::Both;
    Event onCross;
};

/// One evaluated point of a path, in world space.
struct SplineSample
{
    glm::vec3 position{0.0f};
    /// Unit tangent in the direction of growing percent.
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    /// Unit vectors completing the path frame: up is as close to world up as the tangent allows.
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    double percent = 0.0;
};

/// Registered component "SplineComputer". Percent runs 0..1 by distance along the path. An arc-length
/// table splits each segment into `samplesPerSegment` intervals, each integrated by five-point
/// Gauss-Legendre quadrature of the curve's speed; a distance maps to the curve parameter by Newton
/// steps on that integral. Lengths and percent <-> distance agree with the true arc length to about
/// 1e-9 relative at the default sampling (Linear paths exactly). The table is rebuilt when the points,
/// the settings or (for Local space) the transform have changed, checked once per frame; call
/// Rebuild() after an edit that must show within the same frame.
class SplineComputer : public Component
{
  public:
    static void Register(TypeRegistry& r);

    SplineType type = SplineType::CatmullRom;
    SplineSpace space = SplineSpace::World;
    /// A closed path joins its last point back to its first; percent then wraps around.
    bool closed = false;
    std::vector<glm::vec3> points;
    std::vector<SplineTrigger> triggers;
    /// Chords per segment in the arc-length table (clamped to 2..4096).
    int samplesPerSegment = 32;

    /// World position at `percent` (open paths clamp to 0..1, closed ones wrap).
    glm::vec3 EvaluatePosition(double percent) const;
    /// Position and path frame at `percent`.
    SplineSample Evaluate(double percent) const;
    /// Path length in metres (world space).
    double CalculateLength() const;
    /// Percent of the path point nearest to `point` (world space).
    double Project(glm::vec3 point) const;
    /// Percent reached by travelling `distance` metres from `fromPercent` (open paths stop at the ends,
    /// closed ones wrap). A negative distance goes the other way.
    double Travel(double fromPercent, double distance,
                  SplineDirection direction = SplineDirection::Forward) const;
    /// Distance from the start (metres) <-> percent.
    double PercentToDistance(double percent) const;
    double DistanceToPercent(double distance) const;
    /// Number of curve segments the points make (0 below two points).
    int segmentCount() const;
    /// Rebuilds the arc-length table now.
    void Rebuild();

  private:
    struct Entry
    {
        double t;         // curve parameter, 0..segmentCount
        double distance;  // arc length from the start
        glm::dvec3 point; // curve point at t
    };
    void EnsureBuilt() const;
    bool NeedsBuild() const;
    void Build() const;
    /// Control points of the segment holding t; returns the parameter within that segment.
    double Controls(double t, glm::dvec3 (&c)[4]) const;
    glm::dvec3 CurvePoint(double t) const;
    glm::dvec3 CurveDerivative(double t) const;
    double ArcLength(double a, double b) const;
    double ParamAtDistance(double distance) const;
    double DistanceAtParam(double t) const;
    double WrapPercent(double percent) const;

    mutable std::vector<glm::dvec3> _world; // control points in world space
    mutable std::vector<Entry> _table;
    mutable std::vector<glm::vec3> _builtPoints;
    mutable glm::mat4 _builtMatrix{1.0f};
    mutable SplineType _builtType = SplineType::CatmullRom;
    mutable SplineSpace _builtSpace = SplineSpace::World;
    mutable bool _builtClosed = false;
    mutable bool _loop = false; // closed with enough points to close
    mutable int _builtSamples = 0;
    mutable int _segments = 0;
    mutable bool _built = false;
    mutable int64_t _checkedFrame = -1;
};
} // namespace engine
