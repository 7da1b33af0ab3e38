// The HUD as a player reads it: the fade screen over every canvas of the content, and every caption,
// title and button label on one line inside its box on the portrait reference screen.
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "sdl/Offscreen.h"
#include "support/GameWorld.h"
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>

namespace
{
using testing_support::GameWorld;

struct CanvasEntry
{
    std::string where; // file and object path
    int sortingOrder = 0;
    bool fade = false;
};

/// Every canvas that sorts by its own order: the outermost of its file, or one overriding the sorting.
void CollectCanvases(const nlohmann::json& object, const std::string& where, bool underCanvas,
                     std::vector<CanvasEntry>& out)
{
    const std::string path = where + "/" + object.value("name", std::string("?"));
    bool hasCanvas = false, fade = false;
    nlohmann::json canvasFields;
    for (const auto& c : object.value("components", nlohmann::json::array()))
    {
        const std::string type = c.value("type", "");
        if (type == "Canvas")
        {
            hasCanvas = true;
            canvasFields = c.value("fields", nlohmann::json::object());
        }
        fade = fade || type == "Black";
    }
    if (hasCanvas && (!underCanvas || canvasFields.value("overrideSorting", false)))
        out.push_back({path, canvasFields.value("sortingOrder", 0), fade});
    for (const auto& child : object.value("children", nlohmann::json::array()))
        CollectCanvases(child, path, underCanvas || hasCanvas, out);
}

TEST(HudLayout, TheFadeScreenSortsAboveEveryOtherCanvasOfTheContent)
{
    // The renderer draws canvases by sorting order: a scene or template canvas at the fade's order or
    // above would show over the fade while it closes.
    std::vector<CanvasEntry> canvases;
    for (const char* folder : {"scenes", "templates"})
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(testing_support::ContentRoot() / folder))
        {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            const auto file = nlohmann::json::parse(in, nullptr, false);
            ASSERT_FALSE(file.is_discarded()) << entry.path();
            const std::string name =
                std::filesystem::relative(entry.path(), testing_support::ContentRoot()).string();
            if (file.contains("root")) CollectCanvases(file["root"], name + ":", false, canvases);
            for (const auto& root : file.value("objects", nlohmann::json::array()))
                CollectCanvases(root, name + ":", false, canvases);
        }
    const CanvasEntry* fade = nullptr;
    for (const CanvasEntry& c : canvases)
        if (c.fade)
        {
            EXPECT_EQ(fade, nullptr) << "a second fade screen at " << c.where;
            fade = &c;
        }
    ASSERT_NE(fade, nullptr) << "no fade screen with its own canvas";
    EXPECT_EQ(fade->where, "templates/ZefaPrefab.json:/ZefaPrefab/Black");
    EXPECT_GT(canvases.size(), 3u) << "the splash, the HUD, the fade and the scenes' canvases";
    for (const CanvasEntry& c : canvases)
    {
        if (&c == fade) continue;
        EXPECT_LT(c.sortingOrder, fade->sortingOrder) << c.where << " sorts with or above the fade";
    }
}

std::string PathOf(const engine::Transform* t)
{
    std::string path = t->gameObject()->name;
    for (t = t->parent(); t; t = t->parent())
        path = t->gameObject()->name + "/" + path;
    return path;
}

TEST(HudLayout, EveryHudTextFitsItsBoxOnOneLine)
{
    // A caption that wraps or spills reads as broken: the success title once broke onto two lines.
    GameWorld g;
    engine::World& w = *g.world;
    w.input.screenWidth = 1080.0f;
    w.input.screenHeight = 1920.0f;
    ASSERT_TRUE(w.LoadSceneNow("Level"));
    g.Frames(1);
    engine::GameObject* root = w.Find("ZefaPrefab");
    ASSERT_NE(root, nullptr);
    sdlfront::OffscreenTarget target(108, 192);
    ASSERT_TRUE(target.ok()) << target.error();
    ASSERT_TRUE(target.scene().texts().ready()) << "DejaVu Sans is missing (fonts-dejavu-core)";

    // Texts the code writes, at their widest.
    const std::map<std::string, std::string> written = {
        {"ZefaPrefab/GameUI/LevelId", "LEVEL 188"},
        {"ZefaPrefab/GameUI/LevelCompleted/CoinCount", "+20000"},
        {"ZefaPrefab/GameUI/LevelCompleted/ScoreCaption/Label", "COINS"},
        {"ZefaPrefab/GameUI/LevelCompleted/GemCount", "+2000"},
        {"ZefaPrefab/GameUI/GameOver/Title", "Level Failed"},
        {"ZefaPrefab/GameUI/GameOver/GemCount", "2000"},
        {"ZefaPrefab/GameUI/GameOver/Gained/CoinCount", "+2000"},
        {"ZefaPrefab/GameUI/GameOver/Gained/GemCount", "+200"},
    };
    int checked = 0;
    for (engine::Text* text : root->GetComponentsInChildren<engine::Text>(true))
    {
        const engine::UIRect* rect = text->rect();
        const std::string path = PathOf(text->transform());
        auto it = written.find(path);
        const std::string shown = it != written.end() ? it->second : text->text;
        if (!rect || shown.empty()) continue;
        // Quiz questions come from the configuration and may wrap inside their panels.
        if (path.find("/Questions/") != std::string::npos && path.ends_with("/Question")) continue;
        SCOPED_TRACE(path + " \"" + shown + "\"");
        const float scale = rect->ParentScale().y * text->transform()->localScale().y;
        const SDL_Point size = target.scene().texts().Measure(
            shown, static_cast<int>(std::lround(text->fontSize * scale)), text->bold);
        const glm::vec2 box = rect->ScreenRect().size();
        EXPECT_LE(static_cast<float>(size.x), box.x) << "wider than its box";
        EXPECT_LE(static_cast<float>(size.y), box.y + 1.0f) << "taller than its box";
        ++checked;
    }
    EXPECT_GT(checked, 40);
}
} // namespace
