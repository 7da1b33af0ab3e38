// A world on the shipped content that has started "Level", plus partners that record what the level
// flow asks of them.
#pragma once
#include "engine/platform/Analytics.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManagerSimple.h"
#include "game/player/ZefaPlayerController.h"
#include "support/GameWorld.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace testing_support
{
/// Records sound, slow-motion and camera requests in one ordered list.
struct RecordingPartners : engine::Component,
                           game::ISoundEffects,
                           game::ISlowMotion,
                           game::ICameraFollow
{
    std::vector<std::string> calls;
    game::CamSetup defaults;
    game::CamSetup applied;
    void PlaySFX(int n) override { calls.push_back("sfx " + std::to_string(n)); }
    void StopAllSounds() override { calls.push_back("stop sounds"); }
    void SlowMotionEffect(float d) override { calls.push_back("slow " + std::to_string(d)); }
    void EndMotionEffect() override { calls.push_back("endslow"); }
    void StartSlowMotionDelay(float) override {}
    void SetCamControlValues(const game::CamSetup& s) override
    {
        applied = s;
        calls.push_back("cam " + std::to_string(s.camDamp));
    }
    game::CamSetup& DefaultCamSetup() override { return defaults; }
    void Setup(game::ZefaPlayerController*) override { calls.push_back("cam setup"); }
};

struct LevelWorld : GameWorld
{
    std::shared_ptr<engine::RecordingAnalytics> analytics = std::make_shared<engine::RecordingAnalytics>();

    LevelWorld() { world->services.analytics = analytics; }

    /// Loads "Level" and runs its first frame (the start sequence).
    game::GameManager& Start(int frames = 1)
    {
        EXPECT_TRUE(world->LoadSceneNow("Level"));
        Frames(frames);
        return *world->FindObjectOfType<game::GameManager>();
    }
    game::GameManager& gm() { return *world->FindObjectOfType<game::GameManager>(); }
    game::GameDatas& data() { return *gm().gameData(); }
};

/// A level started with recording partners in the scene.
struct PartneredLevel : LevelWorld
{
    RecordingPartners* partners = nullptr;
    game::GameManager* gm = nullptr;
    game::ZefaPlayerController* player = nullptr;

    /// `levelInd`: the stored level counter to start on (0 keeps a first start's).
    explicit PartneredLevel(int levelInd = 0)
    {
        if (levelInd > 0) prefs->SetString("GameDatas", "{\"levelInd\": " + std::to_string(levelInd) + "}");
        EXPECT_TRUE(world->LoadSceneNow("Level"));
        partners = world->CreateGameObject("Partners")->AddComponent<RecordingPartners>();
        Frames(1);
        gm = world->FindObjectOfType<game::GameManager>();
        player = gm->_zefaPlayerController.Get();
        // The recorder stands in for the scene's own players, so tests see every request in order.
        gm->_makeNoise = partners;
        gm->_camSlowMotionDelay = partners;
        gm->_cameraFollow = partners;
    }
};
} // namespace testing_support
