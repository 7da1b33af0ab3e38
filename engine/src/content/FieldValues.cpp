// Authored values: scalars, vectors, colours, enums, arrays, records, references, assets and bindings.
#include "FieldValues.h"
#include "engine/JsonText.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace engine
{
using nlohmann::json;

// Fills the error record only if the caller supplied one, and returns false in either case, so a
// check can end with "return ctx.Fail(...)". The object path and field name come from the context
// as it stands at the call, so callers must set both before they validate a value.
bool ApplyContext::Fail(const std::string& pointer, const std::string& message) const
{
    if (error)
    {
        error->file = file.label;
        error->line = LineOfPointer(file.text, pointer);
        error->pointer = pointer;
        error->objectPath = objectPath;
        error->field = field;
        error->message = message;
    }
    return false;
}

namespace
{
// The table is indexed by the numeric value of the kind, so its entries must stand in the order of
// the FieldKind enumerators. A kind added in the middle of the enum needs its text at the same
// place here.
const char* KindName(FieldKind k)
{
    static const char* names[] = {"a bool",   "an integer", "a number", "a number",     "a string",
                                  "an enum",  "a 2-vector", "a 3-vector", "a 4-vector", "a colour",
                                  "Euler angles", "an array", "a record", "an object reference",
                                  "a component reference", "an asset reference", "a list of bindings"};
    return names[static_cast<int>(k)];
}

// An authored number a float can hold and the game can use: finite and within kMaxNumber.
bool Usable(const json& v, float& out)
{
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    // The limits are tested on the double, before narrowing, and out is left untouched when the
    // value is refused.
    if (!std::isfinite(d) || std::abs(d) > ContentLibrary::kMaxNumber) return false;
    out = static_cast<float>(d);
    return true;
}

// "in [0, 3600]": the values a field can use, as a fault names them.
std::string RangeText(const FieldInfo& f)
{
    // Integer fields are not held to kMaxNumber, so their own min and max are shown unchanged. For
    // the other kinds an open end is replaced by the limit that is really enforced: min 0 with an
    // infinite max prints 0 and kMaxNumber.
    const double limit =
        f.kind == FieldKind::Int ? std::numeric_limits<double>::infinity() : ContentLibrary::kMaxNumber;
    const double lo = std::max(f.min, -limit), hi = std::min(f.max, limit);
    // Only an Int field can still be open at both ends here, because the other kinds were clamped
    // above.
    if (std::isinf(lo) && std::isinf(hi)) return "in range";
    char buf[64];
    std::snprintf(buf, sizeof buf, "in [%g, %g]", lo, hi);
    return buf;
}

// Accepts an array of exactly n numbers or an object with the first n of the keys x, y, z, w; n
// may be at most 4. A failure part way leaves the earlier numbers in out, so callers that need all
// or nothing pass a local buffer.
bool ReadFloats(const json& v, int n, float* out)
{
    if (v.is_array())
    {
        if (static_cast<int>(v.size()) != n) return false;
        for (int i = 0; i < n; ++i)
        {
            if (!Usable(v[static_cast<std::size_t>(i)], out[i])) return false;
        }
        return true;
    }
    if (v.is_object())
    {
        static const char* keys[] = {"x", "y", "z", "w"};
        for (int i = 0; i < n; ++i)
        {
            auto it = v.find(keys[i]);
            if (it == v.end() || !Usable(*it, out[i])) return false;
        }
        // All n keys were found, so an equal size proves there is no extra one. For n = 3, an
        // object that also has "w" has size 4 and is refused.
        return v.size() == static_cast<std::size_t>(n);
    }
    return false;
}

// Returns -1 for a character that is not a hex digit, which cannot be confused with a digit value
// of 0 to 15.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes "#rrggbb", "#rrggbbaa", three or four numbers, or an object with x, y, z and w. Alpha is 1
// when it is left out. Numeric channels are held only to the general number limit, not to 0..1,
// and c is written only on success.
bool ReadColor(const json& v, Color& c)
{
    if (v.is_string())
    {
        const std::string s = v.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
        float ch[4] = {0, 0, 0, 1};
        // Each step reads the two digits after position i, skipping the '#'. In "#ff8000", i = 2
        // reads "80", which is 128, so ch[1] becomes 128 / 255, about 0.502. The length test above
        // keeps s[i + 2] inside the string; only the nine-character form reaches i = 6 and sets
        // alpha.
        for (std::size_t i = 0; i + 1 < s.size(); i += 2)
        {
            const int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
            if (hi < 0 || lo < 0) return false;
            ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        c = {ch[0], ch[1], ch[2], ch[3]};
        return true;
    }
    float ch[4] = {0, 0, 0, 1};
    if (v.is_array() && v.size() == 3)
    {
        if (!ReadFloats(v, 3, ch)) return false;
    }
    else if (!ReadFloats(v, 4, ch))
        return false;
    c = {ch[0], ch[1], ch[2], ch[3]};
    return true;
}

// The accepted range joins the signed and unsigned ranges of one and two byte fields, since the
// width alone does not tell them apart: one byte takes -128 to 255. Wider fields take the int32
// range. A number written as 1.0 is a JSON float and is refused. out may hold the value even when
// the result is false.
bool ReadInt(const json& v, int bytes, int64_t& out)
{
    if (!v.is_number_integer()) return false;
    // Without this test the largest uint64 value would convert to -1 and then pass the range check
    // below.
    if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
        return false;
    out = v.get<int64_t>();
    const int64_t lo = bytes == 1 ? -128 : bytes == 2 ? -32768 : std::numeric_limits<int32_t>::min();
    const int64_t hi = bytes == 1 ? 255 : bytes == 2 ? 65535 : std::numeric_limits<int32_t>::max();
    return out >= lo && out <= hi;
}

// Expects a value that ReadInt accepted for the same width. The cast keeps the low bits, so 200 in
// one byte is stored as -56, the same bits an unsigned byte field reads back as 200. Any width
// other than 1 or 2 writes four bytes.
void StoreInt(void* address, int bytes, int64_t value)
{
    switch (bytes)
    {
    case 1:
        *static_cast<int8_t*>(address) = static_cast<int8_t>(value);
        break;
    case 2:
        *static_cast<int16_t*>(address) = static_cast<int16_t>(value);
        break;
    default:
        *static_cast<int32_t*>(address) = static_cast<int32_t>(value);
        break;
    }
}

// {"ref": "Root/Child"} -> the path; null -> empty; anything else is a fault.
bool RefPath(const json& v, std::string& path)
{
    if (v.is_null())
    {
        path.clear();
        return true;
    }
    if (!v.is_object() || v.size() != 1) return false;
    auto it = v.find("ref");
    if (it == v.end() || !it->is_string()) return false;
    path = it->get<std::string>();
    // An empty "ref" is a fault, so an empty path with a true result can only mean null.
    return !path.empty();
}

// The object at `path` of `file`, looking inside template instances: "Level/Woman/Pelvis" is the
// object "Pelvis" below the root of the template that "Level/Woman" instantiates. `shown` is the path
// as the referring file writes it; inside an instance (`nested`) a miss leaves `fault` empty for the
// caller, which knows the instance, to word.
const CompiledObject* Resolve(const CompiledFile& file, const std::string& path, const std::string& shown,
                              bool nested, std::string& fault)
{
    // This comes before the lookup because byPath yields a single object per path and would
    // silently pick one of the two. The fault is set at every depth, so the calling level keeps it
    // instead of wording a plain miss.
    if (file.ambiguousPaths.count(path))
    {
        fault = "is ambiguous: two objects have that path";
        return nullptr;
    }
    if (auto it = file.byPath.find(path); it != file.byPath.end()) return it->second;
    // The longest leading part that names a template instance holds the rest of the path.
    for (std::size_t slash = path.rfind('/'); slash != std::string::npos && slash > 0;
         slash = path.rfind('/', slash - 1))
    {
        auto it = file.byPath.find(path.substr(0, slash));
        if (it == file.byPath.end()) continue;
        // The nearest known ancestor decides. If it is a plain object there is no template to look
        // into, and if its path is ambiguous there is no telling which instance is meant, so
        // shorter prefixes are not tried.
        if (!it->second->nested || file.ambiguousPaths.count(it->first)) break;
        const CompiledFile& inner = *it->second->nested;
        const std::string rest = path.substr(slash);
        // The instance carries its own name in the referring file, so the template's root name
        // takes the place of the prefix. With a root called "Body", "Level/Woman/Pelvis" is looked
        // up as "Body/Pelvis". The template must have at least one root.
        const std::string innerPath = inner.roots.front().name + rest;
        if (const CompiledObject* found = Resolve(inner, innerPath, shown, true, fault)) return found;
        // A fault already worded at a deeper level is kept. The rest is a tail of the path as
        // authored, so cutting its length from shown gives the instance: 18 characters less the 7
        // of "/Pelvis" leaves "Level/Woman".
        if (fault.empty())
            fault = "names no object inside template \"" + inner.path + "\" (instance \"" +
                    shown.substr(0, shown.size() - rest.size()) + "\", looked for \"" + innerPath + "\" in " +
                    inner.label + ")";
        return nullptr;
    }
    if (!nested) fault = "names no object of this file";
    return nullptr;
}

// Searches the compiled file, not live objects, so references can be checked before anything is
// instantiated. Each fault text is a predicate that continues the sentence begun here.
const CompiledObject* FindTarget(const std::string& path, const std::string& pointer, ApplyContext& ctx)
{
    std::string fault;
    const CompiledObject* found = Resolve(ctx.file, path, path, false, fault);
    if (!found) ctx.Fail(pointer, "reference \"" + path + "\" " + fault);
    return found;
}

// ctx.instances must be set by now; callers get here only when they have a live destination to
// write to.
GameObject* InstanceAt(const std::string& path, ApplyContext& ctx)
{
    auto it = ctx.instances->find(path);
    return it == ctx.instances->end() ? nullptr : it->second;
}

bool HasComponentOf(const CompiledObject& obj, const TypeInfo& type)
{
    // An instance shows the components of its template's root, so those are searched and
    // obj.components is not consulted.
    if (obj.nested)
    {
        const CompiledObject& root = obj.nested->roots.front();
        for (const auto& c : root.components)
            if (c.type->IsA(type)) return true;
        return false;
    }
    for (const auto& c : obj.components)
        if (c.type->IsA(type)) return true;
    return false;
}

// Checks a binding against the compiled file and then, if out is given, connects it to the live
// component. With a null out the same checks run but no instance is needed. out is not written
// until every check has passed.
bool ApplyBinding(const json& b, const std::string& pointer, Binding* out, ApplyContext& ctx)
{
    if (!b.is_object()) return ctx.Fail(pointer, "a binding is an object {\"target\", \"op\", ...}");
    // Unknown keys are refused first, so a misspelt optional key such as "arg" is reported at its
    // own place and not taken as absent.
    for (auto it = b.begin(); it != b.end(); ++it)
        if (it.key() != "target" && it.key() != "component" && it.key() != "op" && it.key() != "arg")
            return ctx.Fail(PointerChild(pointer, it.key()), "unknown key \"" + it.key() + "\" in a binding");
    auto target = b.find("target");
    auto op = b.find("op");
    if (target == b.end() || !target->is_string()) return ctx.Fail(pointer, "a binding needs a \"target\" path");
    if (op == b.end() || !op->is_string()) return ctx.Fail(pointer, "a binding needs an \"op\" name");
    const std::string path = target->get<std::string>();
    const std::string opName = op->get<std::string>();
    const CompiledObject* obj = FindTarget(path, PointerChild(pointer, "target"), ctx);
    if (!obj) return false;
    const TypeInfo* wanted = nullptr;
    if (auto comp = b.find("component"); comp != b.end())
    {
        if (!comp->is_string() || !(wanted = Registry().Find(comp->get<std::string>())))
            return ctx.Fail(PointerChild(pointer, "component"), "unknown component type in a binding");
        if (!HasComponentOf(*obj, *wanted))
            return ctx.Fail(PointerChild(pointer, "component"),
                            "object \"" + path + "\" has no " + wanted->name + " component");
    }
    // The first component of the object (or of the named type) that has the operation.
    const std::vector<CompiledComponent>& comps =
        obj->nested ? obj->nested->roots.front().components : obj->components;
    // holder is the type of the component that was matched and is used below to find its live
    // counterpart. owner is the type FindOp reports for the operation and is handed on in the
    // binding.
    const TypeInfo* holder = nullptr;
    const TypeInfo* owner = nullptr;
    const OpInfo* info = nullptr;
    for (const auto& c : comps)
    {
        if (wanted && !c.type->IsA(*wanted)) continue;
        // info is overwritten on each pass, so a null after the loop means that no eligible
        // component has the operation.
        if ((info = c.type->FindOp(opName, &owner)))
        {
            holder = c.type;
            break;
        }
    }
    if (!info)
        return ctx.Fail(PointerChild(pointer, "op"),
                        "no component of \"" + path + "\" has a bindable operation \"" + opName + "\"");
    OpArg arg;
    // True when the operation takes an argument and none is authored. A Float operation without
    // "arg" keeps it true; with "arg": 0.5 it becomes false and arg.f holds 0.5. Giving "arg" to
    // an operation that takes none is a fault, even if it is null.
    bool dynamicArg = info->arg != ArgKind::None;
    if (auto a = b.find("arg"); a != b.end())
    {
        if (info->arg == ArgKind::None || !ParseOpArg(info->arg, *a, arg))
            return ctx.Fail(PointerChild(pointer, "arg"), "argument does not fit operation \"" + opName + "\"");
        dynamicArg = false;
        // The path test must stay first: a name it refuses is never joined to the content root. A
        // scene argument is written without folder or extension, so "Level1" stands for
        // scenes/Level1.json.
        if (info->argNamesScene &&
            (!ContentLibrary::IsSafeRelativePath(arg.s) ||
             !ctx.library.FileProblem(ctx.library.root() / "scenes" / (arg.s + ".json")).empty()))
            return ctx.Fail(PointerChild(pointer, "arg"),
                            "operation \"" + opName + "\" loads scene \"" + arg.s + "\", which is not a scene file");
    }
    if (!out) return true;
    GameObject* go = InstanceAt(path, ctx);
    if (!go) return ctx.Fail(pointer, "binding target missing from the instance");
    // Compares for the exact type, not with IsA, because holder came from the compiled component
    // itself. With several components of that type the first is taken.
    for (const auto& c : go->components())
        if (c->typeInfo() == holder)
        {
            out->target = c.get();
            break;
        }
    out->op = info;
    out->owner = owner;
    out->arg = arg;
    out->dynamicArg = dynamicArg;
    return true;
}
} // namespace

// out.kind is set even when parsing fails, and only the member that belongs to the kind is
// written. Int is strict, so 3.0 is refused, while Float also takes whole numbers.
bool ParseOpArg(ArgKind kind, const json& v, OpArg& out)
{
    out.kind = kind;
    switch (kind)
    {
    case ArgKind::None:
        return true;
    case ArgKind::Int:
    {
        int64_t i = 0;
        if (!ReadInt(v, 4, i)) return false;
        out.i = static_cast<int>(i);
        return true;
    }
    case ArgKind::Float:
        return Usable(v, out.f);
    case ArgKind::Bool:
        if (!v.is_boolean()) return false;
        out.b = v.get<bool>();
        return true;
    case ArgKind::String:
        if (!v.is_string()) return false;
        out.s = v.get<std::string>();
        return true;
    }
    return false;
}

// Validates v for field f and stores it at a. A null a means check only: the same tests run,
// including asset loading, but nothing is written and no live object is looked up. Arrays, records
// and events write as they go, so a failure inside one can leave the earlier parts already stored.
bool ApplyValue(const FieldInfo& f, void* a, const json& v, const std::string& pointer, ApplyContext& ctx)
{
    const std::string expected = std::string("expected ") + KindName(f.kind);
    switch (f.kind)
    {
    case FieldKind::Bool:
        if (!v.is_boolean()) return ctx.Fail(pointer, expected);
        if (a) *static_cast<bool*>(a) = v.get<bool>();
        return true;
    case FieldKind::Int:
    {
        int64_t i = 0;
        // Two limits apply: the storage width first, then the field's own range. In a one-byte
        // field with max 10, 200 passes ReadInt and is refused by the comparison.
        if (!ReadInt(v, f.scalarBytes, i) || static_cast<double>(i) < f.min || static_cast<double>(i) > f.max)
            return ctx.Fail(pointer, expected + " " + RangeText(f));
        if (a) StoreInt(a, f.scalarBytes, i);
        return true;
    }
    case FieldKind::Float:
    case FieldKind::Double:
    {
        if (!v.is_number()) return ctx.Fail(pointer, expected);
        const double d = v.get<double>();
        if (!std::isfinite(d) || std::abs(d) > ContentLibrary::kMaxNumber || d < f.min || d > f.max)
            return ctx.Fail(pointer, expected + " " + RangeText(f));
        if (a && f.kind == FieldKind::Float) *static_cast<float*>(a) = static_cast<float>(d);
        if (a && f.kind == FieldKind::Double) *static_cast<double*>(a) = d;
        return true;
    }
    case FieldKind::String:
        if (!v.is_string()) return ctx.Fail(pointer, expected);
        // The field's own check is optional. It returns the fault text, and an empty text means
        // the string is accepted.
        if (f.checkString)
            if (const std::string fault = f.checkString(v.get_ref<const std::string&>(), ctx.library.root());
                !fault.empty())
                return ctx.Fail(pointer, fault);
        if (a) *static_cast<std::string*>(a) = v.get<std::string>();
        return true;
    case FieldKind::Enum:
    {
        const EnumInfo* info = Registry().FindEnum(f.target);
        int64_t value = 0;
        if (v.is_string())
        {
            // An enum missing from the registry makes every name unknown, while numbers are still
            // accepted. A number is checked only for fitting the storage width, not for matching a
            // named value.
            const int* found = info ? info->ValueOf(v.get<std::string>()) : nullptr;
            if (!found) return ctx.Fail(pointer, "unknown enum value \"" + v.get<std::string>() + "\"");
            value = *found;
        }
        else if (!ReadInt(v, f.scalarBytes, value))
            return ctx.Fail(pointer, "expected an enum name or number");
        if (a) StoreInt(a, f.scalarBytes, value);
        return true;
    }
    case FieldKind::Vec2:
    case FieldKind::Vec3:
    case FieldKind::Vec4:
    case FieldKind::Quat:
    {
        // A rotation is authored as three Euler angles, so Quat reads 3 numbers and is converted
        // when stored.
        const int n = f.kind == FieldKind::Vec2 ? 2 : f.kind == FieldKind::Vec4 ? 4 : 3;
        float out[4] = {};
        if (!ReadFloats(v, n, out))
            return ctx.Fail(pointer, expected + " ([x, y...] of numbers within +-1e+06)");
        if (!a) return true;
        if (f.kind == FieldKind::Vec2) *static_cast<glm::vec2*>(a) = {out[0], out[1]};
        if (f.kind == FieldKind::Vec3) *static_cast<glm::vec3*>(a) = {out[0], out[1], out[2]};
        if (f.kind == FieldKind::Vec4) *static_cast<glm::vec4*>(a) = {out[0], out[1], out[2], out[3]};
        if (f.kind == FieldKind::Quat) *static_cast<glm::quat*>(a) = QuatFromEuler({out[0], out[1], out[2]});
        return true;
    }
    case FieldKind::Color:
    {
        Color c;
        if (!ReadColor(v, c)) return ctx.Fail(pointer, expected + " (\"#rrggbb[aa]\" or [r, g, b, a])");
        if (a) *static_cast<Color*>(a) = c;
        return true;
    }
    case FieldKind::Array:
    {
        if (!v.is_array()) return ctx.Fail(pointer, expected);
        // The array gets its final size before any element address is taken, since a later resize
        // could move the elements. Elements beyond the authored count are dropped.
        if (a) f.arrayResize(a, v.size());
        for (std::size_t i = 0; i < v.size(); ++i)
            if (!ApplyValue(*f.element, a ? f.arrayAt(a, i) : nullptr, v[i], PointerChild(pointer, i), ctx))
                return false;
        return true;
    }
    case FieldKind::Record:
    {
        const TypeInfo* type = Registry().Find(f.target);
        if (!type) return ctx.Fail(pointer, "record type of this field is not registered");
        if (!v.is_object()) return ctx.Fail(pointer, "expected a " + type->name + " record");
        // A record is not a component, so null is passed and ApplyFields addresses all its fields
        // from a.
        return ApplyFields(*type, a, nullptr, v, pointer, ctx);
    }
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
    {
        std::string path;
        if (!RefPath(v, path)) return ctx.Fail(pointer, expected + " ({\"ref\": \"Root/Child\"} or null)");
        // A null reference is valid and returns before any write, so the field keeps the value it
        // had.
        if (path.empty()) return true;
        const CompiledObject* obj = FindTarget(path, pointer, ctx);
        if (!obj) return false;
        const TypeInfo* target = f.kind == FieldKind::ComponentRef ? Registry().Find(f.target) : nullptr;
        // A target type that is unregistered or is not a component skips this test; whether it
        // fits is then settled by assignComponent on the live object.
        if (target && target->category == TypeCategory::Component && !HasComponentOf(*obj, *target))
            return ctx.Fail(pointer, "object \"" + path + "\" has no " + target->name + " component");
        if (!a) return true;
        GameObject* go = InstanceAt(path, ctx);
        if (!go) return ctx.Fail(pointer, "reference target missing from the instance");
        if (f.kind == FieldKind::ObjectRef)
        {
            *static_cast<Ref<GameObject>*>(a) = go;
            return true;
        }
        // assignComponent both tests and stores: the first component it accepts ends the search.
        for (const auto& c : go->components())
            if (f.assignComponent(a, c.get())) return true;
        return ctx.Fail(pointer, "object \"" + path + "\" has no component of the referenced type");
    }
    case FieldKind::AssetRef:
    {
        std::string path;
        if (v.is_string())
            path = v.get<std::string>();
        else if (v.is_object() && v.size() == 1 && v.contains("asset") && v["asset"].is_string())
            path = v["asset"].get<std::string>();
        else if (v.is_null())
            return true;
        else
            return ctx.Fail(pointer, expected + " ({\"asset\": \"Path\"})");
        ContentError inner;
        // Runs in a check-only pass too, so an asset that fails to load is reported there. The
        // inner error is folded into the message, which keeps the fault at this field's place in
        // the file.
        std::shared_ptr<void> asset = ctx.library.LoadAsset(path, f.target, &inner);
        if (!asset) return ctx.Fail(pointer, "asset \"" + path + "\": " + inner.ToString());
        if (a) f.assignAsset(a, asset);
        return true;
    }
    case FieldKind::Event:
    {
        if (!v.is_array()) return ctx.Fail(pointer, expected);
        Event* e = static_cast<Event*>(a);
        // Authored bindings replace the ones the event had; they are not added to them.
        if (e) e->bindings.clear();
        for (std::size_t i = 0; i < v.size(); ++i)
        {
            Binding b;
            if (!ApplyBinding(v[i], PointerChild(pointer, i), e ? &b : nullptr, ctx)) return false;
            if (e) e->bindings.push_back(std::move(b));
        }
        return true;
    }
    }
    return ctx.Fail(pointer, "unsupported field kind");
}

// Applies only the fields that are present, so the others keep their values. The first fault stops
// the loop, with earlier fields already written.
bool ApplyFields(const TypeInfo& type, void* self, Component* component, const json& fields,
                 const std::string& pointer, ApplyContext& ctx)
{
    if (!fields.is_object()) return ctx.Fail(pointer, "expected an object of " + type.name + " fields");
    const std::string outerField = ctx.field;
    // The JSON object iterates in sorted key order, not in authored order, so neither the order of
    // writes nor the first fault reported follows the file.
    for (auto it = fields.begin(); it != fields.end(); ++it)
    {
        const TypeInfo* owner = nullptr;
        const FieldInfo* f = type.FindField(it.key(), &owner);
        const std::string at = PointerChild(pointer, it.key());
        // Nested records build a dotted name for faults: "speed" inside "stats" becomes
        // "stats.speed". Array indexes appear only in the pointer.
        ctx.field = outerField.empty() ? it.key() : outerField + "." + it.key();
        if (!f) return ctx.Fail(at, type.name + " has no field \"" + it.key() + "\"");
        void* ownerSelf = self;
        // An inherited field is addressed relative to the type that declares it, and that part of
        // the component may start at another address than self. Using self for it could write to
        // the wrong memory.
        if (self && component && owner != &type) ownerSelf = owner->self(component);
        if (!ApplyValue(*f, ownerSelf ? f->address(ownerSelf) : nullptr, it.value(), at, ctx)) return false;
    }
    // Needed for arrays of records: without it the second element of "items" would start from
    // "items.speed" and report "items.speed.speed".
    ctx.field = outerField;
    return true;
}
} // namespace engine
