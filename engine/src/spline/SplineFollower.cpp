// Follower movement: distance per frame with end handling, trigger crossings, chains and placement.
#include "engine/spline/SplineFollower.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include <algorithm>
#include <cmath>

namespace engine
{
// Moves an object along a spline and reports what it passes on the way. Advance runs at most once
// per frame, letting a chain leader move first; MoveBy then turns the distance into a new percent
// and queues trigger and end events as actions. Place writes the transform, and Fire runs the
// queued callbacks last, since they may destroy the follower or the spline. SetPercent takes the
// same Place and Fire steps for a direct jump.
void CollectSplineTriggers(const SplineComputer& s, double from, double to, bool includeFrom,
                           std::vector<std::size_t>& out)
{
    const bool forward = to > from || (to == from && includeFrom);
    const std::size_t first = out.size();
    for (std::size_t i = 0; i < s.triggers.size(); ++i)
    {
        const SplineTrigger& t = s.triggers[i];
        const double p = t.percent;
        // The start is normally excluded and the end included, so steps that share a boundary
        // report a trigger once: with one at 0.5, moving 0.2 to 0.5 crosses it and 0.5 to 0.7
        // doesn't.
        bool crossed;
        if (forward)
            crossed = t.direction != SplineTriggerDirection::Backward &&
                      (includeFrom ? p >= from : p > from) && p <= to;
        else
            crossed = t.direction != SplineTriggerDirection::Forward &&
                      (includeFrom ? p <= from : p < from) && p >= to;
        if (crossed) out.push_back(i);
    }
    // Sorts only what this call appended, in the order of travel; hits already in out keep their
    // place. Triggers at the same percent stay in list order.
    std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                     [&](std::size_t a, std::size_t b)
                     {
                         return forward ? s.triggers[a].percent < s.triggers[b].percent
                                        : s.triggers[a].percent > s.triggers[b].percent;
                     });
}

namespace
{
void AddTriggers(const SplineComputer& s, double from, double to, bool includeFrom, auto& out, auto kind)
{
    // Actions carry the trigger's index instead of a pointer, as callbacks may change the trigger
    // list before Fire reaches it.
    std::vector<std::size_t> hits;
    CollectSplineTriggers(s, from, to, includeFrom, hits);
    for (std::size_t i : hits)
        out.push_back({kind, i});
}
} // namespace

void SplineFollower::Start()
{
    // A SetPercent call made before Start takes precedence over startPercent.
    if (!_placed) SetPercent(startPercent);
}

void SplineFollower::Update()
{
    Advance();
}

void SplineFollower::SetPercent(double percent, bool checkTriggers)
{
    _placed = true;
    SplineComputer* s = spline.Get();
    if (!s)
    {
        // Without a spline the percent is only stored, and neither the transform nor any trigger
        // is touched.
        _percent = std::isfinite(percent) ? std::clamp(percent, 0.0, 1.0) : 0.0;
        return;
    }
    const double old = _percent;
    // A zero-length Travel serves to normalize the percent: it wraps on a loop and clamps on an
    // open path.
    _percent = s->Travel(percent, 0.0);
    std::vector<Action> actions;
    // The jump is swept directly from the old to the new percent, so 0.9 to 0.1 counts as moving
    // backward even on a loop.
    if (checkTriggers) AddTriggers(*s, old, _percent, false, actions, ActionKind::Trigger);
    // Placing comes before firing so that callbacks see the new position, and so that nothing here
    // touches the follower after they have run.
    Place(*s);
    Fire(*s, actions);
}

void SplineFollower::Advance()
{
    const int64_t frame = world().time.frameCount;
    // A follower can be advanced both by its own Update and by a follower chained to it, in either
    // order; the frame stamp makes the second call do nothing.
    if (_advancedFrame == frame || _advancing) return;
    // Stamped before the follow test, so a follower that is switched on later in the same frame
    // starts moving in the next one.
    _advancedFrame = frame;
    SplineComputer* s = spline.Get();
    if (!follow || !s || !isActiveAndEnabled()) return;
    _advancing = true; // a leader cycle ends here instead of recursing
    Ref<SplineFollower> self(this);
    Ref<SplineComputer> path(s);
    std::vector<Action> actions;
    // A follower set as its own leader is treated as having none.
    if (SplineFollower* first = chainLeader.Get(); first && first != this)
    {
        // The leader moves first so that the target below uses its position of this frame,
        // whichever Update runs first.
        first->Advance();
        // The leader's callbacks may have destroyed any of us.
        if (!self) return;
        _advancing = false;
        // Fetched again because a callback may have changed or cleared chainLeader. The path test
        // beside it protects the raw pointer s, which is used from here on.
        SplineFollower* leader = chainLeader.Get();
        if (!path || !leader) return;
        const double target = s->Travel(leader->GetPercent(), chainOffset, SplineDirection::Backward);
        if (_joinedLeader.Get() != leader)
        {
            // Joining a chain places the follower at once, like SetPercent, without events.
            _joinedLeader = leader;
            _percent = target;
            Place(*s);
            return;
        }
        double delta = target - _percent;
        if (s->closed)
        {
            // The short way round, which is the way the chain moved.
            if (delta > 0.5) delta -= 1.0;
            if (delta < -0.5) delta += 1.0;
        }
        MoveBy(*s, delta * s->CalculateLength(), s->closed ? SplineWrapMode::Loop : SplineWrapMode::Default,
               actions);
        // MoveBy is needed here for its events; assigning the target drops the rounding error of
        // converting to distance and back.
        _percent = target;
    }
    else
        MoveBy(*s, static_cast<double>(followSpeed) * _direction * world().time.deltaTime, wrapMode, actions);
    // Cleared before Fire, because afterwards this object may no longer exist.
    _advancing = false;
    Place(*s);
    Fire(*s, actions);
}

// Splits a move at the path ends and queues its events in the order they're met. No callback runs
// here, so the caller's pointers stay valid throughout.
void SplineFollower::MoveBy(SplineComputer& s, double metres, SplineWrapMode mode, std::vector<Action>& out)
{
    const double length = s.CalculateLength();
    if (length <= 0.0 || !std::isfinite(metres)) return;
    double d = _percent * length;
    // One pass per end reached; a frame long enough to pass more ends than this skips their events.
    for (int pass = 0; pass < 64 && metres != 0.0; ++pass)
    {
        const bool forward = metres > 0.0;
        const double room = forward ? length - d : d;
        const double step = std::abs(metres);
        // The comparison is strict, so landing exactly on an end counts as reaching it and goes
        // through the wrap handling below, unless the mode is Default.
        if (step < room || mode == SplineWrapMode::Default)
        {
            const double next = forward ? std::min(d + step, length) : std::max(d - step, 0.0);
            AddTriggers(s, d / length, next / length, false, out, ActionKind::Trigger);
            // Requiring d to start short of the end makes the event fire on arrival, not again
            // each frame while the follower rests there.
            if (forward && next >= length && d < length) out.push_back({ActionKind::End, 0});
            if (!forward && next <= 0.0 && d > 0.0) out.push_back({ActionKind::Beginning, 0});
            d = next;
            metres = 0.0;
            break;
        }
        AddTriggers(s, d / length, forward ? 1.0 : 0.0, false, out, ActionKind::Trigger);
        out.push_back({forward ? ActionKind::End : ActionKind::Beginning, 0});
        // Takes off the part already travelled and keeps the sign. At 8 on a path of length 10, a
        // move of 5 leaves 3: Loop continues from 0 and ends at 3, PingPong turns round at 10 and
        // ends at 7.
        metres -= forward ? room : -room;
        if (mode == SplineWrapMode::Loop)
        {
            d = forward ? 0.0 : length;
            // Triggers exactly on the end it lands on are crossed by the jump.
            AddTriggers(s, d / length, d / length, true, out, ActionKind::Trigger);
        }
        else
        {
            d = forward ? length : 0.0;
            metres = -metres;
            // Flipping the stored direction as well makes the following frames continue the way
            // back.
            _direction = -_direction;
        }
    }
    if (metres != 0.0) d = std::clamp(d, 0.0, length);
    _percent = d / length;
}

void SplineFollower::Place(SplineComputer& s)
{
    result = s.Evaluate(_percent);
    Transform* t = transform();
    // The offset is applied along the path's own right and up vectors, so it turns with the curve.
    t->SetPosition(result.position + result.right * motion.offset.x + result.up * motion.offset.y);
    // The matrix columns send local x to right, y to up and z to forward. FillFrame supplies them
    // orthonormal, as quat_cast needs.
    if (motion.applyRotation)
        t->SetRotation(glm::quat_cast(glm::mat3(result.right, result.up, result.forward)));
}

void SplineFollower::Fire(SplineComputer& s, const std::vector<Action>& actions)
{
    if (actions.empty()) return;
    Ref<SplineFollower> self(this);
    Ref<SplineComputer> path(&s);
    for (const Action& a : actions)
    {
        // Checked before each action, since the previous callback may have destroyed this
        // follower. If only the spline is gone, its triggers are skipped but end events still
        // fire.
        if (!self || IsDestroying()) return;
        switch (a.kind)
        {
        case ActionKind::Trigger:
            // The list may change under a callback: look the trigger up again each time.
            if (SplineComputer* p = path.Get(); p && a.trigger < p->triggers.size())
                p->triggers[a.trigger].onCross.Invoke();
            break;
        case ActionKind::End:
            onEndReached.Invoke();
            break;
        case ActionKind::Beginning:
            onBeginningReached.Invoke();
            break;
        }
    }
}

void SplineFollower::Register(TypeRegistry& r)
{
    r.Enum<SplineWrapMode>("SplineWrapMode", {{"Default", 0}, {"Loop", 1}, {"PingPong", 2}});
    r.Record<SplineMotion>("SplineMotion")
        .Field("offset", &SplineMotion::offset)
        .Field("applyRotation", &SplineMotion::applyRotation);
    r.Component<SplineFollower>("SplineFollower")
        .Field("spline", &SplineFollower::spline)
        .Field("follow", &SplineFollower::follow)
        .Field("followSpeed", &SplineFollower::followSpeed)
        .Field("wrapMode", &SplineFollower::wrapMode)
        .Field("startPercent", &SplineFollower::startPercent)
        .Field("motion", &SplineFollower::motion)
        .Field("chainLeader", &SplineFollower::chainLeader)
        .Field("chainOffset", &SplineFollower::chainOffset)
        .Field("onEndReached", &SplineFollower::onEndReached)
        .Field("onBeginningReached", &SplineFollower::onBeginningReached)
        .Op("StartFollow", &SplineFollower::StartFollow)
        .Op("StopFollow", &SplineFollower::StopFollow)
        .Op("SetSpeed", &SplineFollower::SetSpeed)
        .Op("Restart", &SplineFollower::Restart);
}
} // namespace engine
