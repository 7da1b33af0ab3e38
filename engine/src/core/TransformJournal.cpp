// The list of watched transforms whose pose changed, with O(1) joins and leaves.
#include "engine/TransformJournal.h"
#include "engine/Transform.h"

namespace engine
{
// Collects watched transforms that moved, for a reader to drain in one batch. Each transform
// stores its index in both lists, which makes removal constant-time. MarkDirty pushes, Drain hands
// the batch over, and destruction on either side cuts the links so no stale pointer is followed.
TransformJournal::~TransformJournal()
{
    for (Transform* t : _watched)
    {
        t->_journal = nullptr;
        t->_journalWatches = 0;
        t->_journalSlot = t->_watchedSlot = -1;
    }
}

void TransformJournal::Watch(Transform& t)
{
    if (t._journal && t._journal != this) return; // one journal per transform
    // Watches are counted, so the transform leaves on the Unwatch that matches the first Watch.
    if (t._journalWatches++ > 0) return;
    t._journal = this;
    t._watchedSlot = static_cast<int32_t>(_watched.size());
    _watched.push_back(&t);
}

void TransformJournal::Unwatch(Transform& t)
{
    if (t._journal != this || --t._journalWatches > 0) return;
    Forget(t);
}

void TransformJournal::Push(Transform& t)
{
    // The caller checks that the slot is negative, which keeps each transform in the list at most
    // once.
    t._journalSlot = static_cast<int32_t>(_moved.size());
    _moved.push_back(&t);
}

void TransformJournal::Forget(Transform& t)
{
    // Swap-remove from both lists, renumbering the one moved into the hole.
    auto drop = [&t](std::vector<Transform*>& list, int32_t Transform::*slot)
    {
        const int32_t i = t.*slot;
        if (i < 0) return;
        Transform* last = list.back();
        list[static_cast<std::size_t>(i)] = last;
        last->*slot = i;
        list.pop_back();
        // Must come last: when t is itself the final element, the renumbering above has just
        // written i into its slot.
        t.*slot = -1;
    };
    drop(_moved, &Transform::_journalSlot);
    drop(_watched, &Transform::_watchedSlot);
    t._journal = nullptr;
    t._journalWatches = 0;
}

void TransformJournal::Drain(std::vector<Transform*>& out)
{
    out.clear();
    // Swapping hands over the batch without copying and reuses out's old storage for the next one.
    out.swap(_moved);
    for (Transform* t : out)
        t->_journalSlot = -1;
}

void TransformJournal::Clear()
{
    for (Transform* t : _moved)
        t->_journalSlot = -1;
    _moved.clear();
}
} // namespace engine
