// Timeline playback: markers fired in time order per crossing, activation and animation tracks evaluated.
#include "engine/PlayableDirector.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include <algorithm>

namespace engine
{
namespace
{
// A frame longer than this many cycles of a looping timeline skips the surplus cycles' markers.
constexpr int kMaxCyclesPerFrame = 64;
} // namespace

// Moves a playhead along a timeline and, as it passes them, switches objects on and off, starts
// animator states and invokes the reactions bound to signal markers. Update feeds frame time to
// Advance, which splits it at the timeline's end according to the wrap mode and hands each stretch
// to Sweep; Sweep halts at each marker in turn, calling Evaluate for the tracks before the
// reactions. The current timeline has to be resolved by Prepare first, so Play, SetTime and Update
// call it when needed. Play, Pause, Stop and SetTime raise _generation, which tells a running
// Sweep that a reaction has taken control.
void PlayableDirector::Start()
{
    // The state test keeps a director that other code already played or paused before Start from
    // being touched.
    if (playOnAwake && _state == DirectorState::Stopped) Play();
}

// Flattens the signal tracks into one sorted marker list and resolves the other tracks to objects
// once, so playback does no lookups by name. The caller must have checked that timeline is not
// null.
void PlayableDirector::Prepare()
{
    _prepared = timeline;
    _tracks.clear();
    _markers.clear();
    for (const TimelineTrack& track : timeline->tracks)
    {
        if (track.kind == TimelineTrackKind::Signal)
        {
            for (const SignalMarker& m : track.markers)
                _markers.push_back({m.time, m.signal});
            continue;
        }
        Transform* found = track.target.empty() ? transform() : transform()->Find(track.target);
        // The address of the track is stored, so entries of _tracks stay valid just as long as
        // timeline->tracks is not resized. A missing target still gets an entry, with a null
        // object that Evaluate and SetTime skip.
        ResolvedTrack resolved{&track, found ? found->gameObject() : nullptr, nullptr};
        if (!found)
            world().log.LogWarning("timeline track '" + track.name + "' of '" + name() +
                                   "' finds no object '" + track.target + "'");
        else if (track.kind == TimelineTrackKind::Animation)
        {
            resolved.animator = found->gameObject()->GetComponent<Animator>();
            if (!resolved.animator)
                world().log.LogWarning("timeline track '" + track.name + "' of '" + name() + "': '" +
                                       track.target + "' has no Animator");
        }
        _tracks.push_back(std::move(resolved));
    }
    // Sweep stops at the first marker past its range, which needs ascending times. The stable sort
    // lets markers with equal times fire in track order, then in their order within the track.
    std::stable_sort(_markers.begin(), _markers.end(),
                     [](const Marker& a, const Marker& b) { return a.time < b.time; });
}

void PlayableDirector::Play()
{
    if (!timeline)
    {
        world().log.LogWarning("director '" + name() + "' has no timeline to play");
        return;
    }
    if (_state == DirectorState::Playing) return;
    // Raised after the early return above, so a reaction that calls Play on a director already
    // playing does not cut the running Sweep short.
    ++_generation;
    if (_state == DirectorState::Paused)
    {
        _state = DirectorState::Playing;
        return;
    }
    Prepare();
    _time = 0.0;
    _state = DirectorState::Playing;
    // The inclusive sweep of the single instant 0 fires markers and starts clips placed exactly at
    // 0 now; later sweeps exclude their starting time and would miss them.
    Sweep(0.0, 0.0, true);
}

void PlayableDirector::Pause()
{
    if (_state != DirectorState::Playing) return;
    ++_generation;
    _state = DirectorState::Paused;
}

void PlayableDirector::Stop()
{
    if (_state == DirectorState::Stopped) return;
    ++_generation;
    _state = DirectorState::Stopped;
    // State and time are reset before the listeners run, so a listener that calls Play gets a
    // fresh start from 0 instead of having its work overwritten.
    _time = 0.0;
    stopped.Invoke();
}

// Jumps without firing markers, in whatever state the director is. The time is limited to
// 0..duration, so with a duration of 4 a request for 9 lands on 4.
void PlayableDirector::SetTime(float seconds)
{
    if (!timeline) return;
    if (_prepared != timeline) Prepare();
    ++_generation;
    _time = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(std::max(0.0f, duration())));
    // Only activation follows a jump; animation clips start when playback crosses them.
    for (const ResolvedTrack& t : _tracks)
        if (t.track->kind == TimelineTrackKind::Activation && t.object)
        {
            bool active = false;
            for (const TimelineClip& c : t.track->clips)
                active = active || ClipHolds(c, _time);
            if (t.object->activeSelf() != active) t.object->SetActive(active);
        }
}

void PlayableDirector::Update()
{
    if (_state != DirectorState::Playing || !timeline) return;
    // Catches a timeline swapped during playback: tracks and markers are rebuilt, while _time
    // carries on from its old value.
    if (_prepared != timeline) Prepare();
    const Time& clock = world().time;
    Advance(unscaledTime ? clock.unscaledDeltaTime : clock.deltaTime);
}

void PlayableDirector::Advance(double seconds)
{
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // steps.
    if (!(seconds > 0.0)) return;
    const double end = std::max(0.0f, duration());
    const double from = _time;
    const double to = from + seconds;
    if (to < end)
    {
        Sweep(from, to, false);
        return;
    }
    // False means that a reaction destroyed this director or changed its playback, so no member
    // may be touched afterwards, here or in the loop below.
    if (!Sweep(from, end, false)) return;
    switch (wrapMode)
    {
    case DirectorWrapMode::Hold:
        // The state stays Playing. Later frames sweep from end to end with the start excluded, so
        // markers at the end do not fire again.
        return;
    case DirectorWrapMode::None:
        Stop();
        return;
    case DirectorWrapMode::Loop:
    {
        if (end <= 0.0) return; // an empty timeline has no cycle to repeat
        // With a duration of 2, a step of 3 from 1.5 reaches 4.5: the sweep above covers 1.5..2
        // and leaves 2.5, then the loop covers 0..2 and 0..0.5. Landing exactly on the end leaves
        // 0, which still sweeps the instant 0 of the next cycle.
        double rest = to - end;
        for (int cycle = 0; cycle < kMaxCyclesPerFrame; ++cycle)
        {
            const double span = std::min(rest, end);
            if (!Sweep(0.0, span, true)) return;
            if (rest < end) return;
            rest -= end;
        }
        _time = std::fmod(rest, end);
        return;
    }
    }
}

// Plays the stretch from..to, including to, and returns false if a reaction ended it early. From 1
// to 3 with includeFrom false, markers at 1, 2 and 3 give stops at 2 and 3; the one at 1 belonged
// to the previous sweep.
bool PlayableDirector::Sweep(double from, double to, bool includeFrom)
{
    const uint32_t generation = _generation;
    // A reaction may destroy the director, so this reference is tested before any member is read
    // again.
    Ref<PlayableDirector> self(this);
    double evaluated = from;
    bool evaluatedFrom = includeFrom;
    for (std::size_t i = 0; i < _markers.size(); ++i)
    {
        const double t = _markers[i].time;
        if (t > to) break;
        if (includeFrom ? t < from : t <= from) continue;
        // Tracks reach the marker's time first, so a receiver sees the scene as it is at the marker.
        Evaluate(evaluated, t, evaluatedFrom);
        evaluated = t;
        evaluatedFrom = false;
        _time = t;
        // Copied because a reaction can lead to Prepare, which clears _markers while this loop
        // still compares the name.
        const std::string signal = _markers[i].signal;
        for (std::size_t b = 0; b < signals.size(); ++b)
        {
            if (signals[b].signal != signal) continue;
            signals[b].reaction.Invoke();
            if (!self || generation != _generation) return false;
        }
    }
    Evaluate(evaluated, to, evaluatedFrom);
    _time = to;
    return true;
}

bool PlayableDirector::ClipHolds(const TimelineClip& clip, double at) const
{
    // Clips are half-open, except that a held end keeps the clips that reach it.
    const double end = duration();
    // With a duration of 4, a clip 3..4 is off at 4 when looping but stays on under Hold, so the
    // final pose does not vanish on the last frame.
    if (at < clip.start) return false;
    if (at < clip.end) return true;
    return wrapMode == DirectorWrapMode::Hold && at >= end && clip.end >= end;
}

// Activation depends on the instant at alone, while animation clips start if their start lies
// between from and at. Passing includeFrom false after the first step keeps a clip from starting
// twice where two steps meet.
void PlayableDirector::Evaluate(double from, double at, bool includeFrom)
{
    for (const ResolvedTrack& t : _tracks)
    {
        if (t.track->kind == TimelineTrackKind::Activation && t.object)
        {
            bool active = false;
            for (const TimelineClip& c : t.track->clips)
                active = active || ClipHolds(c, at);
            // Setting the flag just on a change avoids repeating SetActive on each frame.
            if (t.object->activeSelf() != active) t.object->SetActive(active);
        }
        else if (t.track->kind == TimelineTrackKind::Animation && t.animator)
        {
            for (const TimelineClip& c : t.track->clips)
            {
                const bool crossed = (includeFrom ? c.start >= from : c.start > from) && c.start <= at;
                if (crossed) t.animator->Play(c.state, c.layer);
            }
        }
    }
}

// The timeline records and enums are registered with the component that plays them.
void PlayableDirector::Register(TypeRegistry& r)
{
    r.Enum<TimelineTrackKind>("TimelineTrackKind", {{"Activation", 0}, {"Signal", 1}, {"Animation", 2}});
    r.Enum<DirectorWrapMode>("DirectorWrapMode", {{"Hold", 0}, {"Loop", 1}, {"None", 2}});
    r.Enum<DirectorState>("DirectorState", {{"Stopped", 0}, {"Paused", 1}, {"Playing", 2}});
    r.Record<TimelineClip>("TimelineClip")
        .Field("start", &TimelineClip::start)
        .Field("end", &TimelineClip::end)
        .Field("state", &TimelineClip::state)
        .Field("layer", &TimelineClip::layer);
    r.Record<SignalMarker>("SignalMarker")
        .Field("time", &SignalMarker::time)
        .Field("signal", &SignalMarker::signal);
    r.Record<TimelineTrack>("TimelineTrack")
        .Field("name", &TimelineTrack::name)
        .Field("kind", &TimelineTrack::kind)
        .Field("target", &TimelineTrack::target)
        .Field("clips", &TimelineTrack::clips)
        .Field("markers", &TimelineTrack::markers);
    r.Record<Timeline>("Timeline").Field("duration", &Timeline::duration).Field("tracks", &Timeline::tracks);
    r.Record<SignalBinding>("SignalBinding")
        .Field("signal", &SignalBinding::signal)
        .Field("reaction", &SignalBinding::reaction);
    r.Component<PlayableDirector>("PlayableDirector")
        .Field("timeline", &PlayableDirector::timeline)
        .Field("playOnAwake", &PlayableDirector::playOnAwake)
        .Field("wrapMode", &PlayableDirector::wrapMode)
        .Field("unscaledTime", &PlayableDirector::unscaledTime)
        .Field("signals", &PlayableDirector::signals)
        .Field("stopped", &PlayableDirector::stopped)
        .Op("Play", &PlayableDirector::Play)
        .Op("Pause", &PlayableDirector::Pause)
        .Op("Stop", &PlayableDirector::Stop)
        .Op("SetTime", &PlayableDirector::SetTime);
}
} // namespace engine
