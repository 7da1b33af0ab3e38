// Behaviour components: attached to a GameObject, called by the world at fixed moments of the frame.
#pragma once
#include "engine/Coroutine.h"
#include "engine/Object.h"
#include <cstdint>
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

/// Which per-frame hooks a component type overrides; only those are put on the world's lists.
enum FrameHook : uint8_t
{
    HookUpdate = 1,
    HookFixedUpdate = 2,
    HookLateUpdate = 4,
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
    uint8_t _hooks = 0;
    int32_t _hookSlot[3] = {-1, -1, -1};
    int32_t _routineCount = 0;
};

/// Detects at compile time which frame hooks T (or a base below Component) declares.
template <class T> constexpr uint8_t FrameHooksOf()
{
    uint8_t hooks = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) hooks |= HookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) hooks |= HookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) hooks |= HookLateUpdate;
    return hooks;
}
} // namespace engine
