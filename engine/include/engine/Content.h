// Content library of one world: scenes, resource templates and shared assets read from content/.
#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine
{
class World;
class GameObject;
class Transform;
struct TypeInfo;
struct CompiledFile;

/// One content fault: where it is and what is wrong. ToString() gives
/// "file:line: message (object Root/Child, field speed, at /json/pointer)".
struct ContentError
{
    std::string file;
    int line = 0;
    std::string pointer;
    std::string objectPath;
    std::string field;
    std::string message;
    std::string ToString() const;
};

/// Project-wide names: tags, layers and the first scene.
struct ProjectSettings
{
    std::vector<std::string> tags{"Untagged", "Player", "MainCamera", "Finish"};
    std::vector<std::string> layers{"Default"};
    std::string firstScene = "Splash";
    /// Layer number by name, -1 when unknown.
    int LayerOf(std::string_view name) const;
};

class ContentLibrary
{
public:
    ContentLibrary(World& world, std::filesystem::path root);
    ~ContentLibrary();

    const std::filesystem::path& root() const { return _root; }
    /// Loaded from project.json at the content root (defaults when absent).
    const ProjectSettings& project() const { return _project; }
    bool LoadProject(ContentError* error = nullptr);

    /// Instantiates the template at "templates/<path>.json" under `parent` (or as a root of the active
    /// scene). Null, with `error` filled and the error logged, when it cannot be loaded.
    GameObject* Instantiate(std::string_view path, Transform* parent = nullptr, ContentError* error = nullptr);
    /// Makes the root objects of "scenes/<name>.json" in the active scene.
    bool InstantiateScene(std::string_view name, ContentError* error = nullptr);
    /// Reads and checks a template or a scene without instantiating it (cached).
    bool Preload(std::string_view kind, std::string_view path, ContentError* error = nullptr);

    /// The one shared instance of the asset "assets/<path>.json" (a registered record type).
    std::shared_ptr<void> LoadAsset(std::string_view path, std::type_index expected, ContentError* error = nullptr);
    template <class T> std::shared_ptr<T> LoadAsset(std::string_view path, ContentError* error = nullptr)
    {
        return std::static_pointer_cast<T>(LoadAsset(path, typeid(T), error));
    }

    /// Drops shared assets that nothing but this library holds any more; the next load reads them again.
    /// Returns how many were released.
    std::size_t UnloadUnusedAssets();

    /// Components of `type` (or derived) that an instance of the scene or template would hold, nested
    /// templates included; 0 when the file does not load.
    std::size_t CountComponents(std::string_view kind, std::string_view path, const TypeInfo& type);

    /// Content hash (FNV-1a of the file text) of a loaded template or scene, 0 when not loaded.
    uint64_t HashOf(std::string_view kind, std::string_view path) const;

    /// Checks one content file, whatever its kind (by its folder). Returns false with the first fault.
    bool CheckFile(const std::filesystem::path& file, ContentError& error);
    /// Every .json file under the root, sorted.
    std::vector<std::filesystem::path> AllFiles() const;

    /// Refuses paths that would leave the content root or are not plain relative names.
    static bool IsSafeRelativePath(std::string_view path);
    /// Why `file` (under the root) cannot be read as content, empty when it can: every folder on the way
    /// and the file itself must be real (no links), and the file a regular file (no FIFO, no folder).
    /// Every load and the content check go through it.
    std::string FileProblem(const std::filesystem::path& file) const;

    /// Most objects one template or scene may make, its nested templates included.
    static constexpr std::size_t kMaxObjects = 20000;
    /// Largest magnitude of an authored number that is not an integer field (positions, times, speeds).
    static constexpr double kMaxNumber = 1e6;

private:
    std::shared_ptr<CompiledFile> Compile(std::string_view kind, std::string_view path, ContentError& error);
    World& _world;
    std::filesystem::path _root;
    ProjectSettings _project;
    std::map<std::string, std::shared_ptr<CompiledFile>, std::less<>> _files;
    std::map<std::string, std::shared_ptr<void>, std::less<>> _assets;
    std::map<std::string, const TypeInfo*, std::less<>> _assetTypes;
    std::vector<std::string> _assetStack; // assets being loaded, to refuse reference cycles
};
} // namespace engine
