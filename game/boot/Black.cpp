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
    if (blackAnimator) blackAnimator->SetTrigger("IN");
}

void Black::BlackOut()
{
    gameObject()->SetActive(true);
    if (blackAnimator) blackAnimator->SetTrigger("OUT");
}

void Black::BlackDef() { gameObject()->SetActive(true); }

void Black::OpenScene(std::string sceneN)
{
    _sceneName = std::move(sceneN);
    StartCoroutine(LoadSceneIE());
}

void Black::GotoScene() { StartCoroutine(LoadSceneIE()); }

engine::Routine Black::LoadSceneIE()
{
    co_await engine::NextFrame();
    auto load = world().LoadSceneAsync(_sceneName);
    while (!load->isDone) co_await engine::NextFrame();
}

void Black::Register(engine::TypeRegistry& r)
{
    r.Component<Black>("Black")
        .Field("blackAnimator", &Black::blackAnimator)
        .Field("loading", &Black::loading)
        .Field("loadingText", &Black::loadingText)
        .Op("BlackIn", &Black::BlackIn)
        .Op("BlackOut", &Black::BlackOut)
        .Op("BlackDef", &Black::BlackDef)
        .Op("OpenScene", &Black::OpenScene)
        .Op("GotoScene", &Black::GotoScene);
}
} // namespace game
