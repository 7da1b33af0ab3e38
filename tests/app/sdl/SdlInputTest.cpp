// SDL events as the game sees them: coordinates flipped to a bottom-left origin and scaled to the
// world's screen, the mouse as finger 0, touches with their own fingers, focus as pause and resume.
#include "sdl/SdlInput.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using K = engine::ReplayEventKind;

// Builds a mouse event as SDL would deliver it, in window pixels counted from the top left. Motion
// and button events live in different members of the SDL_Event union, so the type decides which
// one is filled; for a motion event the button argument is ignored. Passing SDL_TOUCH_MOUSEID as
// which marks the event as SDL's own copy of a touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0)
{
    // Zeroing the union keeps the fields no helper sets at known values, so a case depends only on
    // its arguments.
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION)
    {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    }
    else
    {
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
        e.button.which = which;
    }
    return e;
}

// Touch positions are fractions of the window, 0 to 1 from the top left, where the mouse helper
// takes pixels: 0.5, 0.5 here is the same point as 270, 480 there. The default device is an
// ordinary touch device; SDL_MOUSE_TOUCHID instead marks a touch that SDL made out of the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1)
{
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A nonzero repeat marks a key-down that the keyboard's auto-repeat produced while the key was
// already held.
SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0)
{
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

// Focus and minimise codes are subtypes: they go into window.event, while the event's type is
// SDL_WINDOWEVENT for each of them.
SDL_Event Window(Uint8 event)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

/// "kind id x y" per event, so a case reads as the replay lines it stands for.
std::string Describe(const std::vector<engine::ReplayEvent>& events)
{
    std::string out;
    for (const auto& e : events)
    {
        out += std::to_string(static_cast<int>(e.kind)) + ":" + std::to_string(e.id);
        // Relies on the enum's order: the touch and mouse kinds come up to MouseMove, and later
        // kinds such as keys and pause are printed without a position. Coordinates are cut to
        // whole numbers.
        if (e.kind <= K::MouseMove) out += "@" + std::to_string(int(e.x)) + "," + std::to_string(int(e.y));
        if (!e.name.empty()) out += "=" + e.name;
        out += " ";
    }
    return out;
}

// The expected side of a comparison, so it must match Describe character for character, down to
// the trailing space that lets calls be joined with +. A negative x leaves the position out, while
// 0 is a real coordinate and is printed.
std::string Line(K kind, int id, int x = -1, int y = -1, const char* name = "")
{
    std::string out = std::to_string(static_cast<int>(kind)) + ":" + std::to_string(id);
    if (x >= 0) out += "@" + std::to_string(x) + "," + std::to_string(y);
    if (*name) out += std::string("=") + name;
    return out + " ";
}

// A 540 x 960 window over the 1080 x 1920 reference screen: every window point doubles, y flips.
const sdlfront::ScreenMapping kHalf{540.0f, 960.0f, 1080.0f, 1920.0f};

// With kHalf, the drag to 270, 480 becomes x 270 * 2 = 540 and y 1920 - 480 * 2 = 960. The
// comparison also fixes the order within one SDL event: touch before mouse on press and release,
// mouse before touch on a move.
TEST(WindowInput, MousePressDragReleaseIsFingerZeroAndThePrimaryButton)
{
    sdlfront::InputTranslator t;
    std::vector<engine::ReplayEvent> out;
    t.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 0, 0), kHalf, out);
    t.Translate(Mouse(SDL_MOUSEMOTION, 270, 480), kHalf, out);
    t.Translate(Mouse(SDL_MOUSEBUTTONUP, 540, 960), kHalf, out);
    t.Translate(Mouse(SDL_MOUSEMOTION, 100, 100), kHalf, out); // hovering: no finger
    EXPECT_EQ(Describe(out), Line(K::TouchDown, 0, 0, 1920) + Line(K::MouseDown, 0, 0, 1920) +
                                 Line(K::MouseMove, 0, 540, 960) + Line(K::TouchMove, 0, 540, 960) +
                                 Line(K::TouchUp, 0, 1080, 0) + Line(K::MouseUp, 0, 1080, 0) +
                                 Line(K::MouseMove, 0, 200, 1720));
}

TEST(WindowInput, EventsTheGameMustNotSeeTwiceOrAtAllAreDropped)
{
    struct Case
    {
        // Printed when the case fails, since the joined strings alone do not tell which case it
        // was.
        const char* what;
        std::vector<SDL_Event> events;
        // In the format of Line; an empty string means the events must produce nothing.
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"SDL's mouse copy of a touch",
         {Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f),
          Mouse(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
          Mouse(SDL_MOUSEMOTION, 280, 480, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
          Mouse(SDL_MOUSEBUTTONUP, 280, 480, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
          Finger(SDL_FINGERUP, 5, 0.5f, 0.5f)},
         Line(K::TouchDown, 0, 540, 960) + Line(K::TouchUp, 0, 540, 960)},
        {"SDL's touch copy of a mouse press",
         {Mouse(SDL_MOUSEBUTTONDOWN, 0, 0), Finger(SDL_FINGERDOWN, 0, 0.0f, 0.0f, SDL_MOUSE_TOUCHID),
          Finger(SDL_FINGERMOTION, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID),
          Finger(SDL_FINGERUP, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID), Mouse(SDL_MOUSEBUTTONUP, 0, 0)},
         Line(K::TouchDown, 0, 0, 1920) + Line(K::MouseDown, 0, 0, 1920) + Line(K::TouchUp, 0, 0, 1920) +
             Line(K::MouseUp, 0, 0, 1920)},
        {"a second press without a release",
         {Mouse(SDL_MOUSEBUTTONDOWN, 0, 0), Mouse(SDL_MOUSEBUTTONDOWN, 0, 0)},
         Line(K::TouchDown, 0, 0, 1920) + Line(K::MouseDown, 0, 0, 1920)},
        {"a release without a press", {Mouse(SDL_MOUSEBUTTONUP, 0, 0)}, ""},
        {"the right button is button 1 and no finger",
         {Mouse(SDL_MOUSEBUTTONDOWN, 0, 960, SDL_BUTTON_RIGHT)},
         Line(K::MouseDown, 1, 0, 0)},
        {"key repeats",
         {Key(SDL_KEYDOWN, SDLK_a), Key(SDL_KEYDOWN, SDLK_a, 1), Key(SDL_KEYUP, SDLK_a)},
         Line(K::KeyDown, 0, -1, -1, "A") + Line(K::KeyUp, 0, -1, -1, "A")},
        {"keys the engine has no code for", {Key(SDL_KEYDOWN, SDLK_F5)}, ""},
        {"arrows and digits",
         {Key(SDL_KEYDOWN, SDLK_LEFT), Key(SDL_KEYDOWN, SDLK_7)},
         Line(K::KeyDown, 0, -1, -1, "Left") + Line(K::KeyDown, 0, -1, -1, "7")},
        {"a touch moving that never began", {Finger(SDL_FINGERMOTION, 99, 0.5f, 0.5f)}, ""},
    };
    for (const Case& c : cases)
    {
        // A fresh translator per case, because held buttons and fingers are remembered between
        // events. The second-press case ends with the button still down; with a shared translator,
        // the release in the next case would no longer be one without a press.
        sdlfront::InputTranslator t;
        std::vector<engine::ReplayEvent> out;
        for (const SDL_Event& e : c.events)
            t.Translate(e, kHalf, out);
        EXPECT_EQ(Describe(out), c.expected) << c.what;
    }
}

// SDL's ids can be any number, so the translator hands out the lowest free one: 7001 gets 0, 7002
// gets 1, and 7003 takes 0 again after 7001 lifts. The last touch, at 2.0, -1.0, is clamped to
// 1.0, 0.0 and lands at 1080, 1920.
TEST(WindowInput, TouchesGetSmallFingerIdsThatAreReusedOnceLifted)
{
    sdlfront::InputTranslator t;
    std::vector<engine::ReplayEvent> out;
    t.Translate(Finger(SDL_FINGERDOWN, 7001, 0.25f, 0.0f), kHalf, out);
    t.Translate(Finger(SDL_FINGERDOWN, 7002, 1.0f, 1.0f), kHalf, out);
    t.Translate(Finger(SDL_FINGERUP, 7001, 0.25f, 0.0f), kHalf, out);
    t.Translate(Finger(SDL_FINGERDOWN, 7003, 2.0f, -1.0f), kHalf, out); // outside the window: clamped
    EXPECT_EQ(Describe(out), Line(K::TouchDown, 0, 270, 1920) + Line(K::TouchDown, 1, 1080, 0) +
                                 Line(K::TouchUp, 0, 270, 1920) + Line(K::TouchDown, 0, 1080, 1920));
}

TEST(WindowInput, MouseAndTouchNeverShareFingerZero)
{
    sdlfront::InputTranslator t;
    std::vector<engine::ReplayEvent> out;
    t.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 0, 0), kHalf, out);         // the mouse takes finger 0
    t.Translate(Finger(SDL_FINGERDOWN, 7001, 0.5f, 0.5f), kHalf, out); // so the touch is 1
    t.Translate(Mouse(SDL_MOUSEBUTTONUP, 0, 0), kHalf, out);
    t.Translate(Finger(SDL_FINGERDOWN, 7002, 0.5f, 0.5f), kHalf, out); // 0 is free again
    t.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 0, 0), kHalf, out);         // a touch holds 0: mouse only
    // This press never got a finger, so its release must give MouseUp alone; a TouchUp for 0 would
    // lift the finger that touch 7002 still holds.
    t.Translate(Mouse(SDL_MOUSEBUTTONUP, 0, 0), kHalf, out);
    EXPECT_EQ(Describe(out), Line(K::TouchDown, 0, 0, 1920) + Line(K::MouseDown, 0, 0, 1920) +
                                 Line(K::TouchDown, 1, 540, 960) + Line(K::TouchUp, 0, 0, 1920) +
                                 Line(K::MouseUp, 0, 0, 1920) + Line(K::TouchDown, 0, 540, 960) +
                                 Line(K::MouseDown, 0, 0, 1920) + Line(K::MouseUp, 0, 0, 1920));
}

TEST(WindowInput, FocusLossReleasesWhatIsHeldAndPausesOnce)
{
    sdlfront::InputTranslator t;
    std::vector<engine::ReplayEvent> out;
    t.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 270, 480), kHalf, out);
    t.Translate(Key(SDL_KEYDOWN, SDLK_SPACE), kHalf, out);
    // Drops the press events, so the comparison below starts at the focus loss.
    out.clear();
    t.Translate(Window(SDL_WINDOWEVENT_FOCUS_LOST), kHalf, out);
    // Minimising a window can report both events; the second must add neither another Pause nor
    // another set of releases. The same holds for Resume with the next two.
    t.Translate(Window(SDL_WINDOWEVENT_MINIMIZED), kHalf, out);
    EXPECT_TRUE(t.paused());
    t.Translate(Window(SDL_WINDOWEVENT_RESTORED), kHalf, out);
    t.Translate(Window(SDL_WINDOWEVENT_FOCUS_GAINED), kHalf, out);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    t.Translate(quit, kHalf, out);
    // The releases come before Pause, at the pointer's last position, so nothing stays held
    // through the pause.
    EXPECT_EQ(Describe(out), Line(K::TouchUp, 0, 540, 960) + Line(K::MouseUp, 0, 540, 960) +
                                 Line(K::KeyUp, 0, -1, -1, "Space") + Line(K::Pause, 0) + Line(K::Resume, 0) +
                                 Line(K::Quit, 0));
    EXPECT_FALSE(t.paused());
}

TEST(WindowInput, EveryMappedKeyHasAReplayNameThatReadsBack)
{
    // A recording writes keys by name; a key without one would be lost on playback.
    for (SDL_Keycode k :
         {SDLK_a,      SDLK_z,      SDLK_0,      SDLK_9,        SDLK_UP,     SDLK_DOWN,      SDLK_LEFT,
          SDLK_RIGHT,  SDLK_SPACE,  SDLK_RETURN, SDLK_KP_ENTER, SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_TAB,
          SDLK_DELETE, SDLK_LSHIFT, SDLK_RSHIFT, SDLK_LCTRL,    SDLK_RCTRL,  SDLK_LALT,      SDLK_RALT})
    {
        const engine::KeyCode code = sdlfront::KeyFromSdl(k);
        // ASSERT leaves the test at the first key that fails, so the message names that key.
        ASSERT_NE(code, engine::KeyCode::None) << SDL_GetKeyName(k);
        const std::string name = engine::KeyCodeName(static_cast<uint16_t>(code));
        uint16_t back = 0;
        ASSERT_TRUE(engine::KeyCodeFromName(name, back)) << SDL_GetKeyName(k) << " -> '" << name << "'";
        // Compares codes, not SDL keys: two keys that map to one code would pass too.
        EXPECT_EQ(back, static_cast<uint16_t>(code));
    }
}
} // namespace
