// GameObject activation, component attachment and message sending.
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/World.h"

namespace engine
{
// Connects a game object to its world. Activation and attachment set state here and leave waking
// and enabling to the World, while messages are routed to components through their TypeInfo.
GameObject::~GameObject() = default;

Scene* GameObject::scene() const
{
    // Only a root stores its scene, so the lookup climbs to the root first.
    const GameObject* root = _transform ? _transform->root()->gameObject() : this;
    return root->_scene;
}

void GameObject::SetActive(bool value)
{
    if (_activeSelf == value) return;
    _activeSelf = value;
    Transform* p = _transform->parent();
    // A root counts as having an active parent, so its own flag decides alone.
    _world->UpdateActivation(this, p ? p->gameObject()->activeInHierarchy() : true);
}

void GameObject::Attach(Component* c, FrameHookSet hooks, const TypeInfo* type)
{
    c->_gameObject = this;
    c->_hooks = hooks;
    c->_typeInfo = type ? type : Registry().Find(std::type_index(typeid(*c)));
    // While loading, waking is left to World::WakeLoaded.
    if (_world->_loadingDepth == 0 && _activeInHierarchy)
    {
        _world->Wake(c);
        _world->EnableComponent(c);
    }
}

Component* GameObject::AddComponentOfType(const TypeInfo& type)
{
    if (!type.addTo) return nullptr;
    Component* c = type.addTo(*this);
    if (c) c->_typeInfo = &type;
    return c;
}

int GameObject::SendMessage(std::string_view op, const OpArg& arg)
{
    // The receivers are the components with the operation as the message is sent; one that a call
    // destroys is skipped, one that a call adds waits for the next message. Only they are held by
    // a reference (making one can allocate), usually one of a dozen components.
    struct Receiver
    {
        Ref<Component> component;
        const TypeInfo* owner;
        const OpInfo* info;
    };
    std::vector<Receiver> receivers;
    for (const auto& c : _components)
    {
        if (!c->typeInfo()) continue;
        const TypeInfo* owner = nullptr;
        if (const OpInfo* info = c->typeInfo()->FindOp(op, &owner))
            receivers.push_back({Ref<Component>(c.get()), owner, info});
    }
    int received = 0;
    for (const Receiver& r : receivers)
        if (Component* c = r.component.Get())
        {
            CallOp(*c, *r.owner, *r.info, arg);
            ++received;
        }
    return received;
}
} // namespace engine
