// The HUD's types, one line each; every type registers itself beside its own source.
#include "game/ui/DamageIndicator.h"
#include "game/ui/MenuManager.h"
#include "game/ui/UIAnimationEvents.h"
#include "game/ui/UIManager.h"

namespace game
{
void RegisterUiTypes(engine::TypeRegistry& r)
{
    UIManager::Register(r);
    DamageIndicator::Register(r);
    UIAnimationEvents::Register(r);
    MenuManager::Register(r);
}
} // namespace game
