// Render components joining the render system's lists while enabled.
#pragma once
#include "engine/World.h"
#include "engine/render/RenderSystem.h"

namespace engine::render
{
template <class T> void Join(T* c, ComponentList<T>& (RenderSystem::*list)())
{
    (c->world().template GetSystem<RenderSystem>().*list)().Add(c);
}
template <class T> void Leave(T* c, ComponentList<T>& (RenderSystem::*list)())
{
    if (auto* system = c->world().template FindSystem<RenderSystem>()) (system->*list)().Remove(c);
}
} // namespace engine::render
