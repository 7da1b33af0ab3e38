// Base of everything a Ref can point at: scene objects and their components.
#pragma once
#include "engine/Ref.h"
#include <cstdint>
#include <string>
#include <type_traits>

namespace engine
{
class Object
{
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// Unique per process, never reused; 0 is never an id.
    uint64_t InstanceId() const { return _instanceId; }
    /// True once Destroy was called on this object or an ancestor; it still exists until the frame ends.
    bool IsDestroying() const { return _destroying; }

    ObjectHandle* Handle() const { return _handle; }

protected:
    bool _destroying = false;

private:
    friend class World;
    ObjectHandle* _handle;
    uint64_t _instanceId;
};

template <class T> Ref<T>::Ref(T* target) : _ptr(target)
{
    if (target)
    {
        const Object* object;
        if constexpr (std::is_base_of_v<Object, T>)
            object = static_cast<const Object*>(target);
        else
            object = dynamic_cast<const Object*>(target); // an interface a component implements
        _handle = object ? object->Handle() : nullptr;
        if (!object) _ptr = nullptr;
        ObjectHandle::Retain(_handle);
    }
}
} // namespace engine
