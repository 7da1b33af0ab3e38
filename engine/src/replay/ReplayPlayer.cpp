// Applies replay events to the world's input state, and the application pause and quit.
#include "engine/Input.h"
#include "engine/Replay.h"
#include "engine/World.h"
#include <algorithm>

namespace engine
{
namespace
{
// Plays a parsed replay into a world by turning events into input calls, pause messages and a quit
// flag. Feed begins the input frame, then applies each event that is due through ApplyReplayEvent;
// _next marks the first one not yet applied, so events must be in frame order, as ParseReplay
// ensures. Key names and codes are converted both ways here, letters and digits by arithmetic and
// the rest through kNamedKeys.
struct KeyName
{
    const char* name;
    KeyCode code;
};
constexpr KeyName kNamedKeys[] = {
    {"Up", KeyCode::UpArrow},
    {"Down", KeyCode::DownArrow},
    {"Left", KeyCode::LeftArrow},
    {"Right", KeyCode::RightArrow},
    {"Space", KeyCode::Space},
    {"Return", KeyCode::Return},
    {"Escape", KeyCode::Escape},
    {"Backspace", KeyCode::Backspace},
    {"Tab", KeyCode::Tab},
    {"Delete", KeyCode::Delete},
    {"LeftShift", KeyCode::LeftShift},
    {"RightShift", KeyCode::RightShift},
    {"LeftControl", KeyCode::LeftControl},
    {"RightControl", KeyCode::RightControl},
    {"LeftAlt", KeyCode::LeftAlt},
    {"RightAlt", KeyCode::RightAlt},
};
} // namespace

// Names are case-sensitive, so "a" and "space" are not found. On failure code keeps its old value.
bool KeyCodeFromName(std::string_view name, uint16_t& code)
{
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')
    {
        // Relies on the letter codes being consecutive: "C" is two past KeyCode::A. Digits work
        // the same way from Alpha0.
        code = static_cast<uint16_t>(static_cast<int>(KeyCode::A) + (name[0] - 'A'));
        return true;
    }
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
    {
        code = static_cast<uint16_t>(static_cast<int>(KeyCode::Alpha0) + (name[0] - '0'));
        return true;
    }
    for (const KeyName& k : kNamedKeys)
        if (name == k.name)
        {
            code = static_cast<uint16_t>(k.code);
            return true;
        }
    return false;
}

std::string KeyCodeName(uint16_t code)
{
    const int c = code;
    if (c >= static_cast<int>(KeyCode::A) && c <= static_cast<int>(KeyCode::Z))
        return std::string(1, static_cast<char>('A' + (c - static_cast<int>(KeyCode::A))));
    if (c >= static_cast<int>(KeyCode::Alpha0) && c <= static_cast<int>(KeyCode::Alpha9))
        return std::string(1, static_cast<char>('0' + (c - static_cast<int>(KeyCode::Alpha0))));
    for (const KeyName& k : kNamedKeys)
        if (static_cast<int>(k.code) == c) return k.name;
    // An empty name means that the code has no spelling in a replay.
    return {};
}

int64_t ReplayPlayer::lastFrame() const
{
    // Zero means that no end was given. The last event then decides, and its frame is the highest
    // because events are in order.
    if (_replay.endFrame) return _replay.endFrame;
    return _replay.events.empty() ? 0 : _replay.events.back().frame;
}

bool ApplyReplayEvent(World& world, const ReplayEvent& e)
{
    InputState& in = world.input;
    const glm::vec2 p(e.x, e.y);
    uint16_t key = 0;
    switch (e.kind)
    {
    case ReplayEventKind::TouchDown:
        in.TouchDown(e.id, p);
        break;
    case ReplayEventKind::TouchMove:
        in.TouchMove(e.id, p);
        break;
    case ReplayEventKind::TouchUp:
        in.TouchUp(e.id, p);
        break;
    case ReplayEventKind::MouseDown:
        // The pointer moves first, so the button changes at the event's position and not at the
        // previous one.
        in.MouseMove(p);
        in.MouseButton(e.id, true);
        break;
    case ReplayEventKind::MouseUp:
        in.MouseMove(p);
        in.MouseButton(e.id, false);
        break;
    case ReplayEventKind::MouseMove:
        in.MouseMove(p);
        break;
    case ReplayEventKind::KeyDown:
    case ReplayEventKind::KeyUp:
        // An unknown name is ignored; a parsed replay has had its key names checked already.
        if (KeyCodeFromName(e.name, key))
            in.Key(static_cast<KeyCode>(key), e.kind == ReplayEventKind::KeyDown);
        break;
    case ReplayEventKind::Axis:
        in.SetAxis(e.name, e.value);
        break;
    case ReplayEventKind::Pause:
        world.SendApplicationPause(true);
        break;
    case ReplayEventKind::Resume:
        world.SendApplicationPause(false);
        break;
    case ReplayEventKind::Quit:
        // Quit changes nothing in the world; it is only reported to the caller.
        return true;
    }
    return false;
}

void ReplayPlayer::Feed(World& world, int64_t frame)
{
    world.input.BeginFrame();
    // Also catches up after skipped frames: if the next event is for frame 5 and frame is 8,
    // everything from 5 to 8 is applied now. A quit does not end the loop, so later events that
    // are due still go in.
    while (_next < _replay.events.size() && _replay.events[_next].frame <= frame)
        if (ApplyReplayEvent(world, _replay.events[_next++])) _quit = true;
}
} // namespace engine
