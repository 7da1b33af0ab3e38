// Gesture dispatch: turns the frame's touches and primary mouse button into subscriber calls.
#include "engine/Gestures.h"
#include "engine/World.h"

#include <algorithm>

namespace engine
{
GestureToken GestureSystem::Subscribe(Component* owner, GestureEvent event, Handler handler)
{
    if (!handler) return 0;
    Subscription s;
    s.token = _next++;
    s.event = event;
    s.owner = owner;
    s.owned = owner != nullptr;
    s.handler = std::move(handler);
    _subs.push_back(std::move(s));
    return _subs.back().token;
}

bool GestureSystem::Unsubscribe(GestureToken token)
{
    for (auto& s : _subs)
        if (s.token == token && Alive(s))
        {
            s.active = false;
            // Outside a dispatch the slot can go at once; inside, the walk closes up afterwards.
            if (_dispatching == 0) std::erase_if(_subs, [](const Subscription& x) { return !x.active; });
            return true;
        }
    return false;
}

std::size_t GestureSystem::subscriptionCount() const
{
    return static_cast<std::size_t>(
        std::count_if(_subs.begin(), _subs.end(), [this](const Subscription& s) { return Alive(s); }));
}

void GestureSystem::Dispatch(GestureEvent event, const GestureInfo& info)
{
    ++_dispatching;
    const std::size_t count = _subs.size(); // later subscriptions wait for the next frame
    for (std::size_t i = 0; i < count; ++i)
    {
        if (_subs[i].event != event || !Alive(_subs[i])) continue;
        const Handler handler = _subs[i].handler; // the handler may subscribe and grow the list
        handler(info);
    }
    --_dispatching;
}

void GestureSystem::FrameStart()
{
    const InputState& in = _world.input;
    // Copy the touches: a handler may feed input (replays in tests) while we walk.
    std::vector<Touch> touches;
    touches.reserve(static_cast<std::size_t>(in.touchCount()));
    for (int i = 0; i < in.touchCount(); ++i) touches.push_back(in.GetTouch(i));
    for (const Touch& t : touches)
    {
        const GestureInfo info{t.fingerId, t.phase, t.position, t.deltaPosition};
        if (t.phase == TouchPhase::Began) Dispatch(GestureEvent::TouchBegan, info);
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled)
            Dispatch(GestureEvent::TouchEnded, info);
        else
            Dispatch(GestureEvent::TouchHeld, info);
    }
    GestureInfo mouse{-1, TouchPhase::Stationary, in.mousePosition, glm::vec2(0.0f)};
    if (in.GetMouseButtonDown(0))
    {
        mouse.phase = TouchPhase::Began;
        Dispatch(GestureEvent::MousePressed, mouse);
    }
    if (in.GetMouseButton(0)) Dispatch(GestureEvent::MouseHeld, mouse);
    if (in.GetMouseButtonUp(0))
    {
        mouse.phase = TouchPhase::Ended;
        Dispatch(GestureEvent::MouseReleased, mouse);
    }
    std::erase_if(_subs, [this](const Subscription& s) { return !Alive(s); });
}
} // namespace engine
