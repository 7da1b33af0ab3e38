// Test fixture: a world on the shipped content with an in-memory store and a fixed clock.
#pragma once
#include "engine/DateTime.h"
#include "engine/PreferenceStore.h"
#include "engine/World.h"
#include "game/GameTypes.h"
#include <filesystem>
#include <memory>

namespace testing_support
{
inline std::filesystem::path ContentRoot() { return ZEFA_CONTENT_DIR; }

/// 2026-03-14 15:09:26.535 UTC.
inline std::chrono::system_clock::time_point FixedTime()
{
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(1773500966535LL));
}

struct GameWorld
{
    std::shared_ptr<engine::MemoryPreferenceStore> prefs = std::make_shared<engine::MemoryPreferenceStore>();
    std::shared_ptr<engine::FixedClock> clock = std::make_shared<engine::FixedClock>(FixedTime());
    std::unique_ptr<engine::World> world;

    explicit GameWorld(std::filesystem::path content = ContentRoot(), uint64_t seed = 1)
    {
        game::RegisterGameTypes();
        world = std::make_unique<engine::World>(engine::WorldConfig{std::move(content), seed});
        world->services.prefs = prefs;
        world->services.clock = clock;
    }

    /// Runs frames of 1/60 s.
    void Frames(int n, float dt = 1.0f / 60.0f)
    {
        for (int i = 0; i < n; ++i) world->Step(dt);
    }

    /// Steps until `done` holds or `limit` frames passed; true when it held.
    template <class F> bool RunUntil(F&& done, int limit = 2000)
    {
        for (int i = 0; i < limit; ++i)
        {
            if (done()) return true;
            world->Step(1.0f / 60.0f);
        }
        return done();
    }
};
} // namespace testing_support
