// The primary button and the first touch as one pointer.
#include "game/player/PrimaryPointer.h"
#include "engine/Input.h"

namespace game
{
PointerPress ReadPrimaryPointer(const engine::InputState& in, glm::vec2& at)
{
    at = in.mousePosition;
    // Down and Up are asked before Held, so the frame of a press or release reports the change
    // rather than a plain hold.
    if (in.GetMouseButtonDown(0)) return PointerPress::Down;
    if (in.GetMouseButtonUp(0)) return PointerPress::Up;
    if (in.GetMouseButton(0)) return PointerPress::Held;
    // With no touch either, the caller still gets the mouse position in the out parameter.
    if (in.touchCount() == 0) return PointerPress::None;
    const engine::Touch& t = in.GetTouch(0);
    at = t.position;
    switch (t.phase)
    {
    case engine::TouchPhase::Began:
        return PointerPress::Down;
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Canceled:
        return PointerPress::Up;
    default:
        return PointerPress::Held;
    }
}
} // namespace game
