// Recorded input: a text file a person can read and write by hand. A header gives the seed, the
// frame time, the scene and level it plays and the content hashes it was recorded against; then one
// input event per line.
#pragma once
#include <cstdint>
#include <functional>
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
    std::size_t line = 0; // of the "content" line, for warnings about it
};

/// The last frame a replay may name (events and "end"): ten hours at 60 frames per second. A frame
/// number past it is refused, so no replay keeps a run going for days.
inline constexpr int64_t kMaxReplayFrame = 10ll * 60 * 60 * 60;

/// The state hash a recording took after the run's frame `frame` (1-based; paused frames count).
struct ReplayState
{
    int64_t frame = 0;
    uint64_t hash = 0;
    std::size_t line = 0; // line of the "state" line, for the report of a divergence (0 when made)
};

/// Frames between two state hashes of a recording.
constexpr int64_t kReplayStateInterval = 60;

struct Replay
{
    uint64_t seed = 1;
    float frameTime = 1.0f / 60.0f;
    /// Frames to run in all; 0 means until the last event.
    int64_t endFrame = 0;
    /// Scene the replay starts in; empty starts at the project's first scene.
    std::string scene;
    /// Line of the "scene" header, for a front end that refuses the scene it names (0 when absent).
    std::size_t sceneLine = 0;
    /// Level template the replay plays ("Levels/Lv2"); empty plays whatever the record points at.
    /// The front end decides what it means; the parser only reads it.
    std::string level;
    /// Line of the "level" header, for a front end that refuses the level it names (0 when absent).
    std::size_t levelLine = 0;
    std::vector<ReplayContentHash> content;
    std::vector<ReplayEvent> events; // sorted by frame
    std::vector<ReplayState> states; // sorted by frame
};

/// Parses replay text. On a fault returns false with "line N: what is wrong" in `error`.
bool ParseReplay(std::string_view text, Replay& out, std::string& error);
/// The text form, which ParseReplay reads back to the same replay.
std::string WriteReplay(const Replay& replay);
/// Reads a replay file (a regular file of at most 16 MB; anything else is refused before it is opened).
bool LoadReplayFile(const std::string& path, Replay& out, std::string& error);

/// Today's hash of a content file ("templates", "Levels/Lv2"), 0 when there is no such file.
using ContentHashLookup = std::function<uint64_t(std::string_view kind, std::string_view path)>;
/// Rewrites the hash of every "content" line of replay text with `hashOf`, keeping every other byte
/// (comments, events). False with "line N: ..." when the text is malformed or a line names no file.
bool RefreshReplayHashes(std::string& text, const ContentHashLookup& hashOf, std::string& error);
/// RefreshReplayHashes on a file, written back in place; the error names the file.
bool RefreshReplayFile(const std::string& path, const ContentHashLookup& hashOf, std::string& error);
/// Replaces the "state" lines of replay text with `states`, written before the "end" line (else at the
/// end), keeping every other byte. False with "line N: ..." when the text is malformed.
bool ReplaceReplayStates(std::string& text, const std::vector<ReplayState>& states, std::string& error);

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
