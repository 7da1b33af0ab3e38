// Plays the whole level order from the splash with the shipped replays, pressing the end-screen
// buttons through the UI: a win and the next level, one failure with a retry, one with a continue,
// and one random level after the last.
#pragma once
#include "engine/Replay.h"
#include "engine/World.h"
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace game
{
class GameManager;
}

namespace app
{
/// What the run does at the end of one attempt of a level.
enum class EndPress
{
    Next,
    Retry,
    Continue,
    None, // the run ends on this screen
};

struct AutoplayAttempt
{
    bool win = true;
    EndPress press = EndPress::Next;
};

/// The attempts for a level order of `levelCount` levels: every level won in order, a failure and a
/// retry on the second, a failure and a continue on the third, then one random level.
std::vector<AutoplayAttempt> AutoplayPlan(int levelCount);

class Autoplay
{
  public:
    /// `replayDir` holds "Lv<N>-win.replay" and "Lv<N>-lose.replay" for each level resource; the run
    /// steps `frameTime` seconds per frame.
    Autoplay(std::filesystem::path replayDir, float frameTime);
    ~Autoplay();

    /// Writes the frame's input: the level's replay events relative to its start, and taps.
    void BeforeStep(engine::World& world);
    /// Watches for level starts, outcomes and the end screens.
    void AfterStep(engine::World& world);

    /// Called once an end panel is fully open, right before the autoplay presses its button (or ends the
    /// run on it): the moment for a picture of the panel.
    std::function<void()> onPanelOpen;
    /// When above 0, the plan covers only this many levels of the order (then the one after, as after the
    /// last): a shorter run of every end-screen path.
    int levelLimit = 0;

    bool done() const { return _done; }
    bool failed() const { return !_error.empty(); }
    const std::string& error() const { return _error; }
    /// One line per attempt: "autoplay <n> <resource> label "<label>" <outcome> panel <s> s pressed
    /// <button>".
    std::string Report() const;

  private:
    /// The tap on an end-screen button, one step per frame.
    enum class TapStage
    {
        None,       // no tap yet: waiting for the panel to open
        PressDue,   // the finger goes down on the button next frame
        ReleaseDue, // and comes up the frame after
        Released,   // the tap is done (or the run ends on this panel): waiting for the level to go
    };
    struct Line
    {
        std::string resource;
        std::string label;
        std::string outcome = "unfinished";
        double panelDelay = -1.0;
        std::string pressed = "-";
    };
    const engine::Replay* ReplayFor(const std::string& resource, bool win);
    void Fail(std::string why);
    /// Whole frames in `seconds` of play at the run's frame time.
    int64_t Frames(double seconds) const;

    std::filesystem::path _replayDir;
    float _frameTime;
    std::map<std::string, engine::Replay> _replays;
    std::vector<AutoplayAttempt> _plan;
    std::size_t _attempt = 0;
    engine::Ref<game::GameManager> _level;
    int64_t _levelStartFrame = 0;
    std::unique_ptr<engine::ReplayPlayer> _player;
    double _outcomeTime = -1.0;
    double _panelTime = -1.0;
    int64_t _panelFrame = -1;
    TapStage _tapStage = TapStage::None;
    /// The tap under way answers the rating prompt ("later"); the end-screen button comes after it.
    bool _answeringPrompt = false;
    glm::vec2 _tapAt{0.0f};
    bool _done = false;
    std::string _error;
    std::vector<Line> _lines;
};
} // namespace app
