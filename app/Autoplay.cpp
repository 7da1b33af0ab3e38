// The autoplay driver: one replay per level attempt, fed from the level's start frame, and simulated
// taps on the real end-screen buttons.
#include "Autoplay.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/level/GameManager.h"
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace app
{
namespace
{
// Works through a list of planned attempts, split around the world's step: BeforeStep writes the
// input of the coming frame, AfterStep reads what the step did and decides what comes next. A new
// GameManager opens an attempt with its replay; the outcome, the end panel and a tap on a button
// then follow in that order. The tap stage carries a decision from AfterStep to BeforeStep, so the
// two have to be called in turn, once each per frame. The first failure is kept as the error and
// ends the run.
constexpr double kLevelTimeLimit = 100.0; // seconds of play: a level that never ends is a fault
// The player waits for the panel's opening animation (0.6 s at most) before pressing a button.
constexpr double kTapDelay = 0.75;
// After the tap, the fade has this long to leave the level.
constexpr double kLeaveTimeLimit = 10.0;
constexpr int kTapFinger = 1;
constexpr const char* kSuccess = "ZefaPrefab/GameUI/LevelCompleted/AfterRewardedContinue/";
constexpr const char* kFailure = "ZefaPrefab/GameUI/GameOver/AfterRewardedContinue/";
// The rating prompt some completions open over the success panel: the autoplay answers "later".
constexpr const char* kRateLater = "ZefaPrefab/RateUs/Panel/Box/Answers/LaterButton";

const char* NameOf(EndPress p)
{
    switch (p)
    {
    case EndPress::Next:
        return "NextButton";
    case EndPress::Retry:
        return "RetryButton";
    case EndPress::Continue:
        return "ContinueButton";
    case EndPress::None:
        return "-";
    }
    return "-";
}
} // namespace

std::vector<AutoplayAttempt> AutoplayPlan(int levelCount)
{
    std::vector<AutoplayAttempt> plan;
    // Short orders fold the special attempts onto the levels there are, with the failures placed
    // before the win of the same level. For 3 levels the plan is win, lose and retry, win, lose
    // and continue, win, closing win: 6 attempts. For 2 levels both failures fall on level 2, and
    // for 1 level both fall on level 1.
    const int retryAt = levelCount >= 2 ? 2 : 1;
    const int continueAt = levelCount >= 3 ? 3 : retryAt;
    for (int i = 1; i <= levelCount; ++i)
    {
        if (i == retryAt) plan.push_back({false, EndPress::Retry});
        if (i == continueAt) plan.push_back({false, EndPress::Continue});
        plan.push_back({true, EndPress::Next});
    }
    // This closing entry is the only one with None. AfterStep ends the run on it, so an attempt
    // with a button to press is never the last in the plan.
    plan.push_back({true, EndPress::None});
    return plan;
}

Autoplay::Autoplay(std::filesystem::path replayDir, float frameTime)
    : _replayDir(std::move(replayDir)), _frameTime(frameTime)
{
}
Autoplay::~Autoplay() = default;

int64_t Autoplay::Frames(double seconds) const
{
    // Rounding matters because the frame time is a float: 0.75 s at 1/60 s comes out a hair below
    // 45, which truncation would turn into 44.
    return std::llround(seconds / _frameTime);
}

void Autoplay::Fail(std::string why)
{
    // Later failures still end the run but do not replace the first reason, which is the one that
    // explains the rest.
    if (_error.empty()) _error = std::move(why);
    _done = true;
}

const engine::Replay* Autoplay::ReplayFor(const std::string& resource, bool win)
{
    // "Levels/Lv2" plays "Lv2-win.replay" or "Lv2-lose.replay".
    const std::string base = resource.substr(resource.find_last_of('/') + 1);
    const std::string file = base + (win ? "-win" : "-lose") + ".replay";
    // Retries and repeated levels reuse the loaded replay. A std::map does not move its elements
    // when it grows, so a pointer handed out earlier stays valid as further replays are added.
    if (auto it = _replays.find(file); it != _replays.end()) return &it->second;
    engine::Replay replay;
    std::string error;
    if (!engine::LoadReplayFile((_replayDir / file).string(), replay, error))
    {
        Fail("autoplay: " + file + ": " + error);
        return nullptr;
    }
    // The autoplay plays the level order itself; a replay made for another level would not fit.
    if (!replay.level.empty() && replay.level != resource)
    {
        Fail("autoplay: " + file + " plays " + replay.level + ", not " + resource);
        return nullptr;
    }
    return &_replays.emplace(file, std::move(replay)).first->second;
}

void Autoplay::BeforeStep(engine::World& world)
{
    // This is the number of the frame about to be stepped. If the level was noticed at frameCount
    // 100, the next call computes 101 and feeds replay frame 2, because the start frame itself
    // counts as 1.
    const int64_t frame = world.time.frameCount + 1;
    if (_player)
        _player->Feed(world, frame - _levelStartFrame + 1);
    else
        world.input.BeginFrame();
    // At most one stage is done per call, so the press and the release land in different frames
    // and the world steps once with the finger down. Both use the same point, even if the button
    // moves in between.
    if (_tapStage == TapStage::PressDue)
    {
        world.input.TouchDown(kTapFinger, _tapAt);
        _tapStage = TapStage::ReleaseDue;
    }
    else if (_tapStage == TapStage::ReleaseDue)
    {
        world.input.TouchUp(kTapFinger, _tapAt);
        _tapStage = TapStage::Released;
    }
}

void Autoplay::AfterStep(engine::World& world)
{
    if (_done) return;
    game::GameManager* gm = world.FindObjectOfType<game::GameManager>();
    // A manager whose _zefaPrefab is not set yet is left for a later frame, since the level index
    // is read through it below. The comparison with _level keeps the block from running again for
    // the manager already followed.
    if (gm && gm->_zefaPrefab && gm != _level.Get())
    {
        // A new level started: take the next attempt and its replay.
        if (_plan.empty())
            if (const game::GameConfig* config = gm->gameConfig())
            {
                int count = static_cast<int>(config->levelOrder.size());
                if (levelLimit > 0) count = std::min(count, levelLimit);
                _plan = AutoplayPlan(count);
            }
        // An empty plan also ends here: without a game config nothing was planned, and _attempt 0
        // is not below size 0.
        if (_attempt >= _plan.size()) return Fail("autoplay: a level started after the plan ended");
        _level = gm;
        _levelStartFrame = world.time.frameCount;
        // Negative values mean "not seen yet" for the outcome and the panel, so all of them must
        // be reset for each level or the steps below would be skipped.
        _outcomeTime = _panelTime = -1.0;
        _panelFrame = -1;
        _tapStage = TapStage::None;
        _answeringPrompt = false;
        Line line;
        line.resource = gm->LevelResourceOf(gm->_zefaPrefab->currentLevelInd);
        if (engine::GameObject* label = world.Find("ZefaPrefab/GameUI/LevelId"))
            if (auto* text = label->GetComponent<engine::Text>()) line.label = text->text;
        _lines.push_back(line);
        const engine::Replay* replay = ReplayFor(line.resource, _plan[_attempt].win);
        // ReplayFor returns null only after calling Fail, so by then the run is already over.
        _player = replay ? std::make_unique<engine::ReplayPlayer>(*replay) : nullptr;
        return;
    }
    if (!_level) return;
    game::GameManager& level = *_level;
    const AutoplayAttempt& attempt = _plan[_attempt];
    Line& line = _lines.back();
    if (level.outcome() == game::LevelOutcome::None)
    {
        // Counted in frames from the level's start: at 1/60 s the limit is 6000 frames, and the
        // run fails on the first one beyond it.
        if (world.time.frameCount - _levelStartFrame > Frames(kLevelTimeLimit))
            Fail("autoplay: " + line.resource + " did not end");
        return;
    }
    // Runs once per level, at the first frame with an outcome. A result that differs from the plan
    // ends the run here, because the button to press would be on the other panel.
    if (_outcomeTime < 0.0)
    {
        _outcomeTime = world.time.time;
        _player.reset(); // the rest of the replay would only touch the end screen
        const bool won = level.outcome() == game::LevelOutcome::Succeeded;
        line.outcome = won ? "succeeded" : "failed";
        if (won != attempt.win)
            return Fail("autoplay: " + line.resource + (attempt.win ? " was lost" : " was won") +
                        " against its replay");
    }
    const std::string panel = std::string(attempt.win ? kSuccess : kFailure);
    // An attempt with None presses nothing, yet it still needs a button to look for, as finding
    // one is how the panel's opening is noticed.
    const std::string buttonPath =
        panel + (attempt.press == EndPress::None ? "NextButton" : NameOf(attempt.press));
    engine::GameObject* button = world.Find(buttonPath);
    if (_panelTime < 0.0)
    {
        if (!button) return;
        _panelTime = world.time.time;
        _panelFrame = world.time.frameCount;
        line.panelDelay = _panelTime - _outcomeTime;
        return;
    }
    if (_answeringPrompt && _tapStage == TapStage::Released)
    {
        // Prompt answered: the end-screen button gets its own full delay.
        _answeringPrompt = false;
        _tapStage = TapStage::None;
        // Only the frame count starts over. _panelTime keeps its value, so the reported delay
        // still measures the first opening of the panel.
        _panelFrame = world.time.frameCount;
    }
    const int64_t sincePanel = world.time.frameCount - _panelFrame;
    // The count starts at _panelFrame, so the wait before the tap is part of it: at 1/60 s that
    // makes 45 + 600 = 645 frames.
    if (_tapStage == TapStage::Released && sincePanel > Frames(kTapDelay) + Frames(kLeaveTimeLimit))
        return Fail("autoplay: the tap on " + buttonPath + " did not leave the level");
    if (_tapStage == TapStage::None && sincePanel >= Frames(kTapDelay))
    {
        // The prompt is looked for again after each full delay, so one that is still there is
        // answered again before the panel's own button gets its turn. onPanelOpen waits too, and
        // is not called while the prompt is found.
        if (engine::GameObject* later = world.Find(kRateLater))
            if (auto* rect = later->GetComponent<engine::UIRect>())
            {
                _tapAt = rect->ScreenRect().center();
                _tapStage = TapStage::PressDue;
                _answeringPrompt = true;
                return;
            }
        if (onPanelOpen) onPanelOpen();
        if (attempt.press == EndPress::None)
        {
            _attempt += 1;
            _done = true;
            _tapStage = TapStage::Released;
            return;
        }
        // The button is looked up anew in every frame, so it can be gone by now although it was
        // found when the panel opened.
        auto* rect = button ? button->GetComponent<engine::UIRect>() : nullptr;
        if (!rect) return Fail("autoplay: " + buttonPath + " has no rect to tap");
        _tapAt = rect->ScreenRect().center();
        _tapStage = TapStage::PressDue;
        line.pressed = NameOf(attempt.press);
        // The plan moves on at the press, while the old level is still up. The next level start
        // then reads the right entry, and the index stays in range because the closing None entry
        // returns above.
        _attempt += 1;
    }
}

std::string Autoplay::Report() const
{
    std::string out;
    char delay[32];
    for (std::size_t i = 0; i < _lines.size(); ++i)
    {
        const Line& l = _lines[i];
        // A delay below 0 means the panel was never seen and is printed as a dash without a unit;
        // 0.5 gives "0.50 s".
        std::snprintf(delay, sizeof delay, "%.2f", l.panelDelay);
        out += "autoplay " + std::to_string(i + 1) + " " + l.resource + " label \"" + l.label + "\" " +
               l.outcome + " panel " + (l.panelDelay < 0.0 ? std::string("-") : std::string(delay) + " s") +
               " pressed " + l.pressed + "\n";
    }
    return out;
}
} // namespace app
