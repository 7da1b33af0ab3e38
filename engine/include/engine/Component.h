// Behaviour components: attached to a GameObject, called by the world at fixed moments of the frame.
#pragma once
#include "engine/Coroutine.h"
#include "engine/Object.h"
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <type_traits>

namespace engine
{
class GameObject;
class Transform;
class World;
class Collider;
class CoroutineScheduler;
struct TypeInfo;

/// The per-frame hooks the world calls from lists of its own (World::Step says when). A component
/// sits only on the lists of the hooks its type declares.
enum class FrameHook : uint8_t
{
    Update,
    FixedUpdate,
    LateUpdate,
};
inline constexpr FrameHook kFrameHooks[] = {FrameHook::Update, FrameHook::FixedUpdate, FrameHook::LateUpdate};
inline constexpr std::size_t kFrameHookCount = std::size(kFrameHooks);
/// Position of a hook in per-hook arrays.
constexpr std::size_t HookIndex(FrameHook hook)
{
    return static_cast<std::size_t>(hook);
}

/// A set of frame hooks.
class FrameHookSet
{
  public:
    constexpr FrameHookSet() = default;
    constexpr FrameHookSet(std::initializer_list<FrameHook> hooks)
    {
        for (FrameHook h : hooks)
            Add(h);
    }
    constexpr void Add(FrameHook hook) { _bits = static_cast<uint8_t>(_bits | Bit(hook)); }
    constexpr bool Has(FrameHook hook) const { return (_bits & Bit(hook)) != 0; }
    friend constexpr bool operator==(FrameHookSet, FrameHookSet) = default;

  private:
    static constexpr uint8_t Bit(FrameHook hook) { return static_cast<uint8_t>(1u << HookIndex(hook)); }
    uint8_t _bits = 0;
};

/// Lifecycle: Awake (first activation) -> OnEnable -> Start (before its first frame update) ->
/// FixedUpdate / Update / LateUpdate each frame -> OnDisable -> OnDestroy.
class Component : public Object
{
public:
    ~Component() override;

    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;
    World& world() const;
    /// The object's name.
    const std::string& name() const;

    /// The component's own switch; hooks run only while enabled and the object is active.
    bool enabled() const { return _enabled; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    /// Starts a timed sequence owned by this component. It runs at once up to its first wait and
    /// stops when the object is deactivated or destroyed, or by StopCoroutine.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine coroutine);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnCollisionEnter(Collider& other) {}

    /// The registered type of this component (set when made by the world or from content).
    const TypeInfo* typeInfo() const { return _typeInfo; }

private:
    friend class World;
    friend class GameObject;
    friend class CoroutineScheduler;
    GameObject* _gameObject = nullptr;
    const TypeInfo* _typeInfo = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false; // OnEnable ran and OnDisable has not
    bool _startQueued = false;
    FrameHookSet _hooks;
    std::array<int32_t, kFrameHookCount> _hookSlot{-1, -1, -1}; // place in the world's list of each hook
    int32_t _routineCount = 0;
};

/// Detects at compile time which frame hooks T (or a base below Component) declares.
template <class T> constexpr FrameHookSet FrameHooksOf()
{
    FrameHookSet hooks;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) hooks.Add(FrameHook::Update);
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
        hooks.Add(FrameHook::FixedUpdate);
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
        hooks.Add(FrameHook::LateUpdate);
    return hooks;
}
} // namespace engine
