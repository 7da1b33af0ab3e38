// The first finger down steers until it lifts; the axes fall back to 0 then.
#include "game/mechanics/TouchAxes.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include <algorithm>

namespace game
{
void TouchAxes::Update()
{
    engine::InputState& in = world().input;
    const engine::Touch* touch = _fingerId >= 0 ? in.FindTouch(_fingerId) : nullptr;
    if (!touch && in.touchCount() > 0 && in.GetTouch(0).phase == engine::TouchPhase::Began)
    {
        touch = &in.GetTouch(0);
        _fingerId = touch->fingerId;
        _anchor = touch->position;
    }
    if (_fingerId < 0) return; // no finger of ours: keys and other feeders keep the axes
    if (!touch || touch->phase == engine::TouchPhase::Ended || touch->phase == engine::TouchPhase::Canceled)
    {
        _fingerId = -1;
        Write(glm::vec2(0.0f));
        return;
    }
    const float full = std::max(1.0f, radius * in.screenWidth);
    Write(glm::clamp((touch->position - _anchor) / full, glm::vec2(-1.0f), glm::vec2(1.0f)));
}

void TouchAxes::OnDisable()
{
    if (_fingerId >= 0) Write(glm::vec2(0.0f));
    _fingerId = -1;
}

void TouchAxes::Write(glm::vec2 value)
{
    world().input.SetAxis("Horizontal", value.x);
    world().input.SetAxis("Vertical", value.y);
}

void TouchAxes::Register(engine::TypeRegistry& r)
{
    r.Component<TouchAxes>("TouchAxes").Field("radius", &TouchAxes::radius);
}
} // namespace game
