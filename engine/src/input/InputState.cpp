// The frame input state: the feeding rules for touches, keys and buttons, and axis smoothing.
#include "engine/Input.h"

#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{
// Holds what touches, mouse, keys and axes look like during one frame. Feeding calls change the
// held state and mark presses and releases, and the query methods read them. BeginFrame clears
// those marks and moves touches to their next phase, so it must run before the frame's input is
// fed. Advance then eases key-driven axis values toward the keys held, while values from SetAxis
// are stored separately and compared when read.
bool Finite(glm::vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

float MoveTowards(float current, float target, float maxStep)
{
    if (std::fabs(target - current) <= maxStep) return target;
    return current + (target > current ? maxStep : -maxStep);
}

std::size_t KeyIndex(KeyCode key) { return static_cast<std::size_t>(key); }

// Keeps bad codes away from the key bitsets, whose test and set throw when out of range.
bool ValidKey(KeyCode key) { return key != KeyCode::None && KeyIndex(key) < KeyIndex(KeyCode::Count); }

// GetTouch returns a reference, so its out-of-range answer needs an object that outlives the call.
const Touch kNoTouch{};

// Larger magnitude wins when keys and a front end drive the same axis.
float Stronger(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }
} // namespace

InputState::InputState()
{
    DefineAxis({.name = "Horizontal",
                .negative = KeyCode::LeftArrow,
                .positive = KeyCode::RightArrow,
                .altNegative = KeyCode::A,
                .altPositive = KeyCode::D});
    DefineAxis({.name = "Vertical",
                .negative = KeyCode::DownArrow,
                .positive = KeyCode::UpArrow,
                .altNegative = KeyCode::S,
                .altPositive = KeyCode::W});
}

const Touch& InputState::GetTouch(int index) const
{
    if (index < 0 || index >= touchCount()) return kNoTouch;
    return _touches[static_cast<std::size_t>(index)].touch;
}

// The pointer leads into the touch list, so do not hold it across calls that add or remove
// touches.
const Touch* InputState::FindTouch(int fingerId) const
{
    for (const auto& r : _touches)
        if (r.touch.fingerId == fingerId) return &r.touch;
    return nullptr;
}

InputState::TouchRecord* InputState::Find(int fingerId)
{
    for (auto& r : _touches)
        if (r.touch.fingerId == fingerId) return &r;
    return nullptr;
}

bool InputState::GetMouseButton(int button) const
{
    return button >= 0 && button < kButtons && _buttons[static_cast<std::size_t>(button)];
}

bool InputState::GetMouseButtonDown(int button) const
{
    return button >= 0 && button < kButtons && _buttonsDown[static_cast<std::size_t>(button)];
}

bool InputState::GetMouseButtonUp(int button) const
{
    return button >= 0 && button < kButtons && _buttonsUp[static_cast<std::size_t>(button)];
}

bool InputState::GetKey(KeyCode key) const { return ValidKey(key) && _keys.test(KeyIndex(key)); }
bool InputState::GetKeyDown(KeyCode key) const { return ValidKey(key) && _keysDown.test(KeyIndex(key)); }
bool InputState::GetKeyUp(KeyCode key) const { return ValidKey(key) && _keysUp.test(KeyIndex(key)); }

const InputState::AxisState* InputState::Axis(std::string_view name) const
{
    for (const auto& a : _axes)
        if (a.settings.name == name) return &a;
    return nullptr;
}

// Opposite keys held together cancel to 0, and holding both keys of one side still counts as 1.
float InputState::KeyRaw(const AxisSettings& a) const
{
    const bool pos = GetKey(a.positive) || GetKey(a.altPositive);
    const bool neg = GetKey(a.negative) || GetKey(a.altNegative);
    return (pos ? 1.0f : 0.0f) - (neg ? 1.0f : 0.0f);
}

float InputState::GetAxis(std::string_view name) const
{
    const AxisState* a = Axis(name);
    if (!a) return 0.0f;
    const float keys = std::fabs(a->keyValue) < a->settings.deadZone ? 0.0f : a->keyValue;
    return Stronger(keys, a->direct);
}

float InputState::GetAxisRaw(std::string_view name) const
{
    const AxisState* a = Axis(name);
    return a ? Stronger(KeyRaw(a->settings), a->direct) : 0.0f;
}

void InputState::DefineAxis(AxisSettings settings)
{
    for (auto& a : _axes)
        if (a.settings.name == settings.name)
        {
            // Only the settings are replaced; the eased and direct values carry on.
            a.settings = std::move(settings);
            return;
        }
    _axes.push_back({std::move(settings)});
}

const AxisSettings* InputState::FindAxis(std::string_view name) const
{
    const AxisState* a = Axis(name);
    return a ? &a->settings : nullptr;
}

void InputState::BeginFrame()
{
    // Finished touches go before pending ends are applied. The other way round, a touch marked
    // Ended below would be removed before it could be read.
    std::erase_if(_touches, [](const TouchRecord& r) {
        return r.touch.phase == TouchPhase::Ended || r.touch.phase == TouchPhase::Canceled;
    });
    for (auto& r : _touches)
    {
        r.touch.deltaPosition = glm::vec2(0.0f);
        if (r.endPending)
        {
            // The tap went down and up within one frame, so it shows Began in that frame and Ended
            // in this one.
            r.touch.phase = TouchPhase::Ended;
            r.endPending = false;
        }
        else
        {
            r.touch.phase = TouchPhase::Stationary;
        }
    }
    _keysDown.reset();
    _keysUp.reset();
    _buttonsDown.fill(false);
    _buttonsUp.fill(false);
}

bool InputState::TouchDown(int fingerId, glm::vec2 position)
{
    if (!Finite(position)) return false;
    if (TouchRecord* r = Find(fingerId))
    {
        // A finger id has at most one record: a finished touch is overwritten by the new one
        // instead of gaining a second entry.
        const bool live =
            !r->endPending && r->touch.phase != TouchPhase::Ended && r->touch.phase != TouchPhase::Canceled;
        if (live) return TouchMove(fingerId, position); // a repeated down is a move
        *r = TouchRecord{{fingerId, TouchPhase::Began, position, glm::vec2(0.0f)}};
        return true;
    }
    _touches.push_back({{fingerId, TouchPhase::Began, position, glm::vec2(0.0f)}});
    return true;
}

bool InputState::TouchMove(int fingerId, glm::vec2 position)
{
    TouchRecord* r = Find(fingerId);
    if (!r || !Finite(position) || r->endPending) return false;
    Touch& t = r->touch;
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) return false;
    // Movement adds up over the frame: x going from 10 to 14 and then to 11 leaves a delta of 1.
    t.deltaPosition += position - t.position;
    t.position = position;
    // Began stays for the whole frame, so a quick move cannot hide the start of the touch.
    if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
    return true;
}

bool InputState::TouchUp(int fingerId, glm::vec2 position)
{
    TouchRecord* r = Find(fingerId);
    if (!r || !Finite(position) || r->endPending) return false;
    Touch& t = r->touch;
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) return false;
    t.deltaPosition += position - t.position;
    t.position = position;
    // The end waits for the next BeginFrame so that Began can still be read; until then further
    // moves and ups are refused.
    if (t.phase == TouchPhase::Began)
        r->endPending = true;
    else
        t.phase = TouchPhase::Ended;
    return true;
}

bool InputState::TouchCancel(int fingerId)
{
    TouchRecord* r = Find(fingerId);
    if (!r || r->touch.phase == TouchPhase::Ended || r->touch.phase == TouchPhase::Canceled) return false;
    // Nobody has seen a touch that began this frame: it vanishes instead of ending unseen.
    if (r->touch.phase == TouchPhase::Began)
    {
        std::erase_if(_touches, [fingerId](const TouchRecord& t) { return t.touch.fingerId == fingerId; });
        return true;
    }
    r->touch.phase = TouchPhase::Canceled;
    r->endPending = false;
    return true;
}

void InputState::MouseButton(int button, bool down)
{
    if (button < 0 || button >= kButtons) return;
    const auto b = static_cast<std::size_t>(button);
    // Repeats of the current state make no new mark. A press and release within one frame sets
    // both marks, though the button no longer reads as held.
    if (_buttons[b] == down) return;
    _buttons[b] = down;
    (down ? _buttonsDown : _buttonsUp)[b] = true;
}

void InputState::MouseMove(glm::vec2 position)
{
    if (Finite(position)) mousePosition = position;
}

void InputState::Key(KeyCode key, bool down)
{
    if (!ValidKey(key)) return;
    const std::size_t k = KeyIndex(key);
    // Key repeat from a front end therefore does not count as another press.
    if (_keys.test(k) == down) return;
    _keys.set(k, down);
    (down ? _keysDown : _keysUp).set(k);
}

// The value stays until the next call for the same name, and an unknown name creates an axis.
// Anything not finite becomes 0, and the rest is limited to -1 through 1.
void InputState::SetAxis(std::string_view name, float value)
{
    if (!std::isfinite(value)) value = 0.0f;
    value = std::clamp(value, -1.0f, 1.0f);
    for (auto& a : _axes)
        if (a.settings.name == name)
        {
            a.direct = value;
            return;
        }
    AxisState fresh{AxisSettings{.name = std::string(name)}};
    fresh.direct = value;
    _axes.push_back(std::move(fresh));
}

void InputState::ReleaseAll()
{
    // Releases are marked while the held bits are still set, since the reset below loses them.
    for (std::size_t k = 0; k < kKeys; ++k)
        if (_keys.test(k)) _keysUp.set(k);
    _keys.reset();
    for (int b = 0; b < kButtons; ++b) MouseButton(b, false);
    // Ids are copied first because TouchCancel can erase from the list being walked.
    std::vector<int> ids;
    for (const auto& r : _touches) ids.push_back(r.touch.fingerId);
    for (int id : ids) TouchCancel(id);
}

void InputState::Advance(float unscaledSeconds)
{
    // Negative or non-finite time counts as no time, so the axes stay put.
    const float dt = std::isfinite(unscaledSeconds) ? std::max(0.0f, unscaledSeconds) : 0.0f;
    for (auto& a : _axes)
    {
        const float raw = KeyRaw(a.settings);
        if (raw != 0.0f)
        {
            // A negative product means the keys now pull against the current value; with snap it
            // restarts from 0 instead of easing back through it.
            if (a.settings.snap && a.keyValue * raw < 0.0f) a.keyValue = 0.0f;
            // Sensitivity is a rate per second: at 3, a step of 0.1 seconds moves the value by up
            // to 0.3.
            a.keyValue = MoveTowards(a.keyValue, raw, std::max(0.0f, a.settings.sensitivity) * dt);
        }
        else
        {
            a.keyValue = MoveTowards(a.keyValue, 0.0f, std::max(0.0f, a.settings.gravity) * dt);
        }
    }
}
} // namespace engine
