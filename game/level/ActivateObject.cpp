/*
 * Hides a list of objects on Awake and shows them all again when ActivateObjects is called, which
 * is also registered as an operation. Empty entries are skipped, and a repeated call fires the
 * animator's trigger again.
 */
#include "game/level/ActivateObject.h"
#include "engine/Registry.h"

namespace game
{
void ActivateObject::Awake()
{
    for (auto& o : objects)
        if (o) o->SetActive(false);
}

void ActivateObject::ActivateObjects()
{
    for (auto& o : objects)
        if (o) o->SetActive(true);
    if (animator) animator->SetTrigger("anim");
}

void ActivateObject::Register(engine::TypeRegistry& r)
{
    r.Component<ActivateObject>("ActivateObject")
        .Field("objects", &ActivateObject::objects)
        .Field("animator", &ActivateObject::animator)
        .Op("ActivateObjects", &ActivateObject::ActivateObjects);
}
} // namespace game
