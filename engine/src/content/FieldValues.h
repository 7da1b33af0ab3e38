// Reading authored values into registered fields; the same walk checks content without an instance.
#pragma once
#include "Compiled.h"
#include "engine/Content.h"
#include "engine/Registry.h"
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>

namespace engine
{
class GameObject;

struct ApplyContext
{
    ContentLibrary& library;
    const CompiledFile& file;
    /// Objects of the instance by path; null when only checking.
    const std::unordered_map<std::string, GameObject*>* instances = nullptr;
    std::string objectPath;
    std::string field;
    ContentError* error = nullptr;

    bool Fail(const std::string& pointer, const std::string& message) const;
};

/// Reads `value` into the field at `address` (null: check only). False with ctx.error on the first fault.
bool ApplyValue(const FieldInfo& field, void* address, const nlohmann::json& value, const std::string& pointer,
                ApplyContext& ctx);

/// Reads the members of a JSON object into the fields of `type` at `self` (null: check only).
bool ApplyFields(const TypeInfo& type, void* self, Component* component, const nlohmann::json& fields,
                 const std::string& pointer, ApplyContext& ctx);

/// Parses a bound-operation argument of the given kind.
bool ParseOpArg(ArgKind kind, const nlohmann::json& value, OpArg& out);
} // namespace engine
