// Each sprite is built once from a few primitives: circles, boxes, bars between two points, arcs, stars.
#include "sdl/SpriteShapes.h"
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <map>
#include <string>

namespace sdlfront
{
namespace
{
using Shape = std::vector<SpritePolygon>;

// Places 28 points at equal angles around c, with rx and ry as half-axes. The first point is not
// repeated at the end.
SpritePolygon Ellipse(glm::vec2 c, float rx, float ry, float tone = 0.0f)
{
    SpritePolygon p{{}, tone};
    constexpr int kSteps = 28;
    for (int i = 0; i < kSteps; ++i)
    {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / kSteps;
        p.points.push_back(c + glm::vec2(std::cos(a) * rx, std::sin(a) * ry));
    }
    return p;
}

SpritePolygon Box(glm::vec2 min, glm::vec2 max, float tone = 0.0f)
{
    return {{min, {max.x, min.y}, max, {min.x, max.y}}, tone};
}

/// A bar of `width` from a to b.
SpritePolygon Bar(glm::vec2 a, glm::vec2 b, float width, float tone = 0.0f)
{
    // Needs two distinct points, since normalising a zero vector gives NaN corners. From (0.2,
    // 0.5) to (0.8, 0.5) with width 0.06, n is (0, 0.03), so the bar spans y 0.47 to 0.53.
    const glm::vec2 d = glm::normalize(b - a);
    const glm::vec2 n = glm::vec2(-d.y, d.x) * (width * 0.5f);
    return {{a + n, b + n, b - n, a - n}, tone};
}

/// A ring segment from angle a0 to a1 (radians, y down), as one quad per step.
void Arc(Shape& out, glm::vec2 c, float r, float width, float a0, float a1)
{
    // A bent band is not star-shaped around the mean of its points, so it cannot be one
    // SpritePolygon; eight short quads can each be filled by a fan. A quad's end angle is computed
    // exactly as the next one's start angle, so neighbours share an edge without a gap.
    constexpr int kSteps = 8;
    const float inner = r - width * 0.5f, outer = r + width * 0.5f;
    for (int i = 0; i < kSteps; ++i)
    {
        const float s = a0 + (a1 - a0) * static_cast<float>(i) / kSteps;
        const float e = a0 + (a1 - a0) * static_cast<float>(i + 1) / kSteps;
        const glm::vec2 ds(std::cos(s), std::sin(s)), de(std::cos(e), std::sin(e));
        out.push_back({{c + ds * inner, c + ds * outer, c + de * outer, c + de * inner}});
    }
}

SpritePolygon Star(glm::vec2 c, float outer, float inner)
{
    SpritePolygon p;
    for (int i = 0; i < 10; ++i)
    {
        // Starts at minus a quarter turn, which is straight up with y down, and steps by 36
        // degrees. Even points are tips and odd ones notches.
        const float a = -glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(i) / 5.0f;
        const float r = i % 2 ? inner : outer;
        p.points.push_back(c + glm::vec2(std::cos(a), std::sin(a)) * r);
    }
    return p;
}

/// Two beamed eighth notes.
Shape Music()
{
    return {Ellipse({0.30f, 0.76f}, 0.15f, 0.11f), Ellipse({0.72f, 0.68f}, 0.15f, 0.11f),
            Box({0.39f, 0.24f}, {0.45f, 0.76f}), Box({0.81f, 0.16f}, {0.87f, 0.68f}),
            SpritePolygon{{{0.39f, 0.20f}, {0.87f, 0.10f}, {0.87f, 0.24f}, {0.39f, 0.34f}}}};
}

/// A loudspeaker facing right.
Shape Speaker()
{
    return {Box({0.08f, 0.37f}, {0.28f, 0.63f}),
            SpritePolygon{{{0.26f, 0.37f}, {0.50f, 0.16f}, {0.50f, 0.84f}, {0.26f, 0.63f}}}};
}

Shape SoundOn()
{
    Shape s = Speaker();
    // Both arcs are centred on the middle of the speaker's right edge and open 0.8 radians to each
    // side of angle 0, which points right. The outer one reaches x 0.5 + 0.34 + 0.035 = 0.875,
    // still inside the rect.
    Arc(s, {0.50f, 0.50f}, 0.18f, 0.07f, -0.8f, 0.8f);
    Arc(s, {0.50f, 0.50f}, 0.34f, 0.07f, -0.8f, 0.8f);
    return s;
}

Shape SoundOff()
{
    Shape s = Speaker();
    // The two bars cross at (0.76, 0.5), to the right of the speaker where SoundOn has its arcs.
    s.push_back(Bar({0.62f, 0.36f}, {0.90f, 0.64f}, 0.08f));
    s.push_back(Bar({0.62f, 0.64f}, {0.90f, 0.36f}, 0.08f));
    return s;
}

Shape MusicOff()
{
    Shape s = Music();
    s.push_back(Bar({0.10f, 0.10f}, {0.90f, 0.90f}, 0.09f));
    return s;
}

/// A cut stone: a flat top, a pointed bottom and a lighter facet.
Shape Gem()
{
    // The full outline comes first because polygons are painted in order; the two lighter facets
    // then cover parts of it.
    return {SpritePolygon{{{0.10f, 0.36f}, {0.28f, 0.14f}, {0.72f, 0.14f}, {0.90f, 0.36f}, {0.50f, 0.90f}}},
            SpritePolygon{{{0.28f, 0.14f}, {0.50f, 0.14f}, {0.38f, 0.36f}, {0.10f, 0.36f}}, 0.45f},
            SpritePolygon{{{0.10f, 0.36f}, {0.38f, 0.36f}, {0.50f, 0.90f}}, 0.2f}};
}

Shape Coin()
{
    // The darker disc must come first: the 0.36 disc on top leaves a rim 0.10 wide. The highlight
    // sits up and to the left.
    return {Ellipse({0.5f, 0.5f}, 0.46f, 0.46f, -0.3f), Ellipse({0.5f, 0.5f}, 0.36f, 0.36f),
            Ellipse({0.42f, 0.40f}, 0.12f, 0.09f, 0.45f)};
}

/// Steering hints: a fingertip with the arrows of the motion it asks for.
Shape SwipeHint()
{
    // The bar ends at 0.20 and 0.80 while the arrowheads' bases lie at 0.22 and 0.78, so they
    // overlap by 0.02 and no seam shows.
    return {Ellipse({0.5f, 0.5f}, 0.12f, 0.12f), Bar({0.20f, 0.5f}, {0.80f, 0.5f}, 0.06f),
            SpritePolygon{{{0.04f, 0.5f}, {0.22f, 0.38f}, {0.22f, 0.62f}}},
            SpritePolygon{{{0.96f, 0.5f}, {0.78f, 0.62f}, {0.78f, 0.38f}}}};
}

Shape DragHint()
{
    Shape s = SwipeHint();
    s.push_back(Bar({0.5f, 0.20f}, {0.5f, 0.80f}, 0.06f));
    s.push_back({{{0.5f, 0.04f}, {0.62f, 0.22f}, {0.38f, 0.22f}}});
    s.push_back({{{0.5f, 0.96f}, {0.38f, 0.78f}, {0.62f, 0.78f}}});
    return s;
}

const std::map<std::string, Shape, std::less<>>& Shapes()
{
    // Built on the first call and kept until the program ends, so pointers from SpriteShape stay
    // valid. The transparent std::less<> lets find take a string_view without making a
    // std::string.
    static const std::map<std::string, Shape, std::less<>> shapes = {
        {"dot", {Ellipse({0.5f, 0.5f}, 0.5f, 0.5f)}},
        {"star", {Star({0.5f, 0.53f}, 0.5f, 0.2f)}},
        {"gem", Gem()},
        {"coin", Coin()},
        {"icon_music_on", Music()},
        {"icon_music_off", MusicOff()},
        {"icon_sound_on", SoundOn()},
        {"icon_sound_off", SoundOff()},
        {"hand_swipe", SwipeHint()},
        {"hand_drag", DragHint()},
    };
    return shapes;
}
} // namespace

const std::vector<SpritePolygon>* SpriteShape(std::string_view name)
{
    const auto& shapes = Shapes();
    const auto it = shapes.find(name);
    return it == shapes.end() ? nullptr : &it->second;
}
} // namespace sdlfront
