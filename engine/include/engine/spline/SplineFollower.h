// Moves an object along a SplineComputer at a speed in metres per second, firing the path's triggers
// as it crosses them; followers can also keep a fixed distance behind a leader (a conga line).
#pragma once
#include "engine/Component.h"
#include "engine/Registry.h"
#include "engine/spline/SplineComputer.h"
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine
{
/// What a follower does at the ends of its path. Registered as "SplineWrapMode".
enum class SplineWrapMode
{
    Default,  // stops at the end it runs into
    Loop,     // jumps to the other end and goes on
    PingPong, // turns around
};

/// Where the follower sits relative to its path point. Registered record "SplineMotion".
struct SplineMotion
{
    /// Metres in the path frame: x along the path's right, y along its up.
    glm::vec2 offset{0.0f};
    /// Turns the object to face along the path (forward = direction of growing percent, up = path up).
    bool applyRotation = true;
};

/// Registered component "SplineFollower". It moves in its Update by followSpeed * the frame's scaled
/// deltaTime (a time scale of 0 holds it), then places its transform at the path point plus the
/// offset. Crossed triggers and end events fire after the transform is placed, in crossing order.
///
/// Chains: with `chainLeader` set, the follower ignores its own speed and sits `chainOffset` metres
/// behind the leader's percent along the path (SplineComputer::Travel backwards, so it wraps on closed
/// paths and stops at 0 on open ones); a negative offset puts it in front. The leader is advanced first
/// within the frame whatever the update order, so a chain never lags a frame. Joining a chain (or a
/// new leader) jumps to the place behind the leader without events; after that, chained followers
/// fire the triggers and end events they cross like any follower.
class SplineFollower : public Component
{
  public:
    static void Register(TypeRegistry& r);

    Ref<SplineComputer> spline;
    /// Moves every frame while set; SetPercent works either way.
    bool follow = true;
    /// Metres per second along the path; negative runs toward percent 0.
    float followSpeed = 1.0f;
    SplineWrapMode wrapMode = SplineWrapMode::Default;
    /// Where the follower is placed on Start (unless SetPercent ran before).
    double startPercent = 0.0;
    SplineMotion motion;
    Ref<SplineFollower> chainLeader;
    /// Metres behind the leader (see the class notes).
    float chainOffset = 1.0f;
    /// Fired on arriving at percent 1 (on each wrap or turn there in Loop and PingPong).
    Event onEndReached;
    /// Fired on arriving at percent 0 while running backwards.
    Event onBeginningReached;

    /// The current sample of the path (without the offset), updated whenever the follower is placed.
    SplineSample result;

    /// Moves to `percent` at once and places the transform. Triggers between the old and the new
    /// percent fire only when `checkTriggers` is set.
    void SetPercent(double percent, bool checkTriggers = false);
    double GetPercent() const { return _percent; }
    /// Runs this frame's movement if it has not run yet (Update calls it; chains call their leader's).
    void Advance();

    void StartFollow() { follow = true; }
    void StopFollow() { follow = false; }
    void SetSpeed(float metresPerSecond) { followSpeed = metresPerSecond; }
    /// Back to startPercent without firing triggers.
    void Restart() { SetPercent(startPercent); }

    void Start() override;
    void Update() override;

  private:
    enum class ActionKind : uint8_t
    {
        Trigger,
        End,
        Beginning,
    };
    struct Action
    {
        ActionKind kind;
        std::size_t trigger;
    };
    void MoveBy(SplineComputer& s, double metres, SplineWrapMode mode, std::vector<Action>& out);
    void Place(SplineComputer& s);
    void Fire(SplineComputer& s, const std::vector<Action>& actions);

    double _percent = 0.0;
    int _direction = 1; // flipped by PingPong turns
    int64_t _advancedFrame = -1;
    Ref<SplineFollower> _joinedLeader; // the leader whose chain this follower has taken its place in
    bool _advancing = false;
    bool _placed = false;
};

/// Adds every trigger of `s` crossed going from `from` to `to` (percent; `from` itself only when
/// `includeFrom`) to `out`, in crossing order.
void CollectSplineTriggers(const SplineComputer& s, double from, double to, bool includeFrom,
                           std::vector<std::size_t>& out);
} // namespace engine
