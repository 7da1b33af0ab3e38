// Timed sequences: each entry is a stack of coroutine frames, the innermost nested one on top.
#include "CoroutineScheduler.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine
{
// Entries marked dead but not yet compacted still hold their frames, so they are freed here too.
CoroutineScheduler::~CoroutineScheduler()
{
    for (auto& e : _entries)
        for (auto h : e.stack) h.destroy();
}

// Runs the routine at once up to its first wait, so the returned id may name a sequence that has
// already ended.
Coroutine CoroutineScheduler::Start(Component* owner, Routine routine)
{
    if (!routine.Valid()) return {};
    Entry e;
    e.id = _nextId++;
    e.owner = owner;
    e.stack.push_back(routine.Release());
    _entries.push_back(std::move(e));
    if (owner) ++owner->_routineCount;
    // Copied before Resume, since the routine may start others and Compact may drop this entry.
    const uint64_t id = _entries.back().id;
    // A raised _ticking holds back Compact, which would shift the indices Resume works with.
    ++_ticking; // the first run happens now, up to the first wait
    Resume(_entries.size() - 1);
    --_ticking;
    if (!_ticking) Compact();
    return Coroutine{id};
}

// Only marks the entry: a sequence may stop itself while its frame is running, so Compact frees
// the frames later. The early return keeps the owner's count from dropping twice.
void CoroutineScheduler::Kill(Entry& e)
{
    if (e.dead) return;
    e.dead = true;
    _dirty = true;
    if (e.owner) --e.owner->_routineCount;
}

void CoroutineScheduler::Stop(uint64_t id)
{
    for (auto& e : _entries)
        if (e.id == id) Kill(e);
    if (!_ticking) Compact();
}

// `owner` must not be null; its count spares the scan when it has nothing running.
void CoroutineScheduler::StopAll(Component* owner)
{
    if (owner->_routineCount == 0) return;
    for (auto& e : _entries)
        if (e.owner == owner) Kill(e);
    if (!_ticking) Compact();
}

bool CoroutineScheduler::Ready(const Entry& e) const
{
    const auto& p = e.stack.back().promise();
    const Time& t = _world.time;
    // A wait begun in frame 10 is ready in frame 11 at the earliest, even for zero seconds.
    if (t.frameCount <= p.waitFrame) return false;
    switch (p.wait.kind)
    {
    case Wait::Kind::NextFrame:
        return true;
    case Wait::Kind::Seconds:
        // The small tolerance keeps rounding in the time sums from costing an extra frame.
        return t.time - p.waitStart >= p.wait.seconds - 1e-9;
    case Wait::Kind::Realtime:
        return t.unscaledTime - p.waitStart >= p.wait.seconds - 1e-9;
    case Wait::Kind::Until:
        return !p.wait.until || p.wait.until();
    case Wait::Kind::Child:
        return false; // the child is on top of the stack instead
    }
    return true;
}

// Runs the top frame until the sequence waits, ends, fails or is stopped. `index` must stay valid
// throughout, so callers raise _ticking first.
void CoroutineScheduler::Resume(std::size_t index)
{
    for (;;)
    {
        Routine::Handle h = _entries[index].stack.back();
        h.resume(); // may start sequences, so the entry is fetched again below
        Entry& e = _entries[index];
        auto& p = h.promise();
        if (p.error)
        {
            std::string what = "unknown exception";
            try
            {
                std::rethrow_exception(p.error);
            }
            catch (const std::exception& ex)
            {
                what = ex.what();
            }
            catch (...)
            {
            }
            _world.log.LogError("timed sequence on '" + (e.owner ? e.owner->name() : std::string("?")) +
                                "' stopped: " + what);
            // An error ends the whole stack; parent frames are not resumed and cannot catch it.
            Kill(e);
            return;
        }
        if (e.dead) return;
        if (h.done())
        {
            h.destroy();
            e.stack.pop_back();
            if (e.stack.empty())
            {
                Kill(e);
                return;
            }
            continue; // the parent goes on at once
        }
        p.waitFrame = _world.time.frameCount;
        // The start must come from the same clock that Ready compares against.
        p.waitStart = p.wait.kind == Wait::Kind::Realtime ? _world.time.unscaledTime : _world.time.time;
        if (p.wait.kind == Wait::Kind::Child)
        {
            // With stack [A], a child B makes it [A, B]; when B finishes it is popped and A
            // resumes in the same call.
            Routine::Handle child = std::exchange(p.child, {});
            e.stack.push_back(child);
            continue; // a nested sequence runs at once up to its first wait
        }
        return;
    }
}

void CoroutineScheduler::Tick()
{
    ++_ticking;
    const std::size_t count = _entries.size(); // sequences started during the pass wait for the next
    for (std::size_t i = 0; i < count; ++i)
    {
        if (_entries[i].dead || !Ready(_entries[i])) continue;
        Resume(i);
    }
    --_ticking;
    Compact();
}

// Closes gaps in order: [A, dead, C] moves C to slot 1 and resizes to 2.
void CoroutineScheduler::Compact()
{
    if (!_dirty) return;
    _dirty = false;
    std::size_t out = 0;
    for (std::size_t i = 0; i < _entries.size(); ++i)
    {
        if (_entries[i].dead)
        {
            for (auto h : _entries[i].stack) h.destroy();
            continue;
        }
        if (out != i) _entries[out] = std::move(_entries[i]);
        ++out;
    }
    _entries.resize(out);
}

std::size_t CoroutineScheduler::RunningCount() const
{
    std::size_t n = 0;
    // Dead entries linger during a pass, so the vector's size would overcount.
    for (const auto& e : _entries) n += e.dead ? 0 : 1;
    return n;
}
} // namespace engine
