// Input of one frame: touches, the mouse, keys and axes. Front ends and replays write it before
// World::Step; game components read it.
#pragma once
#include <array>
#include <bitset>
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
enum class TouchPhase : uint8_t
{
    Began,
    Moved,
    Stationary,
    Ended,
    Canceled
};

struct Touch
{
    int fingerId = -1;
    TouchPhase phase = TouchPhase::Canceled;
    /// Screen pixels, origin bottom-left.
    glm::vec2 position{0.0f};
    /// Movement since the previous frame, screen pixels.
    glm::vec2 deltaPosition{0.0f};
};

// clang-format off
enum class KeyCode : uint16_t
{
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    Space, Return, Escape, Backspace, Tab, Delete,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Count
};
// clang-format on

/// A named axis driven by two key pairs. Defaults follow the usual engine feel.
struct AxisSettings
{
    std::string name;
    KeyCode negative = KeyCode::None;
    KeyCode positive = KeyCode::None;
    KeyCode altNegative = KeyCode::None;
    KeyCode altPositive = KeyCode::None;
    /// Units per second the value moves towards a pressed direction.
    float sensitivity = 3.0f;
    /// Units per second the value falls back to 0 when no key is held.
    float gravity = 3.0f;
    /// Magnitudes below this read as 0.
    float deadZone = 0.001f;
    /// Pressing the opposite direction jumps to 0 first.
    bool snap = true;
};

class InputState
{
public:
    InputState();

    /// Screen size in pixels; defaults to the portrait reference screen.
    float screenWidth = 1080.0f;
    float screenHeight = 1920.0f;
    /// Pointer position in screen pixels, origin bottom-left.
    glm::vec2 mousePosition{0.0f};

    // Reading.
    int touchCount() const { return static_cast<int>(_touches.size()); }
    /// The i-th touch of this frame; an out-of-range index gives a Canceled touch with fingerId -1.
    const Touch& GetTouch(int index) const;
    /// The touch with this finger id, or null.
    const Touch* FindTouch(int fingerId) const;
    /// Buttons 0 (primary), 1 (secondary), 2 (middle); others read false.
    bool GetMouseButton(int button) const;
    /// True only in the frame the button went down (or up).
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    bool GetKey(KeyCode key) const;
    /// True only in the frame the key went down (or up).
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    bool anyKey() const { return _keys.any(); }
    /// Smoothed value in -1..1 ("Horizontal", "Vertical"); 0 for an unknown axis.
    float GetAxis(std::string_view name) const;
    /// Unsmoothed value: -1, 0 or 1 from keys, or the value set by the front end.
    float GetAxisRaw(std::string_view name) const;

    // Axis set-up.
    /// Adds an axis or replaces the one of the same name (keeps its current value).
    void DefineAxis(AxisSettings settings);
    const AxisSettings* FindAxis(std::string_view name) const;

    // Feeding, by the front end or a replay, before World::Step.
    /// Starts a frame: Began touches turn Stationary, Ended/Canceled ones are dropped, deltas and
    /// the down/up flags of keys and buttons clear.
    void BeginFrame();
    /// Returns false (and changes nothing) for non-finite positions or unknown fingers.
    bool TouchDown(int fingerId, glm::vec2 position);
    bool TouchMove(int fingerId, glm::vec2 position);
    /// A touch that began in this same frame keeps Began now and reads Ended next frame.
    bool TouchUp(int fingerId, glm::vec2 position);
    /// Ends a touch without a release (the app lost focus).
    bool TouchCancel(int fingerId);
    void MouseButton(int button, bool down);
    void MouseMove(glm::vec2 position);
    void Key(KeyCode key, bool down);
    /// Sets an axis directly (gamepad, on-screen stick), clamped to -1..1; it holds until set
    /// again. When keys also drive the axis, the larger magnitude wins. Unknown names add an axis.
    void SetAxis(std::string_view name, float value);
    /// Releases every key, button and touch (focus lost).
    void ReleaseAll();

    /// Moves the smoothed axes by one frame of real time; the world calls it at the start of Step.
    void Advance(float unscaledSeconds);

private:
    struct AxisState
    {
        AxisSettings settings;
        float keyValue = 0.0f; // smoothed key value
        float direct = 0.0f;   // value set by SetAxis
    };
    struct TouchRecord
    {
        Touch touch;
        bool endPending = false; // released in the frame it began
    };
    static constexpr int kButtons = 3;
    static constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);

    const AxisState* Axis(std::string_view name) const;
    float KeyRaw(const AxisSettings& a) const;
    TouchRecord* Find(int fingerId);

    std::vector<TouchRecord> _touches;
    std::bitset<kKeys> _keys, _keysDown, _keysUp;
    std::array<bool, kButtons> _buttons{}, _buttonsDown{}, _buttonsUp{};
    std::vector<AxisState> _axes;
};
} // namespace engine
