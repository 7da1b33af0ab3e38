// A content file read and checked once: the object tree with resolved types, ready to instantiate.
#pragma once
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine
{
struct TypeInfo;

struct CompiledComponent
{
    const TypeInfo* type = nullptr;
    const nlohmann::json* fields = nullptr; // points into CompiledFile::doc
    bool enabled = true;
    std::string pointer;
};

struct CompiledFile;

struct CompiledObject
{
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    glm::vec3 position{0.0f};
    glm::vec3 euler{0.0f};
    glm::vec3 scale{1.0f};
    std::vector<CompiledComponent> components;
    std::vector<CompiledObject> children;
    std::string pointer;
    std::string path; // names from the file's root, "Root/Child"
    /// Set when the object is an instance of another template.
    std::shared_ptr<CompiledFile> nested;
};

struct CompiledFile
{
    std::string kind; // "scenes", "templates" or "assets"
    std::string path;
    std::string label; // the file as shown in errors, "templates/ZefaPrefab.json"
    std::string text;
    uint64_t hash = 0;
    nlohmann::json doc;
    std::vector<CompiledObject> roots;
    /// Objects an instance makes, nested templates included (held at kMaxObjects + 1).
    std::size_t objectCount = 0;
    std::unordered_map<std::string, const CompiledObject*> byPath;
    std::set<std::string> ambiguousPaths;
};
} // namespace engine
