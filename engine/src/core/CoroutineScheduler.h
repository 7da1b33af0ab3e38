// Runs the timed sequences of one world: resumed once per frame after the updates.
#pragma once
#include "engine/Coroutine.h"
#include <vector>

namespace engine
{
class World;
class Component;

class CoroutineScheduler
{
public:
    explicit CoroutineScheduler(World& world) : _world(world) {}
    ~CoroutineScheduler();

    Coroutine Start(Component* owner, Routine routine);
    void Stop(uint64_t id);
    void StopAll(Component* owner);
    /// The frame's pass: resumes every sequence whose wait is over.
    void Tick();
    std::size_t RunningCount() const;

private:
    struct Entry
    {
        uint64_t id = 0;
        Component* owner = nullptr;
        std::vector<Routine::Handle> stack; // innermost nested sequence last
        bool dead = false;
    };
    bool Ready(const Entry& e) const;
    void Resume(std::size_t index);
    void Kill(Entry& e);
    void Compact();

    World& _world;
    std::vector<Entry> _entries;
    uint64_t _nextId = 1;
    int _ticking = 0;
    bool _dirty = false;
};
} // namespace engine
