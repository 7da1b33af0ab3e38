// The content library: reads, checks and caches content files, and instantiates templates and scenes.
#include "engine/Content.h"
#include "Compiled.h"
#include "FieldValues.h"
#include "engine/JsonText.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include <algorithm>
#include <cmath>

namespace engine
{
using nlohmann::json;

// Builds one line such as "templates/Door.json:12: unknown tag (object Door/Knob, at
// /root/children/0/tag)". Empty parts are left out, a line of 0 drops the ":12", and with no
// object, field or pointer the brackets go too.
std::string ContentError::ToString() const
{
    std::string s = file.empty() ? std::string("content") : file;
    if (line > 0) s += ":" + std::to_string(line);
    s += ": " + message;
    std::string where;
    if (!objectPath.empty()) where += "object " + objectPath;
    if (!field.empty()) where += (where.empty() ? "" : ", ") + std::string("field ") + field;
    if (!pointer.empty()) where += (where.empty() ? "" : ", ") + std::string("at ") + pointer;
    if (!where.empty()) s += " (" + where + ")";
    return s;
}

// Returns the index of the first layer with this name, or -1 when there is none; Object relies on
// the negative value to refuse a layer the project does not list.
int ProjectSettings::LayerOf(std::string_view name) const
{
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i] == name) return static_cast<int>(i);
    return -1;
}

ContentLibrary::ContentLibrary(World& world, std::filesystem::path root) : _world(world), _root(std::move(root)) {}
ContentLibrary::~ContentLibrary() = default;

// Accepts names such as "props/Door 2" and refuses absolute paths, backslashes, colons and any
// byte outside the plain ASCII set below. It looks at the text alone; whether the file exists, or
// is reached through a link, is left to FileProblem.
bool ContentLibrary::IsSafeRelativePath(std::string_view path)
{
    if (path.empty() || path.size() > 200 || path.front() == '/') return false;
    std::size_t start = 0;
    // The bound is <= so that a trailing slash is caught: for "a/" the second round starts at 2,
    // the length, finds an empty part and refuses. For "a" the next start is 2, past the length 1,
    // and the loop ends.
    while (start <= path.size())
    {
        // find gives npos for the last part, and min turns that into the end of the path so the
        // same code handles it.
        const std::size_t slash = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part)
        {
            const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                            c == '-' || c == ' ' || c == '.';
            if (!ok) return false;
        }
        start = slash + 1;
    }
    return true;
}

namespace
{
// Callers compare FileProblem's result with this text to word a missing file as "no such ...", so
// both must use the same constant.
const std::string kNoSuchFile = "does not exist";
} // namespace

// Returns an empty string when the file may be read, otherwise the rest of a sentence that the
// caller starts with the file's name.
std::string ContentLibrary::FileProblem(const std::filesystem::path& file) const
{
    namespace fs = std::filesystem;
    // The relation is worked out from the text of the two paths without touching the disk, so
    // links have to be looked for separately below.
    const fs::path rel = file.lexically_relative(_root);
    if (rel.empty() || *rel.begin() == "..") return "is outside the content folder";
    // Each step from the root down is tested, not just the last one, since a linked folder halfway
    // along would lead outside just as a linked file would.
    fs::path at = _root;
    for (const fs::path& part : rel)
    {
        at /= part;
        std::error_code ec;
        const fs::file_status st = fs::symlink_status(at, ec);
        // Tested before ec, because a missing entry can come with an error code as well and would
        // then be reported as unreadable.
        if (st.type() == fs::file_type::not_found) return kNoSuchFile;
        if (ec) return "cannot be read (" + ec.message() + ")";
        if (st.type() == fs::file_type::symlink)
            return "is a link (" + at.lexically_relative(_root).generic_string() +
                   "); content is made of real files inside the content folder";
    }
    std::error_code ec;
    // A folder named like a content file, or a pipe or device, exists and is no link, so it gets
    // this far and is stopped before anything tries to read it.
    if (fs::symlink_status(file, ec).type() != fs::file_type::regular) return "is not a regular file";
    return {};
}

namespace
{
// Each byte is mixed in by xor and then spread by the multiply, so the order of the bytes matters.
// The arithmetic is unsigned and wraps, and the loop reads unsigned char so that bytes above 127
// are not sign-extended.
uint64_t Fnv1a(std::string_view text)
{
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text)
    {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// Makes the name used in both caches and on the loading stack, for example "templates/props/Door".
// The ".json" ending is not part of it.
std::string Key(std::string_view kind, std::string_view path) { return std::string(kind) + "/" + std::string(path); }

// Always returns false, so that a bool function can report and leave in one statement. The object
// path and field of the target are not touched, and a null target is allowed.
bool FromJsonError(const JsonError& j, ContentError* error)
{
    if (error)
    {
        error->file = j.file;
        error->line = j.line;
        error->pointer = j.pointer;
        error->message = j.message;
    }
    return false;
}

// Checks one parsed document and fills its CompiledFile. Object and Component build the tree
// first, Index then records every path, and CheckFields comes last because a field may refer to an
// object that stands later in the file. The first failure ends the work.
struct Compiler
{
    ContentLibrary& library;
    CompiledFile& file;
    const ProjectSettings& project;
    ContentError& error;
    std::vector<std::string>& nestingStack;
    std::function<std::shared_ptr<CompiledFile>(std::string_view, ContentError&)> compileTemplate;

    // Always returns false so callers can return it directly. The line number is looked up from
    // the pointer in the file's text, which is why the text is kept beside the parsed document.
    bool Fail(const std::string& pointer, const std::string& objectPath, const std::string& message)
    {
        error.file = file.label;
        error.line = LineOfPointer(file.text, pointer);
        error.pointer = pointer;
        error.objectPath = objectPath;
        error.message = message;
        return false;
    }

    // The range is tested on the double, before the narrowing to float. On failure some of out may
    // already be written, which does no harm because the whole compiled file is then dropped.
    bool Vec3(const json& v, glm::vec3& out)
    {
        if (!v.is_array() || v.size() != 3) return false;
        for (std::size_t i = 0; i < 3; ++i)
        {
            if (!v[i].is_number()) return false;
            const double d = v[i].get<double>();
            if (!std::isfinite(d) || std::abs(d) > ContentLibrary::kMaxNumber) return false;
            out[static_cast<int>(i)] = static_cast<float>(d);
        }
        return true;
    }

    // Objects an instance of `o` makes; held just past the limit so fan-out cannot overflow the count.
    static std::size_t CountObjects(const CompiledObject& o)
    {
        // The nested file was counted when it was compiled, and its root takes the place of this
        // object, so nothing is added: an instance of a five-object template counts 5, not 6.
        if (o.nested) return o.nested->objectCount;
        std::size_t n = 1;
        for (const auto& c : o.children)
            n = std::min(n + CountObjects(c), ContentLibrary::kMaxObjects + 1);
        return n;
    }

    // Fills out from j and goes down into components, nested templates and children. parentPath is
    // empty for a root, and pointer is the place of j in the document, kept for later error
    // messages.
    bool Object(const json& j, const std::string& pointer, const std::string& parentPath, CompiledObject& out)
    {
        if (!j.is_object()) return Fail(pointer, parentPath, "an object entry must be a JSON object");
        // The name is read ahead of the loop because nlohmann::json walks keys in sorted order,
        // which puts "children" and "components" before "name", and both need out.path.
        auto name = j.find("name");
        if (name == j.end() || !name->is_string() || name->get<std::string>().empty())
            return Fail(pointer, parentPath, "an object needs a non-empty \"name\"");
        out.name = name->get<std::string>();
        // The slash joins names into paths, so a name "A/B" could not be told from a child B of A.
        if (out.name.find('/') != std::string::npos)
            return Fail(PointerChild(pointer, "name"), parentPath, "object names cannot contain '/'");
        out.path = parentPath.empty() ? out.name : parentPath + "/" + out.name;
        out.pointer = pointer;
        for (auto it = j.begin(); it != j.end(); ++it)
        {
            const std::string& k = it.key();
            const json& v = it.value();
            const std::string at = PointerChild(pointer, k);
            if (k == "name") continue;
            if (k == "tag")
            {
                if (!v.is_string()) return Fail(at, out.path, "\"tag\" must be a string");
                out.tag = v.get<std::string>();
                // Only a tag that is written down is checked. An object without the key keeps the
                // default from CompiledObject, whether or not the project lists it.
                if (std::find(project.tags.begin(), project.tags.end(), out.tag) == project.tags.end())
                    return Fail(at, out.path, "unknown tag \"" + out.tag + "\" (tags are listed in project.json)");
            }
            else if (k == "layer")
            {
                if (!v.is_string() || project.LayerOf(v.get<std::string>()) < 0)
                    return Fail(at, out.path, "unknown layer (layers are listed in project.json)");
                out.layer = project.LayerOf(v.get<std::string>());
            }
            else if (k == "active")
            {
                if (!v.is_boolean()) return Fail(at, out.path, "\"active\" must be true or false");
                out.active = v.get<bool>();
            }
            else if (k == "position" || k == "rotation" || k == "scale")
            {
                glm::vec3& dst = k == "position" ? out.position : k == "rotation" ? out.euler : out.scale;
                if (!Vec3(v, dst))
                    return Fail(at, out.path,
                                "\"" + k + "\" must be [x, y, z] of numbers within +-" +
                                    std::to_string(static_cast<int>(ContentLibrary::kMaxNumber)));
            }
            else if (k == "template")
            {
                if (!v.is_string()) return Fail(at, out.path, "\"template\" must be a template path");
                const std::string path = v.get<std::string>();
                // Has to come before the compile call: a file enters the cache only when it is
                // finished, so two templates that nest each other would otherwise recurse without
                // end. If A nests B and B nests A, the stack holds both when B is read, and A is
                // found there.
                if (std::find(nestingStack.begin(), nestingStack.end(), "templates/" + path) != nestingStack.end())
                    return Fail(at, out.path, "template \"" + path + "\" contains itself");
                ContentError inner;
                // The result comes from the library's cache when it can, so many instances share
                // one compiled template. An inner error becomes part of this file's message, which
                // then names both the place of use and the place of the fault.
                out.nested = compileTemplate(path, inner);
                if (!out.nested) return Fail(at, out.path, "template \"" + path + "\": " + inner.ToString());
            }
            else if (k == "components")
            {
                if (!v.is_array()) return Fail(at, out.path, "\"components\" must be an array");
                for (std::size_t i = 0; i < v.size(); ++i)
                    if (!Component(v[i], PointerChild(at, i), out)) return false;
            }
            else if (k == "children")
            {
                if (!v.is_array()) return Fail(at, out.path, "\"children\" must be an array");
                // Sized once before any child is filled, so the references handed to the recursion
                // stay valid and Index can later store the addresses of the elements.
                out.children.resize(v.size());
                for (std::size_t i = 0; i < v.size(); ++i)
                    if (!Object(v[i], PointerChild(at, i), out.path, out.children[i])) return false;
            }
            else
                return Fail(at, out.path, "unknown object key \"" + k + "\"");
        }
        // Tested after the loop, since only then have all the keys been seen, whatever their
        // order.
        if (out.nested && (!out.components.empty() || !out.children.empty()))
            return Fail(pointer, out.path, "a template instance cannot add components or children");
        return true;
    }

    // Resolves the type and notes where the fields are, but does not read them yet; CheckFields
    // does that once all object paths are known.
    bool Component(const json& j, const std::string& pointer, CompiledObject& obj)
    {
        if (!j.is_object()) return Fail(pointer, obj.path, "a component entry must be a JSON object");
        auto type = j.find("type");
        if (type == j.end() || !type->is_string()) return Fail(pointer, obj.path, "a component needs a \"type\"");
        const TypeInfo* info = Registry().Find(type->get<std::string>());
        // The type must be registered as a component and have an addTo function; a record type,
        // for instance, gets the same message as a misspelt name.
        if (!info || info->category != TypeCategory::Component || !info->addTo)
            return Fail(PointerChild(pointer, "type"), obj.path,
                        "unknown component type \"" + type->get<std::string>() + "\"");
        CompiledComponent c;
        c.type = info;
        c.pointer = pointer;
        for (auto it = j.begin(); it != j.end(); ++it)
        {
            if (it.key() == "type") continue;
            if (it.key() == "fields")
                c.fields = &it.value();
            else if (it.key() == "enabled" && it.value().is_boolean())
                c.enabled = it.value().get<bool>();
            else
                return Fail(PointerChild(pointer, it.key()), obj.path,
                            "unknown component key \"" + it.key() + "\" (fields go under \"fields\")");
        }
        obj.components.push_back(c);
        return true;
    }

    // Maps each path to its object. emplace keeps the first of two siblings with the same name,
    // and the path is also put in ambiguousPaths. The stored pointers lead into the roots and
    // children vectors, so those must not be resized afterwards.
    void Index(const CompiledObject& o)
    {
        if (!file.byPath.emplace(o.path, &o).second) file.ambiguousPaths.insert(o.path);
        for (const auto& c : o.children) Index(c);
    }

    // Second pass, once every path is known: the field values, references and bindings.
    bool CheckFields(const CompiledObject& o)
    {
        for (const auto& c : o.components)
        {
            if (!c.fields) continue;
            // The missing object map here, and the null instance and component in the call below,
            // make this a check of the values only. Instancer::Apply later runs the same function
            // on real components.
            ApplyContext ctx{library, file, nullptr, o.path, "", &error};
            if (!ApplyFields(*c.type, nullptr, nullptr, *c.fields, PointerChild(c.pointer, "fields"), ctx))
                return false;
        }
        for (const auto& ch : o.children)
            if (!CheckFields(ch)) return false;
        return true;
    }
};
} // namespace

// Returns true with the current settings unchanged when there is no project.json, as the file is
// optional.
bool ContentLibrary::LoadProject(ContentError* error)
{
    const std::filesystem::path file = _root / "project.json";
    std::error_code ec;
    // exists follows links and so says false for one whose target is gone. The second test lets
    // such a link through to FileProblem, which reports it instead of treating the file as absent.
    if (!std::filesystem::exists(file, ec) && !std::filesystem::is_symlink(file, ec)) return true;
    if (std::string problem = FileProblem(file); !problem.empty())
    {
        if (error) *error = {"project.json", 0, "", "", "", "project.json " + problem};
        return false;
    }
    std::string text;
    JsonError jerr;
    json doc;
    if (!ReadTextFile(file, text, jerr) || !ParseJson(text, "project.json", doc, jerr)) return FromJsonError(jerr, error);
    // The new settings are gathered aside and moved into place at the end, so a bad tag or layer
    // list leaves the previous settings as they were.
    ProjectSettings p;
    // A key that is left out keeps the default list in p, while one that is present replaces it
    // entirely, even with an empty array. Returns false for anything but an array of strings.
    auto strings = [&](const char* key, std::vector<std::string>& out) {
        auto it = doc.find(key);
        if (it == doc.end()) return true;
        if (!it->is_array()) return false;
        out.clear();
        for (const auto& s : *it)
        {
            if (!s.is_string()) return false;
            out.push_back(s.get<std::string>());
        }
        return true;
    };
    if (!strings("tags", p.tags) || !strings("layers", p.layers) || p.layers.size() > 32)
    {
        if (error) *error = {"project.json", 1, "", "", "", "\"tags\" and \"layers\" must be arrays of strings (32 layers at most)"};
        return false;
    }
    if (auto it = doc.find("firstScene"); it != doc.end())
    {
        if (!it->is_string() || !IsSafeRelativePath(it->get<std::string>()))
        {
            // The tags and layers still hold; no first scene is better than a guessed one.
            p.firstScene.clear();
            _project = std::move(p);
            if (error)
            {
                *error = {};
                error->file = "project.json";
                error->line = LineOfPointer(text, "/firstScene");
                error->pointer = "/firstScene";
                error->message = "\"firstScene\" must name a scene (a plain name under scenes/)";
            }
            // Unlike the earlier failures, this one returns false after _project has been
            // replaced.
            return false;
        }
        p.firstScene = it->get<std::string>();
    }
    _project = std::move(p);
    return true;
}

// Returns the cached file or reads, checks and caches it. Templates named inside are compiled on
// the way by a recursive call. Failures are not cached, so a later call reads the file again. On a
// cache hit error is left untouched.
std::shared_ptr<CompiledFile> ContentLibrary::Compile(std::string_view kind, std::string_view path, ContentError& error)
{
    const std::string key = Key(kind, path);
    if (auto it = _files.find(key); it != _files.end()) return it->second;
    error = {};
    error.file = std::string(kind) + "/" + std::string(path) + ".json";
    if (!IsSafeRelativePath(path))
    {
        error.message = "refused path \"" + std::string(path) + "\": content paths are plain relative names";
        return nullptr;
    }
    const std::filesystem::path file = _root / std::string(kind) / (std::string(path) + ".json");
    std::error_code ec;
    // Both paths are resolved before they are compared, so a root that is itself reached through a
    // link still matches the files below it.
    const auto canonicalRoot = std::filesystem::weakly_canonical(_root, ec);
    const auto canonicalFile = std::filesystem::weakly_canonical(file, ec);
    const auto rel = canonicalFile.lexically_relative(canonicalRoot);
    if (ec || rel.empty() || *rel.begin() == "..")
    {
        error.message = "refused path \"" + std::string(path) + "\": it leaves the content root";
        return nullptr;
    }
    if (std::string problem = FileProblem(file); !problem.empty())
    {
        const char* what = kind == "scenes" ? "scene" : "template";
        error.message = problem == kNoSuchFile
                            ? "no such " + std::string(what) + " \"" + std::string(path) + "\""
                            : std::string(what) + " \"" + std::string(path) + "\" " + problem;
        return nullptr;
    }
    auto compiled = std::make_shared<CompiledFile>();
    compiled->kind = kind;
    compiled->path = path;
    compiled->label = error.file;
    JsonError jerr;
    if (!ReadTextFile(file, compiled->text, jerr) || !ParseJson(compiled->text, compiled->label, compiled->doc, jerr))
    {
        FromJsonError(jerr, &error);
        // ReadTextFile is not given the label, so its error may carry no file name, and
        // FromJsonError has just overwritten the one set at the top.
        if (error.file.empty()) error.file = compiled->label;
        return nullptr;
    }
    compiled->hash = Fnv1a(compiled->text);
    // Marks this file as being compiled, for the self-nesting test. From here to the matching
    // pop_back failures are carried in ok instead of returning, so the stack stays balanced.
    _assetStack.push_back(key);
    Compiler c{*this, *compiled, _project, error, _assetStack,
               [this](std::string_view p, ContentError& e) { return Compile("templates", p, e); }};
    bool ok = true;
    const json& doc = compiled->doc;
    const char* rootsKey = kind == "scenes" ? "objects" : "root";
    for (auto it = doc.begin(); it != doc.end() && ok; ++it)
        if (it.key() != rootsKey)
            ok = c.Fail(PointerChild("", it.key()), "", "unknown key \"" + it.key() + "\" (expected \"" + rootsKey + "\")");
    if (ok && kind == "scenes")
    {
        auto objs = doc.find("objects");
        if (objs == doc.end() || !objs->is_array())
            ok = c.Fail("", "", "a scene needs an \"objects\" array");
        else
        {
            // Sized once, like the children, because byPath will point at these elements.
            compiled->roots.resize(objs->size());
            for (std::size_t i = 0; i < objs->size() && ok; ++i)
                ok = c.Object((*objs)[i], PointerChild("/objects", i), "", compiled->roots[i]);
        }
    }
    else if (ok)
    {
        auto root = doc.find("root");
        if (root == doc.end())
            ok = c.Fail("", "", "a template needs a \"root\" object");
        else
        {
            compiled->roots.resize(1);
            ok = c.Object(*root, "/root", "", compiled->roots[0]);
        }
    }
    if (ok)
    {
        // The limit holds for all roots of a scene together. Capping after each addition keeps the
        // sum small even when templates nest templates many times over: ten instances at each of
        // ten levels would be ten thousand million objects.
        for (const auto& r : compiled->roots)
            compiled->objectCount =
                std::min(compiled->objectCount + Compiler::CountObjects(r), kMaxObjects + 1);
        if (compiled->objectCount > kMaxObjects)
            ok = c.Fail("", "",
                        "an instance would make more than " + std::to_string(kMaxObjects) +
                            " objects (nested templates included)");
    }
    if (ok)
    {
        // Every root is indexed before the first is checked, so a field in the first root can
        // refer to an object in the last.
        for (const auto& r : compiled->roots) c.Index(r);
        for (const auto& r : compiled->roots)
            if (ok) ok = c.CheckFields(r);
    }
    _assetStack.pop_back();
    if (!ok) return nullptr;
    // Stored only after all checks passed, so whatever is found in _files can be instantiated
    // without repeating them.
    _files[key] = compiled;
    return compiled;
}

// Fills the cache ahead of time, so that a later Instantiate of the same file need not read the
// disk. error is written only on failure.
bool ContentLibrary::Preload(std::string_view kind, std::string_view path, ContentError* error)
{
    ContentError local;
    const bool ok = Compile(kind, path, local) != nullptr;
    if (!ok && error) *error = local;
    return ok;
}

namespace
{
// Counts components whose type is the given one or derives from it, disabled ones included. An
// instance of a template has no components of its own in the tree, so the count comes from the
// nested file's roots.
std::size_t CountIn(const CompiledObject& o, const TypeInfo& type)
{
    if (o.nested)
    {
        std::size_t n = 0;
        for (const auto& r : o.nested->roots)
            n += CountIn(r, type);
        return n;
    }
    std::size_t n = static_cast<std::size_t>(std::count_if(o.components.begin(), o.components.end(),
                                                           [&](const CompiledComponent& c)
                                                           { return c.type->IsA(type); }));
    for (const auto& c : o.children)
        n += CountIn(c, type);
    return n;
}
} // namespace

// Compiles the file if it is not cached yet. A file that fails to compile counts as 0, and its
// error is not passed on.
std::size_t ContentLibrary::CountComponents(std::string_view kind, std::string_view path,
                                            const TypeInfo& type)
{
    ContentError error;
    const auto file = Compile(kind, path, error);
    std::size_t n = 0;
    if (file)
        for (const auto& r : file->roots)
            n += CountIn(r, type);
    return n;
}

// Never loads anything: a file that has not been compiled gives 0.
uint64_t ContentLibrary::HashOf(std::string_view kind, std::string_view path) const
{
    auto it = _files.find(Key(kind, path));
    return it == _files.end() ? 0 : it->second->hash;
}

namespace
{
// Builds live objects from one compiled file in two passes: Make creates the objects and
// components, then Apply fills the fields, when byPath already holds every object a reference may
// name. Each nested template gets an Instancer of its own, so its paths are resolved within its
// own file.
struct Instancer
{
    World& world;
    ContentLibrary& library;
    std::unordered_map<std::string, GameObject*> byPath;

    GameObject* Make(const CompiledObject& desc, Transform* parent)
    {
        GameObject* go = nullptr;
        if (desc.nested)
        {
            Instancer inner{world, library, {}};
            const CompiledObject& innerRoot = desc.nested->roots.front();
            go = inner.Make(innerRoot, parent);
            // The nested fields are filled straight away, while the inner paths are at hand. The
            // outer Apply therefore skips nested objects.
            if (!inner.Apply(*desc.nested, innerRoot, nullptr)) return nullptr;
            // The instance takes the name given in this file, and the paths inside follow. With an
            // inner root "Lamp" and desc.path "Room/Left", "Lamp/Bulb" becomes "Room/Left/Bulb".
            // The length test leaves out the inner root, which is added further down under
            // desc.path.
            go->name = desc.name;
            // The instance's insides under this file's paths, so references may reach into it.
            for (const auto& [innerPath, object] : inner.byPath)
                if (innerPath.size() > innerRoot.name.size())
                    byPath.emplace(desc.path + innerPath.substr(innerRoot.name.size()), object);
        }
        else
        {
            go = world.CreateGameObject(desc.name, parent);
            go->tag = desc.tag;
            go->layer = desc.layer;
            for (const auto& c : desc.components)
            {
                // Components are added in the order of desc.components, and Apply finds them again
                // by position, so nothing else may be added to the object between the two passes.
                Component* comp = go->AddComponentOfType(*c.type);
                if (!c.enabled && comp) comp->SetEnabled(false);
            }
        }
        Transform* t = go->transform();
        // For a template instance a value equal to the default counts as not given, and the
        // template's own position, rotation or scale stays. An ordinary object always gets all
        // three.
        if (desc.nested == nullptr || desc.position != glm::vec3(0.0f)) t->SetLocalPosition(desc.position);
        if (desc.nested == nullptr || desc.euler != glm::vec3(0.0f)) t->SetLocalEulerAngles(desc.euler);
        if (desc.nested == nullptr || desc.scale != glm::vec3(1.0f)) t->SetLocalScale(desc.scale);
        if (!desc.active) go->SetActive(false);
        byPath.emplace(desc.path, go);
        if (!desc.nested)
            for (const auto& child : desc.children) Make(child, t);
        return go;
    }

    // Walks the same tree as Make. Returns false at the first field that cannot be set, leaving
    // the rest of the fields at their defaults.
    bool Apply(const CompiledFile& file, const CompiledObject& desc, ContentError* error)
    {
        if (desc.nested) return true; // applied when made
        GameObject* go = byPath.at(desc.path);
        std::size_t index = 1; // components()[0] is the Transform
        for (const auto& c : desc.components)
        {
            Component* comp = go->components()[index++].get();
            if (!c.fields) continue;
            // With the object map and the live component passed in, the values checked during
            // compilation are now written, and references can be turned into the objects just
            // made.
            ApplyContext ctx{library, file, &byPath, desc.path, "", error};
            if (!ApplyFields(*c.type, c.type->self(comp), comp, *c.fields, PointerChild(c.pointer, "fields"), ctx))
                return false;
        }
        for (const auto& child : desc.children)
            if (!Apply(file, child, error)) return false;
        return true;
    }
};
} // namespace

// Returns the new root, or null after logging the error and copying it to error if one was passed.
// Either the whole instance comes to life or nothing of it remains.
GameObject* ContentLibrary::Instantiate(std::string_view path, Transform* parent, ContentError* error)
{
    ContentError local;
    auto file = Compile("templates", path, local);
    if (!file)
    {
        _world.log.LogError("cannot instantiate \"" + std::string(path) + "\": " + local.ToString());
        if (error) *error = local;
        return nullptr;
    }
    // A counter, not a flag, so a load that runs inside another does not end the outer one when it
    // finishes. It must come down again before WakeLoaded or the failure branch runs.
    ++_world._loadingDepth;
    Instancer inst{_world, *this, {}};
    GameObject* root = inst.Make(file->roots.front(), parent);
    const bool ok = inst.Apply(*file, file->roots.front(), &local);
    --_world._loadingDepth;
    if (!ok)
    {
        _world.log.LogError("cannot instantiate \"" + std::string(path) + "\": " + local.ToString());
        if (error) *error = local;
        _world.DestroyImmediate(root);
        return nullptr;
    }
    // Comes last, so the objects are woken with their fields and references already set.
    _world.WakeLoaded(root);
    return root;
}

// More lenient than Instantiate: when a field cannot be set the error is logged and false
// returned, but the objects stay in the world and are woken. Only a scene that fails to compile
// makes nothing, and that error is returned without being logged.
bool ContentLibrary::InstantiateScene(std::string_view name, ContentError* error)
{
    ContentError local;
    auto file = Compile("scenes", name, local);
    if (!file)
    {
        if (error) *error = local;
        return false;
    }
    ++_world._loadingDepth;
    Instancer inst{_world, *this, {}};
    // Held as Ref because waking one root may run code that destroys another; Get is then tested
    // before each wake.
    std::vector<Ref<GameObject>> roots;
    for (const auto& r : file->roots) roots.emplace_back(inst.Make(r, nullptr));
    bool ok = true;
    for (const auto& r : file->roots)
        if (ok) ok = inst.Apply(*file, r, &local);
    --_world._loadingDepth;
    if (!ok)
    {
        if (error) *error = local;
        _world.log.LogError("scene \"" + std::string(name) + "\": " + local.ToString());
    }
    for (auto& r : roots)
        if (GameObject* go = r.Get()) _world.WakeLoaded(go);
    return ok;
}

// Returns the one shared instance for this path, loading it on first use, so a change made through
// one holder is seen by all. Passing void as the expected type accepts an asset of any type.
std::shared_ptr<void> ContentLibrary::LoadAsset(std::string_view path, std::type_index expected, ContentError* error)
{
    const std::string key = Key("assets", path);
    const TypeInfo* want = expected == std::type_index(typeid(void)) ? nullptr : Registry().Find(expected);
    auto check = [&](const std::shared_ptr<void>& asset, const TypeInfo* actual) -> std::shared_ptr<void> {
        // Derived types pass. With want null, as for void, there is nothing to compare and the
        // asset is handed out as it is.
        if (want && actual && !actual->IsA(*want))
        {
            if (error) *error = {"assets/" + std::string(path) + ".json", 1, "/type", "", "",
                                 "asset is a " + actual->name + ", expected a " + want->name};
            return nullptr;
        }
        return asset;
    };
    // The type is checked again on each cache hit, since another caller may have loaded the asset
    // expecting something else.
    if (auto it = _assets.find(key); it != _assets.end()) return check(it->second, _assetTypes[key]);
    ContentError local;
    local.file = "assets/" + std::string(path) + ".json";
    auto fail = [&](std::string message, int line = 0, std::string pointer = "") -> std::shared_ptr<void> {
        local.message = std::move(message);
        local.line = line;
        local.pointer = std::move(pointer);
        if (error) *error = local;
        return nullptr;
    };
    if (!IsSafeRelativePath(path)) return fail("refused asset path \"" + std::string(path) + "\"");
    // An asset gets into _assets only once its fields are filled, so a circle such as A to B and
    // back to A would not be stopped by the cache; the stack finds it instead.
    if (std::find(_assetStack.begin(), _assetStack.end(), key) != _assetStack.end())
        return fail("asset \"" + std::string(path) + "\" refers to itself");
    const std::filesystem::path file = _root / "assets" / (std::string(path) + ".json");
    std::error_code ec;
    if (std::string problem = FileProblem(file); !problem.empty())
        return fail(problem == kNoSuchFile ? "no such asset \"" + std::string(path) + "\""
                                           : "asset \"" + std::string(path) + "\" " + problem);
    std::string text;
    JsonError jerr;
    json doc;
    if (!ReadTextFile(file, text, jerr) || !ParseJson(text, local.file, doc, jerr))
    {
        FromJsonError(jerr, error);
        return nullptr;
    }
    auto type = doc.find("type");
    if (type == doc.end() || !type->is_string()) return fail("an asset needs a \"type\"", 1, "");
    const TypeInfo* info = Registry().Find(type->get<std::string>());
    if (!info || info->category != TypeCategory::Record)
        return fail("unknown asset type \"" + type->get<std::string>() + "\"", LineOfPointer(text, "/type"), "/type");
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "type" && it.key() != "fields")
            return fail("unknown key \"" + it.key() + "\" (expected \"type\" and \"fields\")",
                        LineOfPointer(text, PointerChild("", it.key())), PointerChild("", it.key()));
    std::shared_ptr<void> instance = info->create();
    if (auto fields = doc.find("fields"); fields != doc.end())
    {
        CompiledFile ctxFile;
        ctxFile.label = local.file;
        ctxFile.text = text;
        // On the stack only while the fields are applied, as that is when a reference may load
        // further assets.
        _assetStack.push_back(key);
        ApplyContext ctx{*this, ctxFile, nullptr, "", "", &local};
        const bool ok = ApplyFields(*info, instance.get(), nullptr, *fields, "/fields", ctx);
        _assetStack.pop_back();
        if (!ok)
        {
            if (error) *error = local;
            return nullptr;
        }
    }
    // Runs after the fields are set and before the asset is cached, so an asset whose hook reports
    // a problem is not kept. An empty string means success.
    if (info->assetLoaded)
        if (std::string problem = info->assetLoaded(instance.get(), path, _root); !problem.empty())
            return fail(std::move(problem), LineOfPointer(text, "/fields"), "/fields");
    // Cached before the type check: an asset of the wrong type for this caller stays loaded for
    // one that asks for the right type.
    _assets[key] = instance;
    _assetTypes[key] = info;
    return check(instance, info);
}

// Releases the assets that only the cache still holds and returns how many. An asset held by
// another asset counts as used until its holder is gone, so a second call may release more.
std::size_t ContentLibrary::UnloadUnusedAssets()
{
    std::size_t released = 0;
    for (auto it = _assets.begin(); it != _assets.end();)
    {
        if (it->second.use_count() == 1)
        {
            // Goes first, because it->first is destroyed together with the entry erased on the
            // next line.
            _assetTypes.erase(it->first);
            it = _assets.erase(it);
            ++released;
        }
        else
            ++it;
    }
    return released;
}

// Picks the check by the first folder: "templates/props/Door.json" compiles kind "templates" with
// path "props/Door". The checks are the real loaders, so a good file ends up in the cache, and
// project.json replaces the current settings.
bool ContentLibrary::CheckFile(const std::filesystem::path& file, ContentError& error)
{
    error = {};
    const auto rel = file.lexically_relative(_root).generic_string();
    error.file = rel;
    if (std::string problem = FileProblem(file); !problem.empty())
    {
        error.message = problem;
        return false;
    }
    if (rel == "project.json") return LoadProject(&error);
    const std::size_t slash = rel.find('/');
    const std::string kind = slash == std::string::npos ? "" : rel.substr(0, slash);
    std::string path = slash == std::string::npos ? rel : rel.substr(slash + 1);
    // The length test keeps a file named just ".json" from being cut down to an empty path.
    if (path.size() > 5 && path.ends_with(".json")) path.resize(path.size() - 5);
    if (kind == "scenes" || kind == "templates") return Compile(kind, path, error) != nullptr;
    if (kind == "assets") return LoadAsset(path, typeid(void), &error) != nullptr;
    error.message = "not a content folder (expected scenes/, templates/ or assets/)";
    return false;
}

// Lists what CheckFile should be given. Ordinary files with another ending, such as images, are
// left out, and a root that cannot be opened gives an empty list.
std::vector<std::filesystem::path> ContentLibrary::AllFiles() const
{
    namespace fs = std::filesystem;
    std::vector<fs::path> out;
    std::error_code ec;
    // Links are not followed (a link loop or a link out of the folder is listed, not walked), and every
    // entry that is neither a folder nor a plain file is listed, so the check names it.
    for (auto it = fs::recursive_directory_iterator(_root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    {
        // A separate error code, so that one entry with an unreadable status does not end the
        // walk. Its type is then neither file nor folder, and the entry is listed.
        std::error_code sec;
        const fs::file_type type = it->symlink_status(sec).type();
        const bool json = it->path().extension() == ".json";
        if ((type == fs::file_type::regular && json) || (type == fs::file_type::directory && json) ||
            (type != fs::file_type::regular && type != fs::file_type::directory))
            out.push_back(it->path());
    }
    // Directory order is unspecified, so sorting gives the same list on each run and machine.
    std::sort(out.begin(), out.end());
    return out;
}
} // namespace engine
