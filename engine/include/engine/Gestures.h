// Touch and mouse gesture events: components subscribe to began / held / ended notifications.
#pragma once
#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Systems.h"
#include <cstdint>
#include <functional>
#include <vector>

namespace engine
{
enum class GestureEvent : uint8_t
{
    TouchBegan,
    /// Every frame while a touch is down, its first frame included.
    TouchHeld,
    /// Ended or canceled (see `phase`).
    TouchEnded,
    MousePressed,
    /// Every frame while the primary button is down, its first frame included.
    MouseHeld,
    MouseReleased,
};

struct GestureInfo
{
    /// The touch's finger id; -1 for the mouse.
    int fingerId = -1;
    TouchPhase phase = TouchPhase::Began;
    /// Screen pixels, origin bottom-left.
    glm::vec2 position{0.0f};
    /// Movement since the previous frame (touches only).
    glm::vec2 deltaPosition{0.0f};
};

/// Identifies one subscription; 0 is never issued.
using GestureToken = uint64_t;

/// Reads the world's input at the frame's start and calls subscribers, touches first (in touch order),
/// then the mouse. Subscriptions made while dispatching are called from the next frame.
class GestureSystem final : public System
{
public:
    using Handler = std::function<void(const GestureInfo&)>;
    /// Before the UI's pointers.
    static constexpr SystemRanks kRanks{.frameStart = 20};

    explicit GestureSystem(World& world) : _world(world) {}

    /// Calls `handler` for `event` until unsubscribed or until `owner` is destroyed (from its Destroy
    /// call on). A null owner subscribes for the world's lifetime. A null handler gives token 0.
    GestureToken Subscribe(Component* owner, GestureEvent event, Handler handler);
    /// Returns false when the token is unknown or already gone. Safe inside a handler.
    bool Unsubscribe(GestureToken token);
    /// Live subscriptions (those of destroyed owners are not counted).
    std::size_t subscriptionCount() const;

    void FrameStart() override;

  private:
    struct Subscription
    {
        GestureToken token = 0;
        GestureEvent event{};
        Ref<Component> owner;
        bool owned = false;
        bool active = true;
        Handler handler;
    };
    void Dispatch(GestureEvent event, const GestureInfo& info);
    bool Alive(const Subscription& s) const
    {
        return s.active && (!s.owned || (s.owner && !s.owner->IsDestroying()));
    }

    World& _world;
    std::vector<Subscription> _subs;
    GestureToken _next = 1;
    int _dispatching = 0;
};
} // namespace engine
