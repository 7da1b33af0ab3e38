// The state hashes a replay carries: every 60 frames a hash of the world's clock, of where every object
// is and of the player record, so a playback that drifts from its recording is caught at the first
// frame it shows, not only when the outcome changes.
#pragma once
#include "engine/Replay.h"
#include <cstdint>
#include <string>
#include <vector>

namespace engine
{
class World;
}

namespace app
{
/// The world's frame count and time, every object's activity and world position (to 1/10000 of a
/// unit, in tree order, inactive ones included) and the player record without its login time.
uint64_t StateHash(engine::World& world);

/// Takes a run's state hashes and checks them against the ones its replay recorded.
class StateTrail
{
  public:
    /// `recorded` is the played replay (null when there is none to check against).
    explicit StateTrail(const engine::Replay* recorded = nullptr) : _recorded(recorded) {}
    /// Call after each run frame (1-based), stepped or held by a pause.
    void AfterFrame(engine::World& world, int64_t frame);
    /// The hashes taken so far, every kReplayStateInterval frames: what a recording writes.
    const std::vector<engine::ReplayState>& taken() const { return _taken; }
    /// Empty while the run agrees with its recording; else the first divergence,
    /// "line N: the game diverged from the recording at frame F (...)".
    const std::string& divergence() const { return _divergence; }

  private:
    const engine::Replay* _recorded;
    std::size_t _next = 0; // the recorded state to check next
    std::vector<engine::ReplayState> _taken;
    std::string _divergence;
};
} // namespace app
