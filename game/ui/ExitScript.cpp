// The back key toggles the exit panel; EXIT sends the application quit, which the front end obeys.
#include "game/ui/ExitScript.h"
#include "engine/Registry.h"
#include "engine/World.h"

namespace game
{
void ExitScript::Awake()
{
    if (exitPanel) exitPanel->SetActive(false);
}

void ExitScript::Update()
{
    if (world().input.GetKeyDown(engine::KeyCode::Escape)) OpenClosePanel();
}

void ExitScript::OpenClosePanel()
{
    if (exitPanel) exitPanel->SetActive(!exitPanel->activeSelf());
}

void ExitScript::ExitTheGame()
{
    world().SendApplicationQuit();
}

void ExitScript::Register(engine::TypeRegistry& r)
{
    r.Component<ExitScript>("ExitScript")
        .Field("exitPanel", &ExitScript::exitPanel)
        .Op("OpenClosePanel", &ExitScript::OpenClosePanel)
        .Op("ExitTheGame", &ExitScript::ExitTheGame);
}
} // namespace game
