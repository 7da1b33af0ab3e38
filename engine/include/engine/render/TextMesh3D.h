// Text placed in the 3D scene (labels over characters, signs), drawn by the front end.
#pragma once
#include "engine/TextAlignment.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/render/Material.h"
#include <memory>
#include <string>

namespace engine
{
class TypeRegistry;

/// Which point of the text block sits at the transform's position.
using TextMeshAnchor = TextAlignment;

class TextMesh3D : public Component
{
  public:
    static void Register(TypeRegistry& r);

    std::string text;
    Color color = Color::White();
    /// Largest pixel size the glyphs are rasterised at (sharpness, not world size): the text is drawn at
    /// the size it shows on screen up to this, and magnified beyond it.
    float fontSize = 64.0f;
    /// World height of one line before the transform's scale.
    float characterSize = 1.0f;
    TextMeshAnchor anchor = TextMeshAnchor::MiddleCenter;
    /// Optional shared material; null uses the front end's text material.
    std::shared_ptr<Material> material;

    void OnEnable() override;
    void OnDisable() override;
};
} // namespace engine
