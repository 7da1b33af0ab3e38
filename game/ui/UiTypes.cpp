// The HUD's types, one line each; every type registers itself beside its own source.
#include "game/ui/AnalyticsBootstrap.h"
#include "game/ui/CanvasManager.h"
#include "game/ui/DamageIndicator.h"
#include "game/ui/ExitScript.h"
#include "game/ui/FpsDisplay.h"
#include "game/ui/HapticBtn.h"
#include "game/ui/HpBarPosition.h"
#include "game/ui/InternetCheck.h"
#include "game/ui/LocalNotificationScript.h"
#include "game/ui/MenuManager.h"
#include "game/ui/RateUs.h"
#include "game/ui/SoundBtn.h"
#include "game/ui/UIAnimationEvents.h"
#include "game/ui/UIManager.h"

namespace game
{
// Takes the registry from the caller and passes it to each HUD type's own static Register in turn,
// so a type's details stay beside its source. The list is written by hand: a new HUD type has to
// be included above and given a line here, or this function will not register it.
void RegisterUiTypes(engine::TypeRegistry& r)
{
    UIManager::Register(r);
    DamageIndicator::Register(r);
    UIAnimationEvents::Register(r);
    MenuManager::Register(r);
    AnalyticsBootstrap::Register(r);
    LocalNotificationScript::Register(r);
    RateUs::Register(r);
    InternetCheck::Register(r);
    SoundBtn::Register(r);
    HapticBtn::Register(r);
    ExitScript::Register(r);
    CanvasManager::Register(r);
    FpsDisplay::Register(r);
    HpBarPosition::Register(r);
}
} // namespace game
