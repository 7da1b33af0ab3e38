// The splash screen: shows the publisher's logo, preloads "Level" and hands over after its closing fade.
#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/boot/GameConfig.h"
#include "game/boot/GameDatas.h"
#include <memory>

namespace engine
{
class TypeRegistry;
}

namespace game
{
class SplashManager : public engine::Component
{
public:
    /// Closing fade overlay; its animation ends by calling SplashBlackOutEvent.ActivateScene.
    engine::Ref<engine::GameObject> blackOut;
    engine::Ref<engine::Text> loadingText;
    std::shared_ptr<GameConfig> gameConfig;
    std::shared_ptr<GameDatas> gameData;
    engine::Ref<engine::Image> brontavoLogo;
    engine::Ref<engine::Image> quesselLogo;
    engine::Ref<engine::Image> travimoLogo;

    /// Lets the closing fade start (from an animation or scene event).
    void LoadMenu();
    /// Allows the preloaded scene to activate.
    void ActivateScene();
    bool canActivateScene() const { return _canActivateScene; }

    void Awake() override;
    void Update() override;

    static void Register(engine::TypeRegistry& r);

private:
    engine::Routine SplashLoadIE();
    std::shared_ptr<engine::AsyncOperation> _asyncLoad;
    bool _canActivateScene = false;
    bool _activationAllowed = false;
};
} // namespace game
