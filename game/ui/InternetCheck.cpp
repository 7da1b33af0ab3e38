// Hides the connection-lost overlay while online.
#include "game/ui/InternetCheck.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "game/ui/Utilitiess.h"

namespace game
{
void InternetCheck::Update()
{
    if (Utilitiess::InternetStatus()) gameObject()->SetActive(false);
}

void InternetCheck::Register(engine::TypeRegistry& r)
{
    r.Component<InternetCheck>("InternetCheck");
}
} // namespace game
