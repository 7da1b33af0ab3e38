// Command-line options of the zefa executable.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app
{
struct Options
{
    bool headless = false;
    bool checkContent = false;
    /// Plays every level from the splash with the shipped replays, pressing the end-screen buttons.
    bool autoplay = false;
    /// With --autoplay-levels N: the plan covers the first N levels of the order (0 = all of them).
    int autoplayLevels = 0;
    bool help = false;
    int64_t frames = 600;
    /// True when --frames was given (a replay otherwise runs to its last frame).
    bool framesGiven = false;
    std::string replayFile;
    /// The level the played replay names in its header ("Levels/Lv2") and that header's line: the run
    /// then starts that level on a fresh record of its own (docs/replays.md). Set from the replay.
    std::string replayLevel;
    std::size_t replayLevelLine = 0;
    /// The scene the replay starts in and the line naming it (taken from the replay file).
    std::string replayScene;
    std::size_t replaySceneLine = 0;
    /// `zefa rehash-replay FILE...`: rewrite the content hashes of these replays with today's content,
    /// then their state hashes with what playing them on it gives.
    std::vector<std::string> rehashReplays;
    /// False for `zefa rehash-states FILE...`, which rewrites only their state hashes (by playing them).
    bool rehashContent = true;
    /// `zefa render-audio FOLDER`: write every synthesized sound of the content as a WAV there.
    std::string renderAudioDir;
    uint64_t seed = 1;
    std::string dataDir;
    std::string contentDir;
    std::string logFile;
    float frameTime = 1.0f / 60.0f;
    /// Window: write the session's input as a replay to this file (the run then steps at frameTime).
    std::string recordFile;
    /// Render the frame `screenshotAt` (1-based) into this PNG (headless, or a window run that ends).
    std::string screenshotFile;
    int64_t screenshotAt = 1;
    /// Headless: one PNG per level start and end into this folder.
    std::string screenshotsDir;
    /// Size of the window and of screenshots, in pixels (portrait).
    int width = 540;
    int height = 960;
};

/// Parses argv; on a bad flag returns nothing and fills `error`.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
const char* HelpText();
/// The data folder: --data-dir, else $XDG_DATA_HOME/zefa, else ~/.local/share/zefa.
std::string DefaultDataDir();
} // namespace app
