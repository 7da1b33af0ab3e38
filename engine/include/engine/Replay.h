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
    /// Scene the replay starts in; empty starts at the project's first scene.
    std::string scene;
    std::vector<ReplayContentHash> content;
    std::vector<ReplayEvent> events; // sorted by frame
};

/// Parses replay text. On a fault returns false with "line N: what is wrong" in `error`.
bool ParseReplay(std::string_view text, Replay& out, std::string& error);
/// The text form, which ParseReplay reads back to the same replay.
std::string WriteReplay(const Replay& replay);
/// Reads a replay file (at most 16 MB).
bool LoadReplayFile(const std::string& path, Replay& out, std::string& error);

class World;

/// Applies one event to the world's input (or sends the application pause / resume). Returns true for
/// a "quit" event, which the caller acts on. The window front end feeds live input through it too.
bool ApplyReplayEvent(World& world, const ReplayEvent& event);

/// Feeds a replay into a world frame by frame: call Feed(frame) before each World::Step.
class ReplayPlayer
{
  public:
    explicit ReplayPlayer(const Replay& replay) : _replay(replay) {}
    /// Starts the frame's input and applies the events stamped with `frame` (1-based).
    void Feed(World& world, int64_t frame);
    /// The frame after which the replay is over.
    int64_t lastFrame() const;
    /// Set once a "quit" event was applied.
    bool quitRequested() const { return _quit; }

  private:
    const Replay& _replay;
    std::size_t _next = 0;
    bool _quit = false;
};

/// Key by its replay name: "A".."Z", "0".."9", "Up", "Down", "Left", "Right", "Space", "Return",
/// "Escape", "Backspace", "Tab", "Delete", "LeftShift"...; false for an unknown name.
bool KeyCodeFromName(std::string_view name, uint16_t& code);
/// The replay name of a key (the inverse of KeyCodeFromName); empty for None and unnamed codes.
std::string KeyCodeName(uint16_t code);
} // namespace engine
