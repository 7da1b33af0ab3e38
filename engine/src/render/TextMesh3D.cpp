// TextMesh3D: joins the render system while enabled; the render list reads it.
#include "engine/render/TextMesh3D.h"
#include "RenderMembership.h"
#include "engine/Registry.h"

namespace engine
{
void TextMesh3D::OnEnable()
{
    render::Join(this, &RenderSystem::texts);
}
void TextMesh3D::OnDisable()
{
    render::Leave(this, &RenderSystem::texts);
}

void TextMesh3D::Register(TypeRegistry& r)
{
    // The anchor is the UI's TextAlignment, registered with the UI types.
    r.Component<TextMesh3D>("TextMesh3D")
        .Field("text", &TextMesh3D::text)
        .Field("color", &TextMesh3D::color)
        .Field("fontSize", &TextMesh3D::fontSize)
        .Field("characterSize", &TextMesh3D::characterSize)
        .Field("anchor", &TextMesh3D::anchor)
        .Field("material", &TextMesh3D::material);
}
} // namespace engine
