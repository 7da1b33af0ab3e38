// Material property and keyword access; lists are short, so a linear search beats a map here.
#include "engine/render/Material.h"
#include "engine/Registry.h"
#include <algorithm>

namespace engine
{
namespace
{
// This name stands for the `color` field: the colour accessors below route it there and never look
// it up in `colors`.
constexpr std::string_view kMainColor = "_Color";

// Templated on the list so const methods get const iterators and setters get writable ones. The
// first match wins if a name occurs twice, and `end()` means absent.
template <class List> auto FindNamed(List& list, std::string_view name)
{
    return std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.name == name; });
}
} // namespace

void Material::SetFloat(std::string_view property, float value)
{
    // Overwriting in place keeps one entry per name; only an unknown name grows the list, which
    // can invalidate iterators and references into it.
    if (auto it = FindNamed(floats, property); it != floats.end())
        it->value = value;
    else
        floats.push_back({std::string(property), value});
}

float Material::GetFloat(std::string_view property, float fallback) const
{
    auto it = FindNamed(floats, property);
    return it != floats.end() ? it->value : fallback;
}

void Material::SetColor(std::string_view property, Color value)
{
    // Tested before the search, so an entry named "_Color" placed directly in `colors` is neither
    // updated here nor read by GetColor.
    if (property == kMainColor)
        color = value;
    else if (auto it = FindNamed(colors, property); it != colors.end())
        it->value = value;
    else
        colors.push_back({std::string(property), value});
}

Color Material::GetColor(std::string_view property, Color fallback) const
{
    // The main colour always exists, so `fallback` is ignored for it.
    if (property == kMainColor) return color;
    auto it = FindNamed(colors, property);
    return it != colors.end() ? it->value : fallback;
}

bool Material::HasProperty(std::string_view property) const
{
    // True for "_Color" even when both lists are empty; keywords do not count as properties.
    return property == kMainColor || FindNamed(floats, property) != floats.end() ||
           FindNamed(colors, property) != colors.end();
}

void Material::EnableKeyword(std::string_view keyword)
{
    // Enabling twice leaves a single entry.
    if (!IsKeywordEnabled(keyword)) keywords.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword)
{
    // Removes every copy, including duplicates written straight into `keywords`; an absent keyword
    // changes nothing.
    std::erase_if(keywords, [&](const std::string& k) { return k == keyword; });
}

bool Material::IsKeywordEnabled(std::string_view keyword) const
{
    return std::find(keywords.begin(), keywords.end(), keyword) != keywords.end();
}

// The property records are registered with the material that holds them.
void Material::Register(TypeRegistry& r)
{
    r.Record<MaterialFloat>("MaterialFloat")
        .Field("name", &MaterialFloat::name)
        .Field("value", &MaterialFloat::value);
    r.Record<MaterialColor>("MaterialColor")
        .Field("name", &MaterialColor::name)
        .Field("value", &MaterialColor::value);
    // The main colour is registered as its own field, matching how SetColor stores it apart from
    // `colors`.
    r.Record<Material>("Material")
        .Field("name", &Material::name)
        .Field("color", &Material::color)
        .Field("floats", &Material::floats)
        .Field("colors", &Material::colors)
        .Field("keywords", &Material::keywords);
}
} // namespace engine
