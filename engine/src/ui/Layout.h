// Internal layout helpers shared by UIRect, Canvas and the UISystem: placements, a per-query cache, scaling.
#pragma once
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"

#include <typeinfo>
#include <unordered_map>

namespace engine::ui
{
/// The first live component of exactly type T (a final type): cheaper than a dynamic_cast walk.
template <class T> T* FindExact(const GameObject& go)
{
    static_assert(std::is_final_v<T>);
    for (const auto& c : go.components())
    {
        Component& component = *c;
        if (typeid(component) == typeid(T) && !component.IsDestroying()) return static_cast<T*>(&component);
    }
    return nullptr;
}

/// Maps an element's reference pixels to screen pixels (no rotation, so scale is per axis).
struct Frame
{
    glm::vec2 offset{0.0f};
    glm::vec2 scale{1.0f};
    glm::vec2 Apply(glm::vec2 p) const { return offset + scale * p; }
};

struct Placement
{
    Rect local;   // in the parent's reference pixels
    Frame parent; // the parent's frame (where `local` lives)
    Frame own;    // the frame of this element's children
    Rect Screen() const;
};

/// Placements of parents already computed during one query (one raycast over many elements).
using LayoutCache = std::unordered_map<const GameObject*, Placement>;

Placement Place(const UIRect& self, LayoutCache* cache = nullptr);

/// The world's screen in pixels; 0 for a side that is not a positive number.
glm::vec2 ScreenSize(const World& world);
/// Screen pixels per reference pixel of a canvas with these settings (1 for degenerate values).
float ScaleOf(CanvasScaleMode mode, glm::vec2 reference, float match, float factor, glm::vec2 screen);
} // namespace engine::ui
