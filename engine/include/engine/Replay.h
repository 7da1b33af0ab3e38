// Recorded input: a text file a person can read and write by hand. A header gives the seed, the
// frame time and the content hashes it was recorded against; then one input event per line.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
enum class ReplayEventKind : uint8_t
{
    TouchDown,
    TouchMove,
    TouchUp,
    MouseDown,
    MouseUp,
    MouseMove,
    KeyDown,
    KeyUp,
    Axis,
    Pause,  // application sent to the background
    Resume, // and back
    Quit,   // the window closed
};

/// One input event, applied at the start of frame `frame` (1-based, before the frame steps).
/// Positions are in reference-screen pixels (1080 x 1920, origin bottom-left).
struct ReplayEvent
{
    int64_t frame = 0;
    ReplayEventKind kind = ReplayEventKind::TouchDown;
    int id = 0; // finger id or mouse button
    float x = 0.0f, y = 0.0f;
    std::string name; // key name or axis name
    float value = 0.0f;
};

struct ReplayContentHash
{
    std::string kind; // "scenes" or "templates"
    std::string path;
    uint64_t hash = 0;
};

struct Replay
{
    uint64_t seed = 1;
    float frameTime = 1.0f / 60.0f;
    /// Frames to run in all; 0 means until the last event.
    int64_t endFrame = 0;
    std::vector<ReplayContentHash> content;
    std::vector<ReplayEvent> events; // sorted by frame
};

/// Parses replay text. On a fault returns false with "line N: what is wrong" in `error`.
bool ParseReplay(std::string_view text, Replay& out, std::string& error);
/// The text form, which ParseReplay reads back to the same replay.
std::string WriteReplay(const Replay& replay);
/// Reads a replay file (at most 16 MB).
bool LoadReplayFile(const std::string& path, Replay& out, std::string& error);
} // namespace engine
