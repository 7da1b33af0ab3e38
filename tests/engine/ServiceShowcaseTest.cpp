// A scene that uses every engine service loads from content and runs.
#include "engine/World.h"
#include "engine/audio/AudioBackend.h"
#include "engine/camera/CameraBrain.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/ParticleEffect.h"
#include "engine/spline/SplineFollower.h"
#include "game/GameTypes.h"
#include <gtest/gtest.h>

// Five seconds are simulated, 300 steps of 1/60 s, and each service must leave a trace that can be
// checked afterwards. The test keeps its own shared pointer to the audio backend so the recorded
// events can be read at the end.
TEST(ServiceShowcase, LoadsAndRunsEveryService)
{
    game::RegisterGameTypes();
    engine::World world({ZEFA_CONTENT_DIR, 3});
    auto audio = std::make_shared<engine::RecordingAudioBackend>();
    // Installed before the scene loads, so sounds started during loading are recorded too.
    world.services.audio = audio;
    ASSERT_TRUE(world.LoadSceneNow("ServiceShowcase"));
    auto* agent = world.Find("Walker")->GetComponent<engine::NavMeshAgent>();
    ASSERT_TRUE(agent->SetDestination({4, 0, 20}));
    const glm::vec3 runnerStart = world.Find("Runner")->transform()->position();
    for (int i = 0; i < 300; ++i) world.Step(1.0f / 60.0f);
    // One entry at another level than Info fails the test, and its text is printed.
    for (const auto& e : world.log.Entries()) EXPECT_EQ(e.level, engine::LogLevel::Info) << e.text;
    EXPECT_GT(glm::distance(world.Find("Runner")->transform()->position(), runnerStart), 5.0f);
    EXPECT_GT(glm::distance(world.Find("Walker")->transform()->position(), glm::vec3(-4, 0, 2)), 5.0f);
    EXPECT_FALSE(audio->events().empty());
    EXPECT_NE(world.Find("Director/Close"), nullptr); // the spline trigger started the director
    EXPECT_GT(world.Find("Gate")->GetComponent<engine::ParticleEffect>()->particles().size(), 0u);
}
