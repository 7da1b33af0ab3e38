// Registration of the engine's own component and record types.
#include "engine/Registry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine
{
void RegisterAnimationTypes(TypeRegistry& r);
void RegisterNavTypes(TypeRegistry& r);
void RegisterRagdollTypes(TypeRegistry& r);
void RegisterIkTypes(TypeRegistry& r);

namespace
{
void RegisterUi(TypeRegistry& r)
{
    r.Component<Text>("Text").Field("text", &Text::text).Field("color", &Text::color).Field("fontSize", &Text::fontSize);
    r.Component<Image>("Image")
        .Field("color", &Image::color)
        .Field("fillAmount", &Image::fillAmount)
        .Field("sprite", &Image::sprite);
}
} // namespace

void RegisterEngineTypes()
{
    static bool done = false;
    if (done) return;
    done = true;
    TypeRegistry& r = Registry();
    RegisterAnimationTypes(r);
    RegisterUi(r);
    // Each engine service adds its registration call below (declared at the top of this file).
    RegisterNavTypes(r);
    RegisterRagdollTypes(r);
    RegisterIkTypes(r);
}
} // namespace engine
