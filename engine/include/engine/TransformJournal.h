// A list of the transforms whose world pose changed since a system last read it, so a system that
// mirrors poses (physics) visits what moved instead of every object it knows.
#pragma once
#include <cstdint>
#include <vector>

namespace engine
{
class Transform;

/// Watched transforms join the list once when their world pose changes (their own change or an
/// ancestor's) and stay until the owner drains it. A transform serves one journal at a time; watch
/// counts nest, so several colliders on one object may each watch it.
class TransformJournal
{
  public:
    TransformJournal() = default;
    TransformJournal(const TransformJournal&) = delete;
    TransformJournal& operator=(const TransformJournal&) = delete;
    ~TransformJournal();

    /// Starts (or nests) watching. The caller reads the pose once after, as it does for a new object:
    /// a transform already changed when watched does not join until its next change.
    void Watch(Transform& t);
    void Unwatch(Transform& t);
    /// Hands over the transforms that changed since the last drain (in the order they changed) and
    /// empties the list; the caller must read each one's pose before it can join again.
    void Drain(std::vector<Transform*>& out);
    /// Forgets every change, for a caller about to read every watched pose anyway.
    void Clear();
    std::size_t size() const { return _moved.size(); }

  private:
    friend class Transform;
    void Push(Transform& t);
    void Forget(Transform& t);
    std::vector<Transform*> _moved;
    std::vector<Transform*> _watched; // to detach the survivors if the journal goes first
};
} // namespace engine
