// A list of components a system walks every frame; removal during the walk is safe.
#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine
{
/// Keeps registration order. Remove() blanks the slot; the list closes up after the walk.
template <class T> class ComponentList
{
public:
    void Add(T* item)
    {
        if (std::find(_items.begin(), _items.end(), item) == _items.end()) _items.push_back(item);
    }
    void Remove(T* item)
    {
        auto it = std::find(_items.begin(), _items.end(), item);
        if (it == _items.end()) return;
        *it = nullptr;
        _dirty = true;
        if (!_walking) Compact();
    }
    /// Calls f on every item present when the walk began and not removed since.
    template <class F> void ForEach(F&& f)
    {
        ++_walking;
        const std::size_t count = _items.size();
        for (std::size_t i = 0; i < count; ++i)
            if (T* item = _items[i]) f(*item);
        if (--_walking == 0) Compact();
    }
    std::size_t size() const { return _items.size(); }
    bool Contains(const T* item) const { return std::find(_items.begin(), _items.end(), item) != _items.end(); }

private:
    void Compact()
    {
        if (!_dirty) return;
        _items.erase(std::remove(_items.begin(), _items.end(), nullptr), _items.end());
        _dirty = false;
    }
    std::vector<T*> _items;
    bool _dirty = false;
    int _walking = 0;
};
} // namespace engine
