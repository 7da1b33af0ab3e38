// The full-screen fade used for every scene change after the splash.
#pragma once
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include <string>

namespace engine
{
class TypeRegistry;
}

namespace game
{
class Black : public engine::Component
{
  public:
    /// Animator of the overlay, with the triggers "IN" (fade to black) and "OUT" (fade from black).
    engine::Ref<engine::Animator> blackAnimator;
    /// Loading indicator shown while the screen is covered.
    engine::Ref<engine::GameObject> loading;
    engine::Ref<engine::Text> loadingText;

    /// Fades to black; the fade animation then loads `sceneN`.
    void BlackIn(std::string sceneN);
    /// Fades from black.
    void BlackOut();
    /// Shows the overlay only.
    void BlackDef();
    /// Loads `sceneN` at once, without a fade.
    void OpenScene(std::string sceneN);
    /// Loads the stored scene name.
    void GotoScene();
    const std::string& sceneName() const { return _sceneName; }

    static void Register(engine::TypeRegistry& r);

private:
    engine::Routine LoadSceneIE();
    std::string _sceneName;
    bool _leaving = false; // BlackIn was asked for and its scene load has not started yet
};
} // namespace game
