// The one pointer of the touch controllers: the primary mouse button, else the first touch, as a phone
// reports a finger.
#pragma once
#include <glm/glm.hpp>

namespace engine
{
class InputState;
}

namespace game
{
enum class PointerPress
{
    None,
    /// Went down this frame.
    Down,
    Held,
    /// Went up (or was canceled) this frame.
    Up,
};

/// This frame's press and the pointer's screen position (pixels, origin bottom-left) in `at`.
PointerPress ReadPrimaryPointer(const engine::InputState& in, glm::vec2& at);
} // namespace game
