// A started level on the shipped content with the real HUD, plus spies for the sounds, the haptics
// front end and the rating prompt that other subsystems provide.
#pragma once
#include "engine/Content.h"
#include "engine/World.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/Text.h"
#include "game/level/GameManager.h"
#include "game/level/Partners.h"
#include "game/ui/UIManager.h"
#include "support/GameWorld.h"
#include <functional>
#include <string>
#include <vector>

namespace hud_test
{
/// Sound effects and haptics write into one log, so their order can be checked.
class SpySounds : public engine::Component, public game::ISoundEffects
{
  public:
    std::vector<std::string>* log = nullptr;
    void PlaySFX(int number) override { log->push_back("sfx " + std::to_string(number)); }
    void StopAllSounds() override { log->push_back("stop sfx"); }
};

class SpyHaptics : public engine::Component, public game::IHaptics
{
  public:
    std::vector<std::string>* log = nullptr;
    engine::HapticsBackend* backend = nullptr;
    void Vibrate(game::HapticKind kind) override
    {
        log->push_back("haptic " + std::to_string(static_cast<int>(kind)) +
                       (backend && backend->hapticsActive() ? " (switch on)" : " (switch off)"));
    }
    void Vibrate(float, float) override {}
    void Vibrate(float, float, float) override {}
    void StopContinuousHaptic() override {}
};

class SpyRate : public engine::Component, public game::IRatePrompt
{
  public:
    int calls = 0;
    void CallRateUs() override { ++calls; }
};

struct HudLevel
{
    testing_support::GameWorld g;
    engine::World& w = *g.world;
    std::shared_ptr<engine::RecordingAnalytics> analytics = std::make_shared<engine::RecordingAnalytics>();
    std::shared_ptr<engine::RecordingHaptics> backend = std::make_shared<engine::RecordingHaptics>();
    std::vector<std::string> log;
    game::GameConfig* config = nullptr;
    std::shared_ptr<game::GameConfig> configHold;
    game::GameManager* gm = nullptr;
    game::UIManager* ui = nullptr;
    game::ZefaPrefab* root = nullptr;
    game::GameDatas* data = nullptr;
    SpySounds* sounds = nullptr;
    SpyHaptics* haptics = nullptr;

    explicit HudLevel(const std::function<void(game::GameConfig&)>& tweak = {})
    {
        w.services.analytics = analytics;
        w.services.haptics = backend;
        // Held here so the level start's release of unused assets keeps this very instance.
        configHold = w.content().LoadAsset<game::GameConfig>("GameConfig");
        config = configHold.get();
        if (tweak) tweak(*config);
        w.LoadSceneNow("Level");
        g.Frames(1);
        Bind();
    }

    /// Takes the level's orchestrator and HUD (again after a scene change) and plugs in the spies.
    void Bind()
    {
        gm = w.FindObjectOfType<game::GameManager>();
        ui = w.FindObjectOfType<game::UIManager>();
        root = w.FindObjectOfType<game::ZefaPrefab>();
        data = root ? root->gameData.get() : nullptr;
        if (!gm || !ui || !root) return;
        if (!haptics)
        {
            // The spy takes the place of the root's own haptics front end.
            for (game::IHaptics* real : root->gameObject()->GetComponents<game::IHaptics>())
                w.DestroyImmediate(dynamic_cast<engine::Component*>(real));
            haptics = root->gameObject()->AddComponent<SpyHaptics>();
            haptics->log = &log;
            haptics->backend = backend.get();
        }
        sounds = gm->gameObject()->AddComponent<SpySounds>();
        sounds->log = &log;
        gm->_makeNoise = engine::Ref<game::ISoundEffects>(sounds);
    }

    engine::GameObject* Find(const std::string& path) const { return w.Find("ZefaPrefab/GameUI/" + path); }
    bool Shown(const std::string& path) const { return Find(path) != nullptr; }
    std::string TextOf(const std::string& path) const
    {
        engine::GameObject* go = Find(path);
        auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<missing>";
    }
    /// Seconds of 1/60 s frames.
    void Seconds(float s) { g.Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    int Reports(bool success) const
    {
        int n = 0;
        for (const auto& r : analytics->records())
            if (r.event == "GameFinished" && std::get<bool>(r.params.at("success")) == success) ++n;
        return n;
    }
};
} // namespace hud_test
