// Text: drawn by the front ends; only its registration lives here.
#include "engine/ui/Text.h"
#include "engine/Registry.h"

namespace engine
{
void Text::Register(TypeRegistry& r)
{
    r.Component<Text>("Text")
        .Field("text", &Text::text)
        .Field("color", &Text::color)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("bold", &Text::bold)
        .Field("raycastTarget", &Text::raycastTarget);
}
} // namespace engine
