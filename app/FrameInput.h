// The input of one frame as both front ends apply it, and the application pause: while the game is in
// the background (the window lost focus or was minimised, or a replay says "pause") the world is not
// stepped, so no time, physics, timed sequence or animation moves, and input meanwhile is not the game's.
#pragma once
#include "engine/Replay.h"
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine
{
class World;
}

namespace app
{
class FrameInput
{
  public:
    /// Appends the replay's events stamped up to `frame` (1-based) that were not taken yet.
    void TakeReplayEvents(const engine::Replay& replay, int64_t frame, std::vector<engine::ReplayEvent>& out);
    /// Starts the frame's input and applies `events` in order. Events the game does not take are removed
    /// from `events` (what is left is what a recording keeps): input while paused, a pause while paused,
    /// a resume while not. Returns true when a quit was among them.
    bool Apply(engine::World& world, std::vector<engine::ReplayEvent>& events);
    /// Whether the world steps this frame: not from the frame the pause arrives in up to the frame of
    /// the resume, which steps.
    bool steps() const { return !_paused; }
    /// True in the first frame stepped after a resume: its frame time must not count the time away.
    bool resumed() const { return _resumed; }
    bool paused() const { return _paused; }

  private:
    std::size_t _nextReplayEvent = 0;
    bool _paused = false;
    bool _resumed = false;
    bool _inputUnseen = false; // the last frame's input was applied but not stepped
};
} // namespace app
