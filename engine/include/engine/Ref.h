// Safe references: a Ref to an object that has been destroyed reads as null and never dangles.
#pragma once
#include <cstdint>
#include <utility>

namespace engine
{
class Object;

/// Shared liveness token of one object. The object clears `object` when it dies; the token itself
/// lives on while any Ref still points at it. Counted without atomics: everything runs on one thread.
struct ObjectHandle
{
    Object* object = nullptr;
    uint32_t refs = 0;

    static void Retain(ObjectHandle* h)
    {
        if (h) ++h->refs;
    }
    static void Release(ObjectHandle* h)
    {
        if (h && --h->refs == 0) delete h;
    }
};

/// Handle to a GameObject, a component or an interface a component implements. Reads null after
/// the target is destroyed (at the end of the frame of its Destroy call).
template <class T> class Ref
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target);
    Ref(const Ref& other) : _handle(other._handle), _ptr(other._ptr) { ObjectHandle::Retain(_handle); }
    Ref(Ref&& other) noexcept : _handle(std::exchange(other._handle, nullptr)), _ptr(other._ptr) {}
    template <class U> Ref(const Ref<U>& other) : Ref(other.Get()) {}
    ~Ref() { ObjectHandle::Release(_handle); }

    Ref& operator=(const Ref& other)
    {
        Ref copy(other);
        Swap(copy);
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept
    {
        Ref moved(std::move(other));
        Swap(moved);
        return *this;
    }
    Ref& operator=(T* target)
    {
        Ref fresh(target);
        Swap(fresh);
        return *this;
    }

    /// The target, or null when unset or destroyed.
    T* Get() const { return _handle && _handle->object ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    void Swap(Ref& other) noexcept
    {
        std::swap(_handle, other._handle);
        std::swap(_ptr, other._ptr);
    }

    ObjectHandle* _handle = nullptr;
    T* _ptr = nullptr;
};
} // namespace engine
