// The process-wide type registry and the binding invocation.
#include "engine/Registry.h"
#include "engine/Component.h"

namespace engine
{
// Stores type descriptions and uses them to look up fields, ops and enum values by name and to
// call ops on components. Lookups return pointers into the registry's own data, or null when
// nothing matches. FindOp also reports the declaring type, which CallOp needs to make the call.
TypeRegistry& Registry()
{
    static TypeRegistry registry;
    return registry;
}

const std::string* EnumInfo::NameOf(int value) const
{
    for (const auto& [n, v] : values)
        if (v == value) return &n;
    return nullptr;
}

const int* EnumInfo::ValueOf(std::string_view n) const
{
    for (const auto& [name, v] : values)
        if (name == n) return &v;
    return nullptr;
}

const FieldInfo* TypeInfo::FindField(std::string_view field, const TypeInfo** owner) const
{
    // The search runs from the type itself up through its bases, so a derived field hides a base
    // field of the same name.
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& f : t->fields)
            if (f.name == field)
            {
                if (owner) *owner = t;
                return &f;
            }
    return nullptr;
}

const OpInfo* TypeInfo::FindOp(std::string_view op, const TypeInfo** owner) const
{
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& o : t->ops)
            if (o.name == op)
            {
                // The owner is the type that declares the op, which may be a base of the one
                // asked.
                if (owner) *owner = t;
                return &o;
            }
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const
{
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

TypeInfo& TypeRegistry::Add(std::string name, std::type_index type, TypeCategory category)
{
    // A repeated type returns the existing entry unchanged, ignoring the new name and category.
    if (auto it = _byType.find(type); it != _byType.end()) return *it->second; // registered before
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->cppType = type;
    info->category = category;
    TypeInfo* raw = info.get();
    _types.push_back(std::move(info));
    // A different type registered under a name already in use takes over that name's lookup.
    _byName[raw->name] = raw;
    _byType[type] = raw;
    return *raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const
{
    auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const
{
    auto it = _byType.find(type);
    return it == _byType.end() ? nullptr : it->second;
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index type) const
{
    auto it = _enums.find(type);
    return it == _enums.end() ? nullptr : &it->second;
}

void CallOp(Component& target, const TypeInfo& owner, const OpInfo& op, const OpArg& arg)
{
    // The target pointer goes through the declaring type's self function, so owner must be the
    // type that holds op.
    op.call(owner.self(&target), arg);
}

void Event::Invoke(const OpArg& arg) const
{
    // Copies, because a call may change the bindings or destroy their targets.
    const std::vector<Binding> bindings_ = bindings;
    for (const Binding& b : bindings_)
    {
        Component* c = b.target.Get();
        if (!c || !b.op || !b.owner) continue;
        CallOp(*c, *b.owner, *b.op, b.dynamicArg ? arg : b.arg);
    }
    // This copy is taken after the bindings ran, so a listener added by a binding is called in
    // this same Invoke.
    const auto listeners = _listeners;
    for (const auto& l : listeners) l(arg);
}
} // namespace engine
