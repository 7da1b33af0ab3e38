// Command-line options of the zefa executable.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace app
{
struct Options
{
    bool headless = false;
    bool checkContent = false;
    /// Plays every level from the splash with the shipped replays, pressing the end-screen buttons.
    bool autoplay = false;
    bool help = false;
    int64_t frames = 600;
    /// True when --frames was given (a replay otherwise runs to its last frame).
    bool framesGiven = false;
    std::string replayFile;
    uint64_t seed = 1;
    std::string dataDir;
    std::string contentDir;
    std::string logFile;
    float frameTime = 1.0f / 60.0f;
};

/// Parses argv; on a bad flag returns nothing and fills `error`.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
const char* HelpText();
/// The data folder: --data-dir, else $XDG_DATA_HOME/zefa, else ~/.local/share/zefa.
std::string DefaultDataDir();
} // namespace app
