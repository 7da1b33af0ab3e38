// The boot subsystem's types, in registration order.
#include "game/boot/Black.h"
#include "game/boot/BlackAnimatorEvent.h"
#include "game/boot/DoNotDestroy.h"
#include "game/boot/GameConfig.h"
#include "game/boot/GameDatas.h"
#include "game/boot/GameManagerHelper.h"
#include "game/boot/QualityManager.h"
#include "game/boot/SplashBlackOutEvent.h"
#include "game/boot/SplashManager.h"
#include "game/boot/StartOperations.h"
#include "game/boot/ZefaPrefab.h"

namespace game
{
// Gathers the boot types' registrations in one call, each type describing itself to the registry.
// Parts come before the records that hold them: Question before Country, and
// RenderPipelineSettings, DynamicConfig and Country before GameConfig.
void RegisterBootTypes(engine::TypeRegistry& r)
{
    RenderPipelineSettings::Register(r);
    DynamicConfig::Register(r);
    Question::Register(r);
    Country::Register(r);
    // Also registers the Publisher and GamePlayJoysticMode choices, which is why they have no line
    // of their own here.
    GameConfig::Register(r);
    GameDatas::Register(r);
    StartOperations::Register(r);
    QualityManager::Register(r);
    ZefaPrefab::Register(r);
    DoNotDestroy::Register(r);
    Black::Register(r);
    BlackAnimatorEvent::Register(r);
    SplashManager::Register(r);
    SplashBlackOutEvent::Register(r);
    GameManagerHelper::Register(r);
}
} // namespace game
