// Cut-scene player: a timeline asset of activation, signal and animation tracks played by a
// PlayableDirector component on the scene object its track targets are found under.
#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Registry.h"
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class Animator;

enum class TimelineTrackKind
{
    Activation, // the target is active only within one of the clips
    Signal,     // markers fire the director's signal bindings by name
    Animation,  // each clip plays an animator state from the moment its start is crossed
};

/// A span of a track in seconds from the timeline's start; `state` and `layer` serve animation tracks.
struct TimelineClip
{
    float start = 0.0f;
    float end = 1.0f;
    std::string state;
    int layer = 0;
};

/// A point of a signal track: at `time` seconds every binding named `signal` is invoked.
struct SignalMarker
{
    float time = 0.0f;
    std::string signal;
};

struct TimelineTrack
{
    std::string name;
    TimelineTrackKind kind = TimelineTrackKind::Activation;
    /// Object path relative to the director's object ("Cam/Rig"); empty means the director's object.
    std::string target;
    std::vector<TimelineClip> clips;
    std::vector<SignalMarker> markers;
};

/// A cut-scene (asset "type": "Timeline").
struct Timeline
{
    /// Seconds; the wrap mode decides what happens when playback reaches it.
    float duration = 1.0f;
    std::vector<TimelineTrack> tracks;
};

/// What a signal does, bound on the director in content.
struct SignalBinding
{
    std::string signal;
    Event reaction;
};

enum class DirectorWrapMode
{
    Hold, // stays at the end, still playing, until stopped
    Loop, // starts over; markers fire again each cycle
    None, // stops at the end and invokes `stopped`
};

enum class DirectorState
{
    Stopped,
    Paused,
    Playing,
};

/// Plays a Timeline in the frame's update phase. Markers fire exactly once each time playback crosses
/// them, in time order, also when one frame crosses several; a marker at the start fires on Play().
/// Disabling the component holds playback where it is.
class PlayableDirector : public Component
{
  public:
    static void Register(TypeRegistry& r);

    std::shared_ptr<Timeline> timeline;
    bool playOnAwake = true;
    DirectorWrapMode wrapMode = DirectorWrapMode::Hold;
    /// Plays on unscaled time (keeps running while the game is paused).
    bool unscaledTime = false;
    std::vector<SignalBinding> signals;
    /// Invoked when playback stops: Stop() while playing or paused, or the end with wrap mode None.
    Event stopped;

    /// Starts from the beginning when stopped, resumes when paused.
    void Play();
    /// Holds playback at the current time.
    void Pause();
    /// Rewinds to 0; activation targets keep the state of the last evaluated time.
    void Stop();
    /// Jumps to `seconds` (clamped to the timeline) without firing the markers in between.
    void SetTime(float seconds);
    /// Seconds from the timeline's start.
    double time() const { return _time; }
    DirectorState state() const { return _state; }
    float duration() const { return timeline ? timeline->duration : 0.0f; }

    /// playOnAwake starts playback here, before the first frame update.
    void Start() override;
    void Update() override;

  private:
    struct Marker
    {
        double time;
        std::string signal;
    };
    struct ResolvedTrack
    {
        const TimelineTrack* track;
        Ref<GameObject> object;
        Ref<Animator> animator;
    };
    void Prepare();
    void Advance(double seconds);
    /// Fires the markers of the span in order and evaluates the tracks up to its end; false when a
    /// receiver took over playback (paused, stopped, jumped or destroyed the director).
    bool Sweep(double from, double to, bool includeFrom);
    void Evaluate(double from, double at, bool includeFrom);
    bool ClipHolds(const TimelineClip& clip, double at) const;

    double _time = 0.0;
    DirectorState _state = DirectorState::Stopped;
    uint32_t _generation = 0; // bumped by every Play/Pause/Stop/SetTime
    std::vector<Marker> _markers;
    std::vector<ResolvedTrack> _tracks;
    std::shared_ptr<Timeline> _prepared; // the timeline the resolved tracks belong to
};
} // namespace engine
