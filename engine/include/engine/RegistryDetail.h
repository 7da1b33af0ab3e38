// Template half of the registry: how C++ field types map to field kinds. Included by Registry.h.
#pragma once
#include "engine/GameObject.h"
#include <string>
#include <vector>

namespace engine
{
// Turns C++ types into run-time field and operation descriptions by choosing a branch at compile
// time and storing small lambdas that work on untyped pointers. A registration call creates the
// type's entry and returns a builder, whose Field and Op calls append to that entry. The traits
// recognise vectors, references and shared pointers for DescribeField, which calls itself for
// vector elements. The stored lambdas cast void* straight back to the registered type, so callers
// must pass exactly the pointer that type expects.
template <class T> struct IsVector : std::false_type
{
};
template <class U> struct IsVector<std::vector<U>> : std::true_type
{
    using Element = U;
};
template <class T> struct IsRef : std::false_type
{
};
template <class U> struct IsRef<Ref<U>> : std::true_type
{
    using Target = U;
};
template <class T> struct IsShared : std::false_type
{
};
template <class U> struct IsShared<std::shared_ptr<U>> : std::true_type
{
    using Target = U;
};

/// Fills the kind and type facts of a field of C++ type M (not its address).
template <class M> void DescribeField(FieldInfo& f)
{
    // Tested before the integral branch because bool is itself an integral type and would
    // otherwise become an Int.
    if constexpr (std::is_same_v<M, bool>)
        f.kind = FieldKind::Bool;
    else if constexpr (std::is_enum_v<M>)
    {
        f.kind = FieldKind::Enum;
        f.target = typeid(M);
        // The width varies with the underlying type: an enum declared over uint8_t gives 1, a
        // plain enum class gives 4.
        f.scalarBytes = sizeof(M);
    }
    else if constexpr (std::is_integral_v<M>)
    {
        static_assert(sizeof(M) <= 4, "integer fields are 32-bit at most");
        f.kind = FieldKind::Int;
        f.scalarBytes = sizeof(M);
    }
    else if constexpr (std::is_same_v<M, float>)
        f.kind = FieldKind::Float;
    else if constexpr (std::is_same_v<M, double>)
        f.kind = FieldKind::Double;
    else if constexpr (std::is_same_v<M, std::string>)
        f.kind = FieldKind::String;
    else if constexpr (std::is_same_v<M, glm::vec2>)
        f.kind = FieldKind::Vec2;
    else if constexpr (std::is_same_v<M, glm::vec3>)
        f.kind = FieldKind::Vec3;
    else if constexpr (std::is_same_v<M, glm::vec4>)
        f.kind = FieldKind::Vec4;
    else if constexpr (std::is_same_v<M, Color>)
        f.kind = FieldKind::Color;
    else if constexpr (std::is_same_v<M, glm::quat>)
        f.kind = FieldKind::Quat;
    else if constexpr (std::is_same_v<M, Event>)
        f.kind = FieldKind::Event;
    else if constexpr (std::is_same_v<M, Ref<GameObject>>)
        f.kind = FieldKind::ObjectRef;
    else if constexpr (IsRef<M>::value)
    {
        using U = typename IsRef<M>::Target;
        // Ref<GameObject> was caught by the branch above, so the target here is a component type.
        f.kind = FieldKind::ComponentRef;
        f.target = typeid(U);
        f.assignComponent = [](void* field, Component* c) {
            // A null or wrongly typed component fails the cast, and the field keeps its old value.
            U* u = dynamic_cast<U*>(c);
            if (!u) return false;
            *static_cast<M*>(field) = u;
            return true;
        };
    }
    else if constexpr (IsShared<M>::value)
    {
        using U = typename IsShared<M>::Target;
        f.kind = FieldKind::AssetRef;
        f.target = typeid(U);
        // This cast is unchecked, unlike the component one: the caller must match the asset to the
        // target type first.
        f.assignAsset = [](void* field, std::shared_ptr<void> asset) {
            *static_cast<M*>(field) = std::static_pointer_cast<U>(asset);
        };
    }
    else if constexpr (IsVector<M>::value)
    {
        using U = typename IsVector<M>::Element;
        f.kind = FieldKind::Array;
        // A nested vector repeats this step: std::vector<std::vector<int>> becomes Array, whose
        // element is Array, whose element is Int.
        f.element = std::make_shared<FieldInfo>();
        f.element->name = "[]";
        // arrayAt already yields the element's own address, so there is no offset to add.
        f.element->address = [](void* element) { return element; };
        DescribeField<U>(*f.element);
        f.arraySize = [](void* v) { return static_cast<M*>(v)->size(); };
        f.arrayResize = [](void* v, std::size_t n) { static_cast<M*>(v)->resize(n); };
        // The index is not checked, and a later resize can move the elements and leave this
        // pointer dangling.
        f.arrayAt = [](void* v, std::size_t i) -> void* { return &(*static_cast<M*>(v))[i]; };
    }
    else
    {
        static_assert(std::is_class_v<M> && std::is_default_constructible_v<M>, "unsupported field type");
        f.kind = FieldKind::Record;
        f.target = typeid(M);
    }
}

template <class T>
template <class M>
TypeBuilder<T>& TypeBuilder<T>::Field(std::string name, M T::*member)
{
    FieldInfo f;
    f.name = std::move(name);
    // static_cast from void* adjusts nothing, so owner must have been a T*; for components the
    // self lambda supplies it.
    f.address = [member](void* owner) -> void* { return &(static_cast<T*>(owner)->*member); };
    DescribeField<M>(f);
    _info.fields.push_back(std::move(f));
    return *this;
}

template <class A> constexpr ArgKind ArgKindOf()
{
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, bool>)
        return ArgKind::Bool;
    else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>)
        return ArgKind::Int;
    else if constexpr (std::is_floating_point_v<D>)
        return ArgKind::Float;
    else
    {
        static_assert(std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>,
                      "bindable operations take no argument, or one int, float, bool or string");
        return ArgKind::String;
    }
}

template <class A> decltype(auto) ArgValue(const OpArg& a)
{
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, bool>)
        return a.b;
    else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>)
        return static_cast<D>(a.i);
    else if constexpr (std::is_floating_point_v<D>)
        return static_cast<D>(a.f);
    else
        return D(a.s);
}

template <class T>
template <class R, class... A>
TypeBuilder<T>& TypeBuilder<T>::Op(std::string name, R (T::*fn)(A...))
{
    static_assert(sizeof...(A) <= 1, "bindable operations take at most one argument");
    OpInfo op;
    op.name = std::move(name);
    if constexpr (sizeof...(A) == 0)
    {
        op.call = [fn](void* self, const OpArg&) { (static_cast<T*>(self)->*fn)(); };
    }
    else
    {
        // The assertion above leaves exactly one type in the pack, so the expansion names a single
        // argument.
        op.arg = ArgKindOf<A...>();
        op.call = [fn](void* self, const OpArg& a) { (static_cast<T*>(self)->*fn)(ArgValue<A...>(a)); };
    }
    _info.ops.push_back(std::move(op));
    return *this;
}

template <class T, class Base> TypeBuilder<T> TypeRegistry::Component(std::string name)
{
    static_assert(std::is_base_of_v<engine::Component, T> && std::is_base_of_v<Base, T>);
    TypeInfo& info = Add(std::move(name), typeid(T), TypeCategory::Component);
    // The base is looked up now, so it has to be registered before the derived type.
    if constexpr (!std::is_same_v<Base, engine::Component>) info.base = Find<Base>();
    info.addTo = [](GameObject& go) -> engine::Component* { return go.AddComponent<T>(); };
    // Casting to T* before void* matters when T has several bases, since its Component part may
    // sit at another address.
    info.self = [](engine::Component* c) -> void* { return static_cast<T*>(c); };
    return TypeBuilder<T>(*this, info);
}

template <class T> TypeBuilder<T> TypeRegistry::Record(std::string name)
{
    TypeInfo& info = Add(std::move(name), typeid(T), TypeCategory::Record);
    // The shared_ptr<void> keeps the deleter of T, so the record is still destroyed properly.
    info.create = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
    return TypeBuilder<T>(*this, info);
}

template <class E> void TypeRegistry::Enum(std::string name, std::vector<std::pair<std::string, int>> values)
{
    // Keyed by the same typeid that DescribeField stores as an enum field's target; registering an
    // enum again replaces its entry.
    _enums[typeid(E)] = EnumInfo{std::move(name), std::move(values)};
}
} // namespace engine
