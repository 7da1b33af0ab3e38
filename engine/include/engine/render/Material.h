// Materials: a colour, named float and colour properties and shader keywords, shared as content assets.
#pragma once
#include "engine/Color.h"
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class TypeRegistry;

struct MaterialFloat
{
    std::string name;
    float value = 0.0f;
};

struct MaterialColor
{
    std::string name;
    Color value = Color::White();
};

/// Loaded from "assets/<Path>.json" (type "Material") as one instance shared by every user in a
/// world: a change to it shows on all of them. To change one object only, give it a Clone() (or use
/// ShapeRenderer::InstanceMaterial()). The property "_Color" is the `color` field (an entry of that
/// name in `colors` is never read).
struct Material
{
    static void Register(TypeRegistry& r);

    std::string name;
    /// Main colour, read and written as "_Color" too.
    Color color = Color::White();
    std::vector<MaterialFloat> floats;
    std::vector<MaterialColor> colors;
    /// Enabled shader keywords, each once.
    std::vector<std::string> keywords;

    /// Sets a float property, adding it when absent.
    void SetFloat(std::string_view property, float value);
    /// The float property, or `fallback` when absent.
    float GetFloat(std::string_view property, float fallback = 0.0f) const;
    void SetColor(std::string_view property, Color value);
    /// The colour property, or `fallback` when absent.
    Color GetColor(std::string_view property, Color fallback = Color::White()) const;
    /// True for "_Color" and every float or colour property set.
    bool HasProperty(std::string_view property) const;

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;

    /// An independent copy for one user; later changes to either do not reach the other.
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }
};
} // namespace engine
