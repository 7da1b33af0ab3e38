// Tweens: animate a transform or any value from its current state to an end over time, with easing,
// delay, loops and callbacks. Made and advanced by the world's TweenSystem after the frame's Update.
#pragma once
#include "engine/Color.h"
#include "engine/Object.h"
#include "engine/Systems.h"
#include "engine/tween/Ease.h"
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

namespace engine
{
class TypeRegistry;
class Transform;
class World;
class TweenSystem;

/// How a tween with several loops plays each new loop.
enum class LoopType
{
    Restart,     // from the start value again
    Yoyo,        // every second loop plays backwards
    Incremental, // each loop continues from the end of the last, by the same change
};
/// Registers the enum as "LoopType", so content can name it.
void RegisterLoopType(TypeRegistry& r);

namespace detail
{
struct TweenState;
}

/// Handle to one tween. Copies share the tween; a default or finished handle reads as dead and
/// ignores every call. Options apply before the tween starts (after its delay) unless noted.
class Tween
{
  public:
    Tween() = default;

    /// Easing of every loop (OutQuad by default); `overshoot` and `period` as for EaseValue. Any time.
    Tween& SetEase(Ease ease);
    Tween& SetEase(Ease ease, float overshoot, float period = 0.0f);
    /// Seconds to wait before starting; the start value is read when the delay ends.
    Tween& SetDelay(float seconds);
    /// Number of loops (1 = play once, -1 = forever) and how each loop plays. Any time.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    /// true: advances by real (unscaled) time, so it runs on while the game is paused.
    Tween& SetUpdate(bool unscaledTime);
    /// The end given at creation is a change added to the start value (Euler rotations then turn by
    /// that many degrees about the object's own axes, so 360 spins once).
    Tween& SetRelative(bool relative = true);
    /// The object the tween belongs to; Kill(target) finds it, and its destruction kills the tween
    /// without callbacks. Transform tweens target their transform already.
    Tween& SetTarget(Object* target);
    /// Called once when the delay is over, before the first value is applied.
    Tween& OnStart(std::function<void()> callback);
    /// Called every frame the tween applied a value.
    Tween& OnUpdate(std::function<void()> callback);
    /// Called once after the final value is applied (not on Kill without complete, nor for a dead target).
    Tween& OnComplete(std::function<void()> callback);

    /// Stops the tween. With `complete`, jumps to the end value of its last loop (the current loop when
    /// it loops forever) and calls OnComplete first.
    void Kill(bool complete = false);
    /// True until the tween completes or is killed.
    bool IsActive() const;
    /// True once the delay is over.
    bool IsStarted() const;
    /// Loops played to their end so far.
    int64_t CompletedLoops() const;
    explicit operator bool() const { return IsActive(); }

    /// A generic tween on the current world's TweenSystem (World::Current()); dead when there is none.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end,
                    float duration);
    static Tween To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 end,
                    float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                    float duration);

  private:
    friend class TweenSystem;
    explicit Tween(std::shared_ptr<detail::TweenState> state) : _state(std::move(state)) {}
    std::shared_ptr<detail::TweenState> _state;
};

/// Owns and advances the world's tweens once per frame, after Update and the timed sequences (after
/// the particles, before the animators). Tweens advance in creation order, so those that finish in the same
/// frame call OnComplete in creation order. A tween made during the phase (say from an OnComplete that chains
/// a new tween on the same target) first advances in the next frame and reads its start value then.
class TweenSystem final : public System
{
  public:
    explicit TweenSystem(World& world);
    ~TweenSystem() override;

    /// Tweens a float from `from` to `to`, handing every value to `onValue`. No target.
    Tween Value(float from, float to, float duration, std::function<void(float)> onValue);
    /// World position to `to`.
    Tween Move(Transform* transform, glm::vec3 to, float duration);
    Tween LocalMove(Transform* transform, glm::vec3 to, float duration);
    /// World rotation to Euler degrees or a quaternion, along the shortest arc (see SetRelative).
    Tween Rotate(Transform* transform, glm::vec3 eulerDegrees, float duration);
    Tween Rotate(Transform* transform, glm::quat to, float duration);
    Tween LocalRotate(Transform* transform, glm::vec3 eulerDegrees, float duration);
    Tween LocalRotate(Transform* transform, glm::quat to, float duration);
    /// Local scale to `to`.
    Tween Scale(Transform* transform, glm::vec3 to, float duration);
    /// Any value through a getter (read at the start) and a setter. No target unless SetTarget.
    Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    Tween To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 end,
             float duration);
    Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);

    /// Kills every tween of `target` (or, for a GameObject, of any of its components). Returns how many.
    int Kill(const Object* target, bool complete = false);
    int KillAll(bool complete = false);
    /// Tweens that have not completed nor been killed.
    std::size_t activeCount() const;

    static constexpr SystemRanks kRanks{.afterUpdate = 20};
    void AfterUpdate() override;
    /// Advances every tween by the given scaled and unscaled seconds (AfterUpdate passes the frame's).
    void Advance(float scaledSeconds, float unscaledSeconds);

  private:
    Tween Add(std::shared_ptr<detail::TweenState> state);
    Tween TransformTween(Transform* transform, int property, glm::vec4 end, float duration);
    Tween RotationTween(Transform* transform, int property, glm::quat end, bool euler, glm::vec3 degrees,
                        float duration);

    World& _world;
    std::vector<std::shared_ptr<detail::TweenState>> _tweens;
    int _walking = 0;
};

/// The world's tween system (made on first use): `Tweens(world).Move(t, {0, 1, 0}, 0.5f)`.
TweenSystem& Tweens(World& world);
} // namespace engine
