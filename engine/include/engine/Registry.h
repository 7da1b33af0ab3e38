// Reflection registry: every component and record type registers its name, serialised fields and
// bindable operations once; content loading, validation, bindings and debugging all use it.
#pragma once
#include "engine/Color.h"
#include "engine/Object.h"
#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine
{
class Component;
class GameObject;
class Transform;
struct TypeInfo;

enum class FieldKind : uint8_t
{
    Bool,
    Int,
    Float,
    Double,
    String,
    Enum,
    Vec2,
    Vec3,
    Vec4,
    Color,
    Quat, // authored as Euler degrees
    Array,
    Record,
    ObjectRef,    // Ref<GameObject>
    ComponentRef, // Ref<T> with T a component type or interface
    AssetRef,     // std::shared_ptr<T> to a shared asset loaded by path
    Event,        // engine::Event: operations bound in content
};

struct EnumInfo
{
    std::string name;
    std::vector<std::pair<std::string, int>> values;
    const std::string* NameOf(int value) const;
    const int* ValueOf(std::string_view name) const;
};

enum class ArgKind : uint8_t
{
    None,
    Int,
    Float,
    Bool,
    String
};

/// Argument of a bound operation call.
struct OpArg
{
    ArgKind kind = ArgKind::None;
    int i = 0;
    float f = 0.0f;
    bool b = false;
    std::string s;
    static OpArg None() { return {}; }
};

struct OpInfo
{
    std::string name;
    ArgKind arg = ArgKind::None;
    /// The string argument is a scene name: content binding the operation must name an existing scene.
    bool argNamesScene = false;
    std::function<void(void* self, const OpArg& arg)> call;
};

struct FieldInfo
{
    std::string name;
    FieldKind kind = FieldKind::Int;
    /// Address of the field inside an owner of the registering type (identity for array elements).
    std::function<void*(void* owner)> address;
    std::type_index target = typeid(void); // enum, record, component, asset or element type
    int scalarBytes = 4;                   // Int: size of the integer; Enum: size of the underlying type
    /// Int, Float and Double: the values the field can use (inclusive); content outside is refused.
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    std::shared_ptr<FieldInfo> element;    // arrays
    std::function<std::size_t(void*)> arraySize;
    std::function<void(void*, std::size_t)> arrayResize;
    std::function<void*(void*, std::size_t)> arrayAt;
    /// ComponentRef: stores `c` when it is (or implements) the target type; false otherwise.
    std::function<bool(void* field, Component* c)> assignComponent;
    /// AssetRef: stores an asset instance of the target type.
    std::function<void(void* field, std::shared_ptr<void> asset)> assignAsset;
};

enum class TypeCategory : uint8_t
{
    Component,
    Record, // plain data held by value, also the type of shared assets
};

struct TypeInfo
{
    std::string name;
    std::type_index cppType = typeid(void);
    TypeCategory category = TypeCategory::Component;
    const TypeInfo* base = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    /// Components: adds one to an object (without waking it when the world is loading).
    std::function<Component*(GameObject&)> addTo;
    /// Components: the pointer that this type's field and operation accessors expect.
    std::function<void*(Component*)> self;
    /// Records: a fresh default-constructed instance.
    std::function<std::shared_ptr<void>()> create;
    /// Records: optional check run once a shared asset's fields are set, given its path and the content
    /// root (assets that refer to files). A non-empty message rejects the asset.
    std::function<std::string(void* asset, std::string_view path, const std::filesystem::path& root)> assetLoaded;

    /// Field by name, own fields first, then the base chain; `owner` receives the declaring type.
    const FieldInfo* FindField(std::string_view field, const TypeInfo** owner = nullptr) const;
    const OpInfo* FindOp(std::string_view op, const TypeInfo** owner = nullptr) const;
    bool IsA(const TypeInfo& other) const;
};

/// Operations bound in content (buttons, sliders, trigger events) plus listeners added in code.
struct Binding
{
    Ref<Component> target;
    const OpInfo* op = nullptr;
    const TypeInfo* owner = nullptr;
    OpArg arg;
    /// When the op takes an argument and `dynamicArg` is set, the invoker's argument is passed.
    bool dynamicArg = false;
};

class Event
{
public:
    std::vector<Binding> bindings;
    void AddListener(std::function<void(const OpArg&)> listener) { _listeners.push_back(std::move(listener)); }
    void AddListener(std::function<void()> listener)
    {
        _listeners.push_back([l = std::move(listener)](const OpArg&) { l(); });
    }
    void RemoveAllListeners() { _listeners.clear(); }
    /// Calls every binding whose target still lives, then every listener.
    void Invoke(const OpArg& arg = {}) const;
    std::size_t ListenerCount() const { return _listeners.size() + bindings.size(); }

private:
    std::vector<std::function<void(const OpArg&)>> _listeners;
};

/// Calls an operation on a component, resolving the declaring type's self pointer.
void CallOp(Component& target, const TypeInfo& owner, const OpInfo& op, const OpArg& arg);

template <class T> struct FieldTraits;

class TypeRegistry;
template <class T> class TypeBuilder
{
public:
    TypeBuilder(TypeRegistry& registry, TypeInfo& info) : _registry(registry), _info(info) {}
    template <class M> TypeBuilder& Field(std::string name, M T::*member);
    template <class R, class... A> TypeBuilder& Op(std::string name, R (T::*fn)(A...));
    /// Marks the operation registered last as taking a scene name, which content bindings must resolve.
    TypeBuilder& SceneArgument()
    {
        _info.ops.back().argNamesScene = true;
        return *this;
    }
    /// Limits the field registered last (an int or a number) to [lo, hi]; content outside is refused.
    TypeBuilder& Range(double lo, double hi)
    {
        _info.fields.back().min = lo;
        _info.fields.back().max = hi;
        return *this;
    }
    TypeInfo& info() { return _info; }

private:
    TypeRegistry& _registry;
    TypeInfo& _info;
};

class TypeRegistry
{
public:
    /// Registers a component type; `Base` is a registered component type whose fields it inherits.
    template <class T, class Base = Component> TypeBuilder<T> Component(std::string name);
    /// Registers a plain record type (nested values and shared assets).
    template <class T> TypeBuilder<T> Record(std::string name);
    template <class E> void Enum(std::string name, std::vector<std::pair<std::string, int>> values);

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    template <class T> const TypeInfo* Find() const { return Find(std::type_index(typeid(T))); }
    const EnumInfo* FindEnum(std::type_index type) const;
    const std::vector<std::unique_ptr<TypeInfo>>& types() const { return _types; }

private:
    TypeInfo& Add(std::string name, std::type_index type, TypeCategory category);
    std::vector<std::unique_ptr<TypeInfo>> _types;
    std::map<std::string, TypeInfo*, std::less<>> _byName;
    std::map<std::type_index, TypeInfo*> _byType;
    std::map<std::type_index, EnumInfo> _enums;
};

/// The process-wide registry. Types register once, from RegisterEngineTypes and the game's own call.
TypeRegistry& Registry();
/// Registers the engine's own components and records (idempotent).
void RegisterEngineTypes();
/// Registers them into `r`, say a registry of a test's own.
void RegisterEngineTypes(TypeRegistry& r);
} // namespace engine

#include "engine/RegistryDetail.h"
