// Applying a frame's input around the application pause.
#include "FrameInput.h"
#include "engine/World.h"
#include <utility>

namespace app
{
void FrameInput::TakeReplayEvents(const engine::Replay& replay, int64_t frame,
                                  std::vector<engine::ReplayEvent>& out)
{
    for (; _nextReplayEvent < replay.events.size() && replay.events[_nextReplayEvent].frame <= frame;
         ++_nextReplayEvent)
        out.push_back(replay.events[_nextReplayEvent]);
}

bool FrameInput::Apply(engine::World& world, std::vector<engine::ReplayEvent>& events)
{
    using K = engine::ReplayEventKind;
    // Input the world has not stepped yet (the presses released on the way into the background) stays
    // for the frame that steps next, so the game sees every release.
    if (!_inputUnseen) world.input.BeginFrame();
    _resumed = false;
    bool quit = false;
    std::vector<engine::ReplayEvent> taken;
    taken.reserve(events.size());
    for (engine::ReplayEvent& e : events)
    {
        switch (e.kind)
        {
        case K::Quit:
            quit = true;
            break;
        case K::Pause:
            if (_paused) continue;
            _paused = true;
            break;
        case K::Resume:
            if (!_paused) continue;
            _paused = false;
            _resumed = true;
            break;
        default:
            if (_paused) continue; // in the background the game gets no input
            break;
        }
        engine::ApplyReplayEvent(world, e);
        taken.push_back(std::move(e));
    }
    events = std::move(taken);
    _inputUnseen = _paused;
    return quit;
}
} // namespace app
