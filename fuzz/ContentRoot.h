// A scratch copy of the shipped content that the content targets write fuzzed files into, and a fresh
// world on it per input (the content library caches what it compiled).
#pragma once
#include "FuzzSupport.h"
#include "engine/Content.h"
#include "engine/World.h"
#include "game/GameTypes.h"
#include <memory>

namespace fuzzing
{
inline const fs::path& ContentCopy()
{
    static const fs::path root = []
    {
        game::RegisterGameTypes();
        const fs::path dir = ScratchFolder("content") / "content";
        fs::copy(ShippedContent(), dir, fs::copy_options::recursive);
        return dir;
    }();
    return root;
}

inline std::unique_ptr<engine::World> FreshWorld()
{
    auto world = std::make_unique<engine::World>(engine::WorldConfig{ContentCopy(), 1});
    world->content().LoadProject();
    return world;
}
} // namespace fuzzing
