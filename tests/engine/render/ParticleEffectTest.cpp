// Particle effects: playing on activation, stopping, the particle cap and runs repeated from a seed.
#include "engine/render/ParticleEffect.h"
#include "engine/World.h"

#include <gtest/gtest.h>

namespace
{
using engine::ParticleEffect;

// Drives ParticleEffect through World::Step and checks its particle count, playing state and
// particle data. MakeEffect gives the tests a common base of 10 particles a second, each living
// 0.5 s, in a cycle of 1 s, so expected counts can be worked out by hand. A test that needs a
// burst sets burstCount first and then activates the object or calls Play, because the burst is
// released right then, before any step.
ParticleEffect* MakeEffect(engine::World& world, bool active = true)
{
    auto* go = world.CreateGameObject("Effect");
    go->SetActive(active);
    auto* e = go->AddComponent<ParticleEffect>();
    e->emissionRate = 10.0f;
    e->startLifetime = 0.5f;
    e->duration = 1.0f;
    return e;
}

TEST(ParticleEffect, PlaysWhenItsObjectIsActivatedAndStopsOnRequest)
{
    engine::World world({"", 1});
    ParticleEffect* e = MakeEffect(world, false);
    e->burstCount = 3;
    world.Step(0.1f);
    EXPECT_FALSE(e->isPlaying()) << "an inactive object does not play";
    EXPECT_EQ(e->particleCount(), 0);

    e->gameObject()->SetActive(true);
    EXPECT_TRUE(e->isPlaying());
    EXPECT_EQ(e->particleCount(), 3);
    // At 10 a second, 0.2 s adds 2 particles to the burst of 3.
    world.Step(0.2f);
    EXPECT_EQ(e->particleCount(), 5);

    e->Stop();
    EXPECT_FALSE(e->isPlaying());
    world.Step(0.2f);
    EXPECT_EQ(e->particleCount(), 5) << "no emission after Stop, but the live particles remain";
    // After this step the burst is 0.8 s old and the last emitted particles are at least 0.6 s
    // old, all past the 0.5 s lifetime.
    world.Step(0.4f);
    EXPECT_EQ(e->particleCount(), 0) << "they die at the end of their lifetime";

    e->Play();
    world.Step(0.2f);
    EXPECT_EQ(e->particleCount(), 5);
    e->Clear();
    EXPECT_EQ(e->particleCount(), 0);
    EXPECT_TRUE(e->isPlaying()) << "Clear keeps the effect playing";

    // Refills the effect, so that the zero after deactivation is not just left over from Clear.
    world.Step(0.2f);
    e->gameObject()->SetActive(false);
    EXPECT_FALSE(e->isPlaying());
    EXPECT_EQ(e->particleCount(), 0) << "deactivation clears the effect";
}

TEST(ParticleEffect, OneShotEndsAfterItsCycleAndLastParticleWhileALoopKeepsGoing)
{
    engine::World world({"", 1});
    ParticleEffect* once = MakeEffect(world);
    ParticleEffect* looping = MakeEffect(world);
    looping->loop = true;
    ParticleEffect* manual = MakeEffect(world);
    manual->playOnAwake = false;
    for (int i = 0; i < 12; ++i)
        world.Step(0.1f); // 1.2 s
    // Emission ended at 1.0 s, but particles emitted after 0.7 s are still alive at 1.2 s. The
    // five further steps reach 1.7 s, past the last possible death at 1.5 s.
    EXPECT_FALSE(once->isEmitting());
    EXPECT_TRUE(once->isPlaying()) << "particles of the cycle still live";
    EXPECT_GT(once->particleCount(), 0);
    for (int i = 0; i < 5; ++i)
        world.Step(0.1f);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_EQ(once->particleCount(), 0);

    EXPECT_TRUE(looping->isEmitting());
    EXPECT_EQ(looping->particleCount(), 5) << "steady state: rate times lifetime";
    EXPECT_FALSE(manual->isPlaying());
    EXPECT_EQ(manual->particleCount(), 0);
}

TEST(ParticleEffect, CountStaysUnderTheCapWhateverTheRate)
{
    engine::World world({"", 1});
    ParticleEffect* capped = MakeEffect(world);
    capped->maxParticles = 40;
    capped->emissionRate = 10000.0f;
    capped->burstCount = 100;
    capped->loop = true;
    capped->Play();
    EXPECT_EQ(capped->particleCount(), 40);

    ParticleEffect* greedy = MakeEffect(world);
    // One 0.5 s step at this rate asks for 5e8 particles, fewer than 1 << 30, so the effect's own
    // cap cannot hold the count and the fixed kParticleLimit has to.
    greedy->maxParticles = 1 << 30;
    greedy->emissionRate = 1e9f;
    greedy->loop = true;
    // A negative cap, rate and burst have to act as zero, even when Play is called explicitly.
    ParticleEffect* negative = MakeEffect(world);
    negative->maxParticles = -4;
    negative->emissionRate = -50.0f;
    negative->burstCount = -3;
    negative->Play();
    for (int i = 0; i < 5; ++i)
        world.Step(0.5f);
    EXPECT_EQ(capped->particleCount(), 40);
    EXPECT_EQ(greedy->particleCount(), ParticleEffect::kParticleLimit);
    EXPECT_EQ(negative->particleCount(), 0);
}

std::vector<engine::Particle> RunSeeded(uint64_t seed)
{
    engine::World world({"", seed});
    ParticleEffect* e = MakeEffect(world);
    e->transform()->SetEulerAngles({0, 0, 30});
    e->coneAngle = 60.0f;
    e->gravityModifier = 1.0f;
    e->startSpeed = 4.0f;
    e->startLifetime = 3.0f;
    e->emissionRate = 40.0f;
    // Thirty steps of 1/60 s make 0.5 s, which at 40 a second gives the 20 particles expected
    // below. The 3 s lifetime keeps them all alive, so an index means the same particle in two
    // runs of one seed.
    for (int i = 0; i < 30; ++i)
        world.Step(1.0f / 60.0f);
    return e->particles();
}

TEST(ParticleEffect, SimulationRepeatsForTheSameSeedAndStaysInsideItsCone)
{
    const auto first = RunSeeded(7);
    const auto again = RunSeeded(7);
    const auto other = RunSeeded(8);
    ASSERT_EQ(first.size(), 20u);
    ASSERT_EQ(again.size(), first.size());
    bool anyDifferent = false;
    for (std::size_t i = 0; i < first.size(); ++i)
    {
        EXPECT_EQ(first[i].position, again[i].position) << i;
        EXPECT_EQ(first[i].velocity, again[i].velocity) << i;
        anyDifferent |= first[i].position != other[i].position;
    }
    EXPECT_TRUE(anyDifferent) << "another seed gives another run";

    // A particle's launch velocity (its velocity less the gravity gained over its age) has the start
    // speed and lies inside the 30 degree half-cone around the effect's up axis (tilted about z).
    const glm::vec3 up = engine::QuatFromEuler({0, 0, 30}) * glm::vec3(0, 1, 0);
    for (const engine::Particle& p : first)
    {
        // Subtracting by age works because gravityModifier is 1. A particle aged 0.4 s, for
        // example, has gained -3.924 in y, which is taken off again here.
        const glm::vec3 launch = p.velocity - glm::vec3(0, -9.81f, 0) * p.age;
        EXPECT_NEAR(glm::length(launch), 4.0f, 1e-3f);
        EXPECT_GE(glm::dot(glm::normalize(launch), up), std::cos(glm::radians(30.0f)) - 1e-4f);
    }
}

TEST(ParticleEffect, PausedGameHoldsTheEffectUnlessItRunsInRealTime)
{
    engine::World world({"", 1});
    ParticleEffect* scaled = MakeEffect(world);
    ParticleEffect* real = MakeEffect(world);
    real->useUnscaledTime = true;
    // With a time scale of 0 the scaled effect sees no time pass, while the other gets the full
    // 0.3 s, or 3 particles at 10 a second.
    world.time.timeScale = 0.0f;
    world.Step(0.3f);
    EXPECT_EQ(scaled->particleCount(), 0);
    EXPECT_EQ(real->particleCount(), 3);
}
} // namespace
