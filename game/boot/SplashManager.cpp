// Splash start-up, the preload with its loading text, and the hand-over to "Level".
#include "game/boot/SplashManager.h"
#include "engine/Registry.h"
#include "engine/World.h"

namespace game
{
namespace
{
// Which logo each publisher shows; values outside the table leave the logos as authored.
struct LogoRow
{
    Publisher publisher;
    bool brontavo, quessel, travimo;
};
constexpr LogoRow kLogos[] = {
    {Publisher::NoPublisher, false, false, false},
    {Publisher::Brontavo, true, false, false},
    {Publisher::Quessel, false, true, false},
    {Publisher::Travimo, false, false, true},
};

// An unassigned logo is passed over, so a splash scene need not contain all three images.
void Show(const engine::Ref<engine::Image>& logo, bool shown)
{
    if (logo) logo->gameObject()->SetActive(shown);
}
} // namespace

void SplashManager::Awake()
{
    world().renderSettings.targetFrameRate = 60;
    world().renderSettings.vSyncCount = 0;
    // The overlay must start inactive, because Update takes its inactive state as the sign that
    // the fade has not begun.
    if (blackOut) blackOut->SetActive(false);
    world().Instantiate("SplashEnv");
    if (gameConfig)
        for (const LogoRow& row : kLogos)
            if (row.publisher == gameConfig->publisher)
            {
                // A matching row sets all three logos, so choosing one publisher also hides the
                // other two, and NoPublisher hides them all.
                Show(brontavoLogo, row.brontavo);
                Show(quesselLogo, row.quessel);
                Show(travimoLogo, row.travimo);
            }
    _canActivateScene = false;
    StartCoroutine(SplashLoadIE());
}

void SplashManager::Update()
{
    // Once activated, the overlay fails the activeSelf test, so later frames do not start the fade
    // again.
    if (_canActivateScene && blackOut && !blackOut->activeSelf()) blackOut->SetActive(true);
}

// Only the request is recorded; the next Update shows the overlay, whose closing event then calls
// ActivateScene.
void SplashManager::LoadMenu() { _canActivateScene = true; }

void SplashManager::ActivateScene()
{
    // Remembered, so a fade that ends before the preload has begun still lets the scene in.
    _activationAllowed = true;
    // The operation is null until SplashLoadIE resumes from its first wait.
    if (_asyncLoad) _asyncLoad->allowSceneActivation = true;
}

engine::Routine SplashManager::SplashLoadIE()
{
    co_await engine::NextFrame();
    _asyncLoad = world().LoadSceneAsync("Level");
    // Copies whatever was decided before the load existed: false holds the scene back until
    // ActivateScene, true lets it in as soon as it is loaded.
    _asyncLoad->allowSceneActivation = _activationAllowed;
    while (!_asyncLoad->isDone)
    {
        if (loadingText)
        {
            loadingText->text = "Fun is loading...";
            // The text is chosen anew each frame: progress of 0.85 shows the loading line, 0.95
            // the ready line. The switch does not wait for isDone, which ends the loop.
            if (_asyncLoad->progress >= 0.9f) loadingText->text = "Game is ready...";
        }
        co_await engine::NextFrame();
    }
}

void SplashManager::Register(engine::TypeRegistry& r)
{
    r.Component<SplashManager>("SplashManager")
        .Field("blackOut", &SplashManager::blackOut)
        .Field("loadingText", &SplashManager::loadingText)
        .Field("gameConfig", &SplashManager::gameConfig)
        .Field("gameData", &SplashManager::gameData)
        .Field("brontavoLogo", &SplashManager::brontavoLogo)
        .Field("quesselLogo", &SplashManager::quesselLogo)
        .Field("travimoLogo", &SplashManager::travimoLogo)
        .Op("LoadMenu", &SplashManager::LoadMenu)
        .Op("ActivateScene", &SplashManager::ActivateScene);
}
} // namespace game
