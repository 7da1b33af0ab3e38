// Scene objects: a name, tag and layer, an active switch, a Transform and a list of components.
#pragma once
#include "engine/Component.h"
#include "engine/Transform.h"
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class Scene;

class GameObject final : public Object
{
public:
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    ~GameObject() override;

    Transform* transform() const { return _transform; }
    World& world() const { return *_world; }
    /// The scene that holds this object's root.
    Scene* scene() const;

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    /// Activation reaches the whole subtree: Awake on first activation, OnEnable/OnDisable, and
    /// deactivation stops the timed sequences of every component below.
    void SetActive(bool value);
    bool CompareTag(std::string_view t) const { return tag == t; }

    /// Adds a component of a registered or plain type; it wakes at once if the object is active.
    template <class T> T* AddComponent();
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    /// Self first, then descendants in tree order; inactive objects only when asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
    Component* AddComponentOfType(const TypeInfo& type);
    /// Calls the bound operation `op` on every component that has it (animation events use this).
    /// Returns the number of components that received it.
    int SendMessage(std::string_view op, const struct OpArg& arg);

private:
    friend class World;
    friend class Component;
    friend class Transform;
    void Attach(Component* c, FrameHookSet hooks, const TypeInfo* type);
    template <class F> void VisitTree(bool includeInactive, F&& f) const;

    World* _world = nullptr;
    Scene* _scene = nullptr; // set on roots only; children ask their root
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    int32_t _worldIndex = -1;
};

template <class T> T* GameObject::AddComponent()
{
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>();
    T* c = owned.get();
    _components.push_back(std::move(owned));
    Attach(c, FrameHooksOf<T>(), nullptr);
    return c;
}

template <class T> T* GameObject::GetComponent() const
{
    for (const auto& c : _components)
        if (c->IsDestroying() == false)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const
{
    std::vector<T*> out;
    for (const auto& c : _components)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
    return out;
}

template <class F> void GameObject::VisitTree(bool includeInactive, F&& f) const
{
    if (!includeInactive && !_activeInHierarchy) return;
    if (!f(*this)) return;
    for (Transform* child : _transform->children())
    {
        child->gameObject()->VisitTree(includeInactive, f);
    }
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const
{
    T* found = nullptr;
    VisitTree(includeInactive, [&](const GameObject& go) {
        if (found) return false;
        found = go.GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const
{
    std::vector<T*> out;
    VisitTree(includeInactive, [&](const GameObject& go) {
        for (T* t : go.GetComponents<T>()) out.push_back(t);
        return true;
    });
    return out;
}

template <class T> T* GameObject::GetComponentInParent() const
{
    for (Transform* t = _transform; t; t = t->parent())
        if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

template <class T> T* Component::GetComponent() const { return _gameObject->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const
{
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return _gameObject->GetComponentInParent<T>(); }
} // namespace engine
