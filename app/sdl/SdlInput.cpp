// SDL event translation. Touches get the smallest free id from 0 up, as a phone numbers its fingers, so
// the first finger steers; the mouse is finger 0 when no touch holds it. Ids are reused once lifted.
#include "sdl/SdlInput.h"
#include <algorithm>
#include <cmath>

namespace sdlfront
{
namespace
{
// Turns SDL events into replay events, which Translate appends to the caller's vector: none, one
// or several for each SDL event. Mouse and touch share one set of finger numbers, with _mouseTouch
// telling whether the mouse holds finger 0 and _fingers mapping SDL's ids to the small ones. The
// held keys, the held primary button and the paused flag filter out repeats, so what goes out
// depends on earlier events and they must be fed in order. Positions pass through ScreenMapping,
// which flips y to grow upwards.
struct KeyRow
{
    SDL_Keycode sdl;
    engine::KeyCode key;
};
constexpr KeyRow kKeys[] = {
    {SDLK_UP, engine::KeyCode::UpArrow},          {SDLK_DOWN, engine::KeyCode::DownArrow},
    {SDLK_LEFT, engine::KeyCode::LeftArrow},      {SDLK_RIGHT, engine::KeyCode::RightArrow},
    {SDLK_SPACE, engine::KeyCode::Space},         {SDLK_RETURN, engine::KeyCode::Return},
    {SDLK_KP_ENTER, engine::KeyCode::Return},     {SDLK_ESCAPE, engine::KeyCode::Escape},
    {SDLK_BACKSPACE, engine::KeyCode::Backspace}, {SDLK_TAB, engine::KeyCode::Tab},
    {SDLK_DELETE, engine::KeyCode::Delete},       {SDLK_LSHIFT, engine::KeyCode::LeftShift},
    {SDLK_RSHIFT, engine::KeyCode::RightShift},   {SDLK_LCTRL, engine::KeyCode::LeftControl},
    {SDLK_RCTRL, engine::KeyCode::RightControl},  {SDLK_LALT, engine::KeyCode::LeftAlt},
    {SDLK_RALT, engine::KeyCode::RightAlt},
};
constexpr int kMouseFinger = 0;

engine::ReplayEvent Event(engine::ReplayEventKind kind, int id = 0, glm::vec2 p = glm::vec2(0.0f))
{
    engine::ReplayEvent e;
    e.kind = kind;
    e.id = id;
    e.x = p.x;
    e.y = p.y;
    return e;
}

// A key travels by its name; id and position stay 0.
engine::ReplayEvent KeyEvent(engine::KeyCode key, bool down)
{
    engine::ReplayEvent e = Event(down ? engine::ReplayEventKind::KeyDown : engine::ReplayEventKind::KeyUp);
    e.name = engine::KeyCodeName(static_cast<uint16_t>(key));
    return e;
}

/// Mouse buttons as the engine numbers them: 0 primary, 1 secondary, 2 middle.
int ButtonOf(Uint8 sdlButton)
{
    switch (sdlButton)
    {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

// Zero, negative, infinite and NaN sizes give the fallback, so FromWindow never divides by zero.
float Sane(float v, float fallback)
{
    return std::isfinite(v) && v > 0.0f ? v : fallback;
}
} // namespace

// Stops SDL from making touches out of mouse events and mouse events out of touches. Translate
// still checks the device ids, so a copy that arrives anyway is dropped.
void AskSdlForNoPointerCopies()
{
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
}

glm::vec2 ScreenMapping::FromWindow(float x, float y) const
{
    const float ww = Sane(windowWidth, 1.0f), wh = Sane(windowHeight, 1.0f);
    return FromNormalized(x / ww, y / wh);
}

// Positions outside the window clamp to its edge. On a 1080 x 1920 screen, (0.25, 0.25) becomes
// (270, 1440), since SDL counts y from the top.
glm::vec2 ScreenMapping::FromNormalized(float x, float y) const
{
    const float nx = std::isfinite(x) ? std::clamp(x, 0.0f, 1.0f) : 0.0f;
    const float ny = std::isfinite(y) ? std::clamp(y, 0.0f, 1.0f) : 0.0f;
    return {nx * Sane(screenWidth, 1080.0f), (1.0f - ny) * Sane(screenHeight, 1920.0f)};
}

engine::KeyCode KeyFromSdl(SDL_Keycode key)
{
    // Letters and digits are mapped by offset, which needs both enumerations to keep them
    // consecutive: SDLK_c is A + 2.
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::Alpha0) + (key - SDLK_0));
    for (const KeyRow& r : kKeys)
        if (r.sdl == key) return r.key;
    return engine::KeyCode::None;
}

// Returns the number already given to this SDL finger, or assigns one when begin is set. An
// unknown finger otherwise gives -1, so moves and lifts that arrive after ReleaseHeld are ignored.
int InputTranslator::FingerOf(SDL_FingerID id, bool begin)
{
    for (const auto& [sdl, mine] : _fingers)
        if (sdl == id) return mine;
    if (!begin) return -1;
    int next = 0;
    // With fingers 0 and 2 down, a new touch gets 1. A mouse acting as finger 0 blocks that number
    // too, so the first touch then becomes 1.
    while ((_mouseTouch && next == kMouseFinger) ||
           std::any_of(_fingers.begin(), _fingers.end(), [&](const auto& f) { return f.second == next; }))
        ++next;
    _fingers.emplace_back(id, next);
    return next;
}

void InputTranslator::ReleaseHeld(std::vector<engine::ReplayEvent>& out)
{
    // A focus loss takes every press with it; the game must not see a finger that never lifts.
    if (_mouseHeld)
    {
        if (_mouseTouch) out.push_back(Event(engine::ReplayEventKind::TouchUp, kMouseFinger, _mouse));
        out.push_back(Event(engine::ReplayEventKind::MouseUp, 0, _mouse));
        _mouseHeld = false;
        _mouseTouch = false;
    }
    // Touch positions are not stored, so these lifts carry the last mouse position.
    for (const auto& [sdl, mine] : _fingers)
        out.push_back(Event(engine::ReplayEventKind::TouchUp, mine, _mouse));
    _fingers.clear();
    for (engine::KeyCode k : _heldKeys)
        out.push_back(KeyEvent(k, false));
    _heldKeys.clear();
}

void InputTranslator::Translate(const SDL_Event& e, const ScreenMapping& m,
                                std::vector<engine::ReplayEvent>& out)
{
    using K = engine::ReplayEventKind;
    switch (e.type)
    {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    {
        if (e.button.which == SDL_TOUCH_MOUSEID) return; // SDL's copy of a touch, which comes on its own
        const int button = ButtonOf(e.button.button);
        if (button < 0) return;
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        _mouse = m.FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        // Only the primary button is tracked as held and can act as a finger; the others go out as
        // plain mouse events.
        if (button == 0)
        {
            // Drops a second press, and also a release whose press ReleaseHeld has already ended.
            if (down == _mouseHeld) return;
            _mouseHeld = down;
            // While a real touch holds finger 0 the mouse stays a mouse, so no finger is reported twice.
            if (down)
                _mouseTouch = std::none_of(_fingers.begin(), _fingers.end(),
                                           [](const auto& f) { return f.second == kMouseFinger; });
            if (_mouseTouch) out.push_back(Event(down ? K::TouchDown : K::TouchUp, kMouseFinger, _mouse));
            // Cleared only after the TouchUp above has gone out, because the flag decides whether
            // that lift is reported. It is chosen at the press and kept until release, so a touch
            // that starts or ends meanwhile cannot split the pair.
            if (!down) _mouseTouch = false;
        }
        out.push_back(Event(down ? K::MouseDown : K::MouseUp, button, _mouse));
        return;
    }
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return;
        _mouse = m.FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        out.push_back(Event(K::MouseMove, 0, _mouse));
        // A drag is reported twice, as mouse and as finger 0, just as its press was.
        if (_mouseTouch) out.push_back(Event(K::TouchMove, kMouseFinger, _mouse));
        return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
    {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return; // SDL's copy of a mouse press: finger 0 already
        const int id = FingerOf(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (id < 0) return;
        const glm::vec2 p = m.FromNormalized(e.tfinger.x, e.tfinger.y);
        out.push_back(Event(e.type == SDL_FINGERDOWN ? K::TouchDown
                            : e.type == SDL_FINGERUP ? K::TouchUp
                                                     : K::TouchMove,
                            id, p));
        // The entry goes only after its number was used for the TouchUp; from here on a new touch
        // may take it.
        if (e.type == SDL_FINGERUP)
            _fingers.erase(std::remove_if(_fingers.begin(), _fingers.end(),
                                          [&](const auto& f) { return f.first == e.tfinger.fingerId; }),
                           _fingers.end());
        return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    {
        if (e.key.repeat) return;
        const engine::KeyCode key = KeyFromSdl(e.key.keysym.sym);
        if (key == engine::KeyCode::None) return;
        const bool down = e.type == SDL_KEYDOWN;
        const auto held = std::find(_heldKeys.begin(), _heldKeys.end(), key);
        // Skips a press of a key already held and a release of one that is not, such as a key let
        // go after the focus loss released it.
        if (down == (held != _heldKeys.end())) return;
        if (down)
            _heldKeys.push_back(key);
        else
            _heldKeys.erase(held);
        out.push_back(KeyEvent(key, down));
        return;
    }
    case SDL_WINDOWEVENT:
        switch (e.window.event)
        {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            // Minimising can also bring a focus loss; only the first of them releases the input
            // and pauses.
            if (_paused) return;
            // The releases must come before Pause, so that the game has seen them by the time it
            // stops.
            ReleaseHeld(out);
            _paused = true;
            out.push_back(Event(K::Pause));
            return;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            // Focus gained and restored can both arrive as well, and one Resume answers the one
            // Pause. A focus gain at startup gives nothing.
            if (!_paused) return;
            _paused = false;
            out.push_back(Event(K::Resume));
            return;
        case SDL_WINDOWEVENT_CLOSE:
            out.push_back(Event(K::Quit));
            return;
        default:
            return;
        }
    case SDL_QUIT:
        out.push_back(Event(K::Quit));
        return;
    default:
        return;
    }
}
} // namespace sdlfront
