// Helpers for UI tests: a world with a canvas and a quick way to place elements on it.
#pragma once
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

namespace engine::test
{
struct Placed
{
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f};
};

/// A world with a canvas at the reference screen size.
struct UiScene
{
    World world{{{}, 1}};
    GameObject* canvasObject = world.CreateGameObject("Canvas");
    Canvas* canvas = canvasObject->AddComponent<Canvas>();

    static UIRect* Place(GameObject* go, const Placed& p)
    {
        UIRect* r = go->AddComponent<UIRect>();
        r->anchorMin = p.anchorMin;
        r->anchorMax = p.anchorMax;
        r->pivot = p.pivot;
        r->anchoredPosition = p.position;
        r->sizeDelta = p.size;
        return r;
    }
    /// An element with a UIRect and a raycast Image under `parent` (the canvas when null).
    GameObject* Element(const char* name, const Placed& p, GameObject* parent = nullptr)
    {
        GameObject* go = world.CreateGameObject(name, (parent ? parent : canvasObject)->transform());
        Place(go, p);
        go->AddComponent<Image>();
        return go;
    }
    UISystem& ui() { return world.GetSystem<UISystem>(); }
    /// One frame with the input fed for it, then the input is cleared for the next.
    void Frame()
    {
        world.Step(1.0f / 60.0f);
        world.input.BeginFrame();
    }
    void Tap(glm::vec2 at, int finger = 0)
    {
        world.input.TouchDown(finger, at);
        Frame();
        world.input.TouchUp(finger, at);
        Frame();
    }
};

struct UiFixture : ::testing::Test, UiScene
{
};
} // namespace engine::test
