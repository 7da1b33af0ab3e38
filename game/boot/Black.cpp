// Fade scene change: trigger "IN", the animation's event starts the load, the new level fades "OUT".
#include "game/boot/Black.h"
#include "engine/Registry.h"
#include "engine/World.h"

namespace game
{
void Black::BlackIn(std::string sceneN)
{
    gameObject()->SetActive(true);
    _sceneName = std::move(sceneN);
    _leaving = true;
    if (!blackAnimator) return;
    blackAnimator->ResetTrigger("OUT"); // an opening asked for earlier in the frame must not cut the fade
    blackAnimator->SetTrigger("IN");
}

void Black::BlackOut()
{
    // A scene that opens after a navigation away from it was already asked for (in its first frame)
    // leaves the screen covered: the navigation goes on.
    if (_leaving) return;
    gameObject()->SetActive(true);
    if (blackAnimator) blackAnimator->SetTrigger("OUT");
}

void Black::BlackDef()
{
    gameObject()->SetActive(true);
}

void Black::OpenScene(std::string sceneN)
{
    _sceneName = std::move(sceneN);
    StartCoroutine(LoadSceneIE());
}

void Black::GotoScene()
{
    StartCoroutine(LoadSceneIE());
}

engine::Routine Black::LoadSceneIE()
{
    co_await engine::NextFrame();
    _leaving = false; // the next scene opens the fade
    auto load = world().LoadSceneAsync(_sceneName);
    while (!load->isDone)
        co_await engine::NextFrame();
}

void Black::Register(engine::TypeRegistry& r)
{
    r.Component<Black>("Black")
        .Field("blackAnimator", &Black::blackAnimator)
        .Field("loading", &Black::loading)
        .Field("loadingText", &Black::loadingText)
        .Op("BlackIn", &Black::BlackIn)
        .SceneArgument()
        .Op("BlackOut", &Black::BlackOut)
        .Op("BlackDef", &Black::BlackDef)
        .Op("OpenScene", &Black::OpenScene)
        .SceneArgument()
        .Op("GotoScene", &Black::GotoScene);
}
} // namespace game
