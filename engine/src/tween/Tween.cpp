// Tween state, the per-frame advance (delay, loops, easing, callbacks) and the tween factories.
#include "engine/tween/Tween.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include <cmath>

namespace engine
{
namespace detail
{
// Advances values over time. A factory fills in a TweenState and Add shares it between the
// system's list and the handle it returns, whose setters then adjust that same state while it is
// alive. Once a frame AfterUpdate hands both clocks to Advance, which runs Step on the listed
// states: delay, Begin to read the start value, loop counting, Apply, callbacks, Finish. Death is
// only the alive flag, cleared by finishing, a kill or a lost target; the dead entries leave the
// list at the end of the outermost Advance.
enum class Property : uint8_t
{
    Custom,
    Position,
    LocalPosition,
    Rotation,
    LocalRotation,
    Scale,
};

// Chosen by the factory; Begin alone changes it, from Quat to EulerDelta, once it knows the tween
// is relative and was given as Euler angles.
enum class Kind : uint8_t
{
    Vector,     // from/to as vec4 (floats, vectors, colours)
    Quat,       // shortest-arc slerp between two rotations
    EulerDelta, // start rotation turned by a growing Euler delta (relative Euler rotations)
};

// Which ends matter depends on kind: from/to for Vector, qFrom/qTo for Quat, qFrom with eulerEnd
// for EulerDelta. They hold nothing useful until Begin has run.
struct TweenState
{
    // Custom goes through get and set; the other values read and write the transform directly.
    Property property = Property::Custom;
    Kind kind = Kind::Vector;
    // Tells a tween that never had a target, which runs freely, from one whose target is gone,
    // which must die.
    bool hasTarget = false;
    bool unscaled = false;
    bool relative = false;
    // Set once by Begin. From then on SetDelay and SetRelative are ignored, because the ends are
    // already worked out.
    bool started = false;
    bool alive = true;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float overshoot = kDefaultOvershoot;
    float period = 0.0f;
    float duration = 0.0f;
    float delayLeft = 0.0f;
    float elapsed = 0.0f; // seconds into the current loop
    // -1 repeats without end; SetLoops keeps other counts at 1 or more.
    int loops = 1;
    // Zero-based. Its parity gives the Yoyo direction, and it rests on the last loop after a
    // finish.
    int64_t loopIndex = 0;
    Ref<Object> target;
    Transform* transform = nullptr; // valid while the target (that transform) lives
    glm::vec4 end{0.0f};            // as given at creation
    glm::vec4 from{0.0f}, to{0.0f};
    glm::quat qEnd{1, 0, 0, 0}, qFrom{1, 0, 0, 0}, qTo{1, 0, 0, 0};
    // Kept as angles because a quaternion cannot tell a 720 degree turn from no turn.
    glm::vec3 eulerEnd{0.0f};
    bool eulerGiven = false;
    // Both may be empty: a missing getter reads as zero and a missing setter drops the value.
    std::function<glm::vec4()> get;
    std::function<void(const glm::vec4&)> set;
    std::function<void()> onStart, onUpdate, onComplete;
};
} // namespace detail

namespace
{
using detail::Kind;
using detail::Property;
using detail::TweenState;

glm::vec3 V3(const glm::vec4& v)
{
    return glm::vec3(v);
}

// q raised to a whole power, through its angle and axis (exact for any count).
glm::quat QuatPow(glm::quat q, double n)
{
    const float angle = glm::angle(q);
    // A rotation this close to none has no dependable axis.
    if (angle < 1e-7f) return glm::quat(1, 0, 0, 0);
    // Quaternions use the half angle, so they repeat every 4 pi. Wrapping in double before the
    // cast keeps large counts precise: a quarter turn taken 9 times is 4.5 pi and wraps to 0.5 pi.
    return glm::angleAxis(static_cast<float>(std::fmod(angle * n, 4.0 * glm::pi<double>())), glm::axis(q));
}

// A target that is being destroyed already counts as gone, so nothing is written to it on its way
// out.
bool TargetAlive(const TweenState& s)
{
    if (!s.hasTarget) return true;
    const Object* o = s.target.Get();
    return o && !o->IsDestroying();
}

glm::vec4 ReadVector(TweenState& s)
{
    switch (s.property)
    {
    case Property::Position:
        return glm::vec4(s.transform->position(), 0.0f);
    case Property::LocalPosition:
        return glm::vec4(s.transform->localPosition(), 0.0f);
    case Property::Scale:
        return glm::vec4(s.transform->localScale(), 0.0f);
    default:
        return s.get ? s.get() : glm::vec4(0.0f);
    }
}

// Called only for rotation kinds, so whatever is not Rotation is LocalRotation.
glm::quat ReadRotation(TweenState& s)
{
    return s.property == Property::Rotation ? s.transform->rotation() : s.transform->localRotation();
}

// Reads the start value when the delay is over; relative ends become start + change.
void Begin(TweenState& s)
{
    // Set before the getter and onStart run, so a handle used inside them already sees a started
    // tween.
    s.started = true;
    if (s.kind == Kind::Vector)
    {
        s.from = ReadVector(s);
        // With a start of 2 and an end of 3, a relative tween runs from 2 to 5 and an absolute one
        // from 2 to 3.
        s.to = s.relative ? s.from + s.end : s.end;
    }
    else
    {
        s.qFrom = ReadRotation(s);
        // The angles are kept for Apply to scale; as a quaternion, a relative turn of 360 degrees
        // would collapse to no movement.
        if (s.relative && s.eulerGiven)
            s.kind = Kind::EulerDelta;
        else
            s.qTo = s.relative ? s.qFrom * s.qEnd : s.qEnd;
    }
    if (s.onStart) s.onStart();
}

// Moves the loop's start and end on by `n` loops of change (Incremental loops).
void Shift(TweenState& s, double n)
{
    // Restart and Yoyo replay the same ends, so only Incremental moves them.
    if (n <= 0.0 || s.loopType != LoopType::Incremental) return;
    const float f = static_cast<float>(n);
    switch (s.kind)
    {
    case Kind::Vector:
    {
        // Taken before either end moves. A loop from 0 to 10 shifted by 2 becomes 20 to 30.
        const glm::vec4 change = s.to - s.from;
        s.from += change * f;
        s.to += change * f;
        break;
    }
    case Kind::Quat:
    {
        // The turn of one loop in the start's own frame; it must be read before qFrom changes.
        const glm::quat delta = glm::inverse(s.qFrom) * s.qTo;
        s.qFrom = glm::normalize(s.qFrom * QuatPow(delta, n));
        // Built from the new start with a single delta, so the loop keeps its original size.
        s.qTo = glm::normalize(s.qFrom * delta);
        break;
    }
    case Kind::EulerDelta:
        // Only the start moves, since Apply adds the growing Euler turn on top of it.
        s.qFrom = glm::normalize(s.qFrom * QuatPow(QuatFromEuler(s.eulerEnd), n));
        break;
    }
}

// Shows progress u (0..1 of the current loop); Yoyo plays odd loops backwards.
void Apply(TweenState& s, float u)
{
    // The flip comes before easing, so the way back retraces the same curve: u 0.25 becomes 0.75.
    // A two-loop Yoyo therefore finishes at its start value.
    if (s.loopType == LoopType::Yoyo && s.loopIndex % 2 == 1) u = 1.0f - u;
    const float e = EaseValue(s.ease, u, s.overshoot, s.period);
    if (s.kind == Kind::Vector)
    {
        // The eased value is not clamped here, so a curve that returns more than 1 carries past
        // the end.
        const glm::vec4 v = s.from + (s.to - s.from) * e;
        switch (s.property)
        {
        case Property::Position:
            s.transform->SetPosition(V3(v));
            break;
        case Property::LocalPosition:
            s.transform->SetLocalPosition(V3(v));
            break;
        case Property::Scale:
            s.transform->SetLocalScale(V3(v));
            break;
        default:
            if (s.set) s.set(v);
            break;
        }
        return;
    }
    // Slerp takes the short way round. The Euler form scales the angles first, so it can pass
    // through full turns: 720 degrees at e = 0.5 is a turn of 360.
    const glm::quat q = s.kind == Kind::Quat ? glm::normalize(glm::slerp(s.qFrom, s.qTo, e))
                                             : glm::normalize(s.qFrom * QuatFromEuler(s.eulerEnd * e));
    if (s.property == Property::Rotation)
        s.transform->SetRotation(q);
    else
        s.transform->SetLocalRotation(q);
}

// Clearing alive first makes the handle read as inactive inside onComplete, and a Kill from there
// does nothing.
void Finish(TweenState& s)
{
    s.alive = false;
    if (s.onComplete)
    {
        auto callback = std::move(s.onComplete); // runs once, and may drop the last handle
        callback();
    }
}

// Moves one tween by one frame. Callbacks may kill it or destroy its target, which is why both are
// tested again after Begin and after onUpdate.
void Step(TweenState& s, float scaled, float unscaled)
{
    if (!s.alive) return;
    if (!TargetAlive(s))
    {
        s.alive = false;
        return;
    }
    float dt = s.unscaled ? unscaled : scaled;
    // The negated test also stops NaN, which would otherwise spread into elapsed.
    if (!(dt > 0.0f)) return; // a paused clock holds the tween where it is
    if (s.delayLeft > 0.0f)
    {
        s.delayLeft -= dt;
        if (s.delayLeft > 0.0f) return;
        // With 0.02 left and a frame of 0.05, delayLeft becomes -0.03 and the tween starts with
        // 0.03 already played.
        dt = -s.delayLeft; // the rest of the frame counts toward the tween
        s.delayLeft = 0.0f;
    }
    if (!s.started)
    {
        Begin(s);
        if (!s.alive || !TargetAlive(s)) return;
    }
    s.elapsed += dt;
    bool finished = false;
    // A zero length finishes on its first step whatever its loop count, and so never reaches the
    // divisions by duration.
    if (s.duration <= 0.0f)
        finished = true;
    else if (s.elapsed >= s.duration)
    {
        // One long frame may cross several loops: a duration of 1 with 3.25 elapsed gives 3 passed
        // and leaves 0.25.
        const double passed = std::floor(static_cast<double>(s.elapsed) / s.duration);
        // Negative loops never finish here. With 3 loops, index 1 and 2 passed, the sum reaches 3
        // and the tween ends.
        if (s.loops >= 0 && static_cast<double>(s.loopIndex) + passed >= s.loops)
        {
            const int64_t last = std::max<int64_t>(0, s.loops - 1);
            // Shifts only as far as the final loop, not past it. Three Incremental loops from 0 to
            // 10 move on by 2 to 20 to 30, and progress 1 then shows 30.
            Shift(s, static_cast<double>(last - s.loopIndex));
            s.loopIndex = last;
            s.elapsed = s.duration;
            finished = true;
        }
        else
        {
            Shift(s, passed);
            s.loopIndex += static_cast<int64_t>(passed);
            s.elapsed = static_cast<float>(s.elapsed - passed * s.duration);
        }
    }
    Apply(s, finished ? 1.0f : s.elapsed / s.duration);
    if (s.onUpdate)
    {
        s.onUpdate();
        if (!s.alive || !TargetAlive(s)) return;
    }
    if (finished) Finish(s);
}

// Jumps to the final value, ignoring any delay left. An unstarted tween is begun first, so its
// start value is read and onStart fires; onUpdate is not called.
void CompleteNow(TweenState& s)
{
    if (!s.alive) return;
    if (!TargetAlive(s))
    {
        s.alive = false;
        return;
    }
    if (!s.started)
    {
        Begin(s);
        if (!s.alive || !TargetAlive(s)) return;
    }
    // An endless tween has no last loop, so it completes at the end of the one it is in.
    if (s.loops >= 0)
    {
        const int64_t last = std::max<int64_t>(0, s.loops - 1);
        Shift(s, static_cast<double>(last - s.loopIndex));
        s.loopIndex = last;
    }
    s.elapsed = s.duration;
    Apply(s, 1.0f);
    Finish(s);
}

// Targets match when equal, or when a GameObject is given and the target is one of its components.
bool Matches(const TweenState& s, const Object* target)
{
    const Object* o = s.target.Get();
    // A target that no longer resolves matches nothing, so Kill does not count its tweens.
    if (!s.hasTarget || !o) return false;
    if (o == target) return true;
    auto* go = dynamic_cast<const GameObject*>(target);
    auto* c = go ? dynamic_cast<const Component*>(o) : nullptr;
    return c && c->gameObject() == go;
}
} // namespace

// ---- Tween handle ----

Tween& Tween::SetEase(Ease ease)
{
    // Resets overshoot and period too, dropping values from an earlier three-argument call.
    return SetEase(ease, kDefaultOvershoot, 0.0f);
}

// Like the other setters, does nothing on an empty or dead handle and still returns it, so a chain
// of calls can go on.
Tween& Tween::SetEase(Ease ease, float overshoot, float period)
{
    if (IsActive())
    {
        _state->ease = ease;
        _state->overshoot = overshoot;
        _state->period = period;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds)
{
    // With 0 as the first argument, std::max turns NaN into 0 as well as negative delays.
    if (IsActive() && !_state->started) _state->delayLeft = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type)
{
    if (IsActive())
    {
        // Any negative count means endless, and 0 is raised to 1.
        _state->loops = count < 0 ? -1 : std::max(1, count);
        _state->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime)
{
    if (IsActive()) _state->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetRelative(bool relative)
{
    if (IsActive() && !_state->started) _state->relative = relative;
    return *this;
}

Tween& Tween::SetTarget(Object* target)
{
    // Transform tweens keep their transform: it is what they write to.
    if (IsActive() && _state->property == Property::Custom)
    {
        // Passing null unties the tween, which then runs without watching any object.
        _state->target = target;
        _state->hasTarget = target != nullptr;
    }
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback)
{
    if (IsActive()) _state->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback)
{
    if (IsActive()) _state->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback)
{
    if (IsActive()) _state->onComplete = std::move(callback);
    return *this;
}

// Without `complete` the value stays where it is and onComplete does not run.
void Tween::Kill(bool complete)
{
    if (!IsActive()) return;
    auto keep = _state; // callbacks may reassign this handle
    if (complete) CompleteNow(*keep);
    keep->alive = false;
}

bool Tween::IsActive() const
{
    return _state && _state->alive;
}
bool Tween::IsStarted() const
{
    return _state && _state->started;
}
int64_t Tween::CompletedLoops() const
{
    if (!_state) return 0;
    // After a finish the index rests on the last loop, 2 of 3 for instance, so one is added; a
    // tween that died before starting reports 0.
    return _state->alive || !_state->started ? _state->loopIndex : _state->loopIndex + 1;
}

// With no current world the handle comes back empty, and its setters do nothing.
Tween Tween::To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration)
{
    World* w = World::Current();
    return w ? Tweens(*w).To(std::move(getter), std::move(setter), end, duration) : Tween();
}

Tween Tween::To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 end,
                float duration)
{
    World* w = World::Current();
    return w ? Tweens(*w).To(std::move(getter), std::move(setter), end, duration) : Tween();
}

Tween Tween::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration)
{
    World* w = World::Current();
    return w ? Tweens(*w).To(std::move(getter), std::move(setter), end, duration) : Tween();
}

// ---- TweenSystem ----

TweenSystem::TweenSystem(World& world) : _world(world) {}

TweenSystem::~TweenSystem()
{
    // Handles may outlive the world; they read as dead from here on.
    for (auto& s : _tweens)
        s->alive = false;
}

TweenSystem& Tweens(World& world)
{
    return world.GetSystem<TweenSystem>();
}

Tween TweenSystem::Add(std::shared_ptr<TweenState> state)
{
    // Negative, NaN and infinite durations become 0, which finishes on the first step after the
    // delay.
    state->duration = std::isfinite(state->duration) ? std::max(0.0f, state->duration) : 0.0f;
    _tweens.push_back(state);
    return Tween(std::move(state));
}

Tween TweenSystem::Value(float from, float to, float duration, std::function<void(float)> onValue)
{
    auto s = std::make_shared<TweenState>();
    // The fixed start is wrapped as a getter, so Begin reads it like any other; SetRelative then
    // treats `to` as a change from it.
    s->get = [from] { return glm::vec4(from, 0, 0, 0); };
    if (onValue) s->set = [f = std::move(onValue)](const glm::vec4& v) { f(v.x); };
    s->end = glm::vec4(to, 0, 0, 0);
    s->duration = duration;
    return Add(std::move(s));
}

// The transform is also the target, so the tween dies with it and the raw pointer is not used
// after that. A null transform gives an empty handle.
Tween TweenSystem::TransformTween(Transform* transform, int property, glm::vec4 end, float duration)
{
    if (!transform) return {};
    auto s = std::make_shared<TweenState>();
    s->property = static_cast<Property>(property);
    s->transform = transform;
    s->target = transform;
    s->hasTarget = true;
    s->end = end;
    s->duration = duration;
    return Add(std::move(s));
}

// Builds a transform tween and then turns it into a rotation; the state is missing only when the
// transform was null.
Tween TweenSystem::RotationTween(Transform* transform, int property, glm::quat end, bool euler,
                                 glm::vec3 degrees, float duration)
{
    Tween t = TransformTween(transform, property, glm::vec4(0.0f), duration);
    if (t._state)
    {
        t._state->kind = Kind::Quat;
        t._state->qEnd = glm::normalize(end);
        t._state->eulerGiven = euler;
        t._state->eulerEnd = degrees;
    }
    return t;
}

Tween TweenSystem::Move(Transform* transform, glm::vec3 to, float duration)
{
    return TransformTween(transform, static_cast<int>(Property::Position), glm::vec4(to, 0.0f), duration);
}

Tween TweenSystem::LocalMove(Transform* transform, glm::vec3 to, float duration)
{
    return TransformTween(transform, static_cast<int>(Property::LocalPosition), glm::vec4(to, 0.0f),
                          duration);
}

Tween TweenSystem::Scale(Transform* transform, glm::vec3 to, float duration)
{
    return TransformTween(transform, static_cast<int>(Property::Scale), glm::vec4(to, 0.0f), duration);
}

// Passes both forms: the quaternion serves absolute turns, the angles relative ones. An absolute
// turn takes the short way, so from 0 to 350 degrees it goes back by 10.
Tween TweenSystem::Rotate(Transform* transform, glm::vec3 eulerDegrees, float duration)
{
    return RotationTween(transform, static_cast<int>(Property::Rotation), QuatFromEuler(eulerDegrees), true,
                         eulerDegrees, duration);
}

Tween TweenSystem::Rotate(Transform* transform, glm::quat to, float duration)
{
    return RotationTween(transform, static_cast<int>(Property::Rotation), to, false, glm::vec3(0.0f),
                         duration);
}

Tween TweenSystem::LocalRotate(Transform* transform, glm::vec3 eulerDegrees, float duration)
{
    return RotationTween(transform, static_cast<int>(Property::LocalRotation), QuatFromEuler(eulerDegrees),
                         true, eulerDegrees, duration);
}

Tween TweenSystem::LocalRotate(Transform* transform, glm::quat to, float duration)
{
    return RotationTween(transform, static_cast<int>(Property::LocalRotation), to, false, glm::vec3(0.0f),
                         duration);
}

// Packs the float into x of a vec4 so that all value types share one state; empty functions are
// left unset rather than wrapped.
Tween TweenSystem::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                      float duration)
{
    auto s = std::make_shared<TweenState>();
    if (getter) s->get = [g = std::move(getter)] { return glm::vec4(g(), 0, 0, 0); };
    if (setter) s->set = [f = std::move(setter)](const glm::vec4& v) { f(v.x); };
    s->end = glm::vec4(end, 0, 0, 0);
    s->duration = duration;
    return Add(std::move(s));
}

Tween TweenSystem::To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 end,
                      float duration)
{
    auto s = std::make_shared<TweenState>();
    if (getter) s->get = [g = std::move(getter)] { return glm::vec4(g(), 0.0f); };
    if (setter) s->set = [f = std::move(setter)](const glm::vec4& v) { f(glm::vec3(v)); };
    s->end = glm::vec4(end, 0.0f);
    s->duration = duration;
    return Add(std::move(s));
}

Tween TweenSystem::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                      float duration)
{
    auto s = std::make_shared<TweenState>();
    if (getter)
        s->get = [g = std::move(getter)]
        {
            const Color c = g();
            return glm::vec4(c.r, c.g, c.b, c.a);
        };
    if (setter) s->set = [f = std::move(setter)](const glm::vec4& v) { f(Color{v.r, v.g, v.b, v.a}); };
    s->end = glm::vec4(end.r, end.g, end.b, end.a);
    s->duration = duration;
    return Add(std::move(s));
}

int TweenSystem::Kill(const Object* target, bool complete)
{
    if (!target) return 0;
    int killed = 0;
    const std::size_t count = _tweens.size();
    // Tweens added by a completion callback lie past `count` and are spared; the second bound
    // covers a list that shrank meanwhile.
    for (std::size_t i = 0; i < count && i < _tweens.size(); ++i)
    {
        // A copy of the pointer, so the state survives changes to the list made by callbacks.
        std::shared_ptr<TweenState> s = _tweens[i];
        if (!s->alive || !Matches(*s, target)) continue;
        ++killed;
        if (complete) CompleteNow(*s);
        s->alive = false;
    }
    return killed;
}

int TweenSystem::KillAll(bool complete)
{
    int killed = 0;
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count && i < _tweens.size(); ++i)
    {
        std::shared_ptr<TweenState> s = _tweens[i];
        if (!s->alive) continue;
        ++killed;
        if (complete) CompleteNow(*s);
        s->alive = false;
    }
    return killed;
}

// Counts flags, not entries, because dead tweens stay listed until the next sweep.
std::size_t TweenSystem::activeCount() const
{
    std::size_t n = 0;
    for (const auto& s : _tweens)
        n += s->alive ? 1 : 0;
    return n;
}

void TweenSystem::AfterUpdate()
{
    Advance(_world.time.deltaTime, _world.time.unscaledDeltaTime);
}

void TweenSystem::Advance(float scaledSeconds, float unscaledSeconds)
{
    // Tweens added by callbacks sit past `count` and wait for the next frame.
    ++_walking;
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        TweenState& s = *_tweens[i]; // the shared_ptr in the vector keeps it alive through callbacks
        Step(s, scaledSeconds, unscaledSeconds);
    }
    // A callback may call Advance again. Only the outermost call erases, since an outer loop still
    // indexes the list up to its own count.
    if (--_walking > 0) return;
    std::erase_if(_tweens, [](const std::shared_ptr<TweenState>& s) { return !s->alive; });
}

void RegisterLoopType(TypeRegistry& r)
{
    r.Enum<LoopType>("LoopType", {{"Restart", 0}, {"Yoyo", 1}, {"Incremental", 2}});
}
} // namespace engine
