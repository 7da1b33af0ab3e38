// Curves of animator states: keyed values eased from key to key, written to the animator's own object
// after the states advance. Which property a curve drives is a row of a table.
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include <algorithm>
#include <cmath>
#include <string_view>

namespace engine
{
// Turns keyed curves into values and writes them onto the animator's own object. EvaluateCurve
// holds the first and last key's value outside the keyed span and eases between neighbours inside
// it. For each layer's current state, SampleCurves rescales the layer time, evaluates each curve
// and passes the result to the writer that kProperties lists for the property. Scale and position
// writers apply the value to a rest pose taken once, so repeated sampling does not accumulate.
// Layers write in order, so a later layer replaces what an earlier one wrote to the same property.
float EvaluateCurve(const std::vector<AnimKey>& keys, float time)
{
    if (keys.empty()) return 0.0f;
    // The negated test also sends a NaN time to the first key.
    if (!(time > keys.front().time)) return keys.front().value;
    for (std::size_t i = 0; i + 1 < keys.size(); ++i)
    {
        const AnimKey& a = keys[i];
        const AnimKey& b = keys[i + 1];
        // Of keys sharing a time the last one wins: with values 10 and 20 both keyed at 1, time 1
        // gives 20.
        if (time >= b.time) continue;
        const float span = b.time - a.time;
        const float t = span > 1e-6f ? (time - a.time) / span : 1.0f;
        return a.value + (b.value - a.value) * EaseValue(a.ease, t);
    }
    return keys.back().value;
}

namespace
{
// A null rect means the object has no UIRect, and offsets then go to the Transform.
struct Target
{
    GameObject& object;
    Transform& transform;
    UIRect* rect;
};

// Drives just one component, tried in the order group, image, text; an object with none of them is
// left alone.
void SetAlpha(Target& t, float v, const glm::vec3&, glm::vec2, const glm::vec3&)
{
    v = std::clamp(v, 0.0f, 1.0f);
    if (auto* group = t.object.GetComponent<CanvasGroup>())
        group->alpha = v;
    else if (auto* image = t.object.GetComponent<Image>())
        image->color.a = v;
    else if (auto* text = t.object.GetComponent<Text>())
        text->color.a = v;
}

// Multiplies the rest scale instead of replacing it: rest x of 2 with a value of 1.5 gives 3.
// Depth keeps its rest value.
void SetScale(Target& t, float v, const glm::vec3& rest, glm::vec2, const glm::vec3&)
{
    t.transform.SetLocalScale({rest.x * v, rest.y * v, rest.z});
}

// Takes y and z from the live scale, so scaleX and scaleY curves can run together.
void SetScaleX(Target& t, float v, const glm::vec3& rest, glm::vec2, const glm::vec3&)
{
    glm::vec3 s = t.transform.localScale();
    t.transform.SetLocalScale({rest.x * v, s.y, s.z});
}

void SetScaleY(Target& t, float v, const glm::vec3& rest, glm::vec2, const glm::vec3&)
{
    glm::vec3 s = t.transform.localScale();
    t.transform.SetLocalScale({s.x, rest.y * v, s.z});
}

// Adds the value to the rest position on one axis (0 is x, 1 is y). With a UIRect it moves
// anchoredPosition, because UI layout ignores the Transform's position.
void SetOffset(Target& t, float v, int axis, glm::vec2 anchored, const glm::vec3& position)
{
    if (t.rect)
    {
        t.rect->anchoredPosition[axis] = anchored[axis] + v;
        return;
    }
    glm::vec3 p = t.transform.localPosition();
    p[axis] = position[axis] + v;
    t.transform.SetLocalPosition(p);
}

void SetX(Target& t, float v, const glm::vec3&, glm::vec2 anchored, const glm::vec3& position)
{
    SetOffset(t, v, 0, anchored, position);
}

void SetY(Target& t, float v, const glm::vec3&, glm::vec2 anchored, const glm::vec3& position)
{
    SetOffset(t, v, 1, anchored, position);
}

// The value is the z angle itself, not an offset from a rest angle.
void SetRotation(Target& t, float v, const glm::vec3&, glm::vec2, const glm::vec3&)
{
    glm::vec3 e = t.transform.localEulerAngles();
    t.transform.SetLocalEulerAngles({e.x, e.y, v});
}

// The writers share one signature so a table row can hold any of them; each ignores the rest
// values it has no use for.
struct Property
{
    std::string_view name;
    void (*write)(Target&, float, const glm::vec3& restScale, glm::vec2 restAnchored,
                  const glm::vec3& restPos);
};
constexpr Property kProperties[] = {
    {"alpha", SetAlpha}, {"scale", SetScale}, {"scaleX", SetScaleX},     {"scaleY", SetScaleY},
    {"x", SetX},         {"y", SetY},         {"rotation", SetRotation},
};
} // namespace

bool IsAnimCurveProperty(std::string_view name)
{
    return std::any_of(std::begin(kProperties), std::end(kProperties),
                       [&](const Property& p) { return p.name == name; });
}

void Animator::SampleCurves()
{
    if (!controller) return;
    for (std::size_t l = 0; l < _layers.size() && l < controller->layers.size(); ++l)
    {
        const int index = _layers[l].state;
        if (index < 0) continue;
        const AnimState& def = controller->layers[l].states[static_cast<std::size_t>(index)];
        if (def.curves.empty()) continue;
        Target target{*gameObject(), *transform(), gameObject()->GetComponent<UIRect>()};
        // Taken before the first write. Reading the scale afresh each frame would multiply the
        // previous result again.
        if (!_rest.taken)
        {
            _rest = {true, target.transform.localScale(),
                     target.rect ? target.rect->anchoredPosition : glm::vec2(0.0f),
                     target.transform.localPosition()};
        }
        // Curves are keyed in the authored clip's seconds; an override that changes the length stretches
        // them.
        const float length = ClipOf(l, index).length;
        // With an authored length of 2 and an overridden length of 4, layer time 3 samples the
        // curve at 1.5. If either length is 0 the time is used as it is.
        const float time =
            length > 0.0f && def.length > 0.0f ? _layers[l].time * def.length / length : _layers[l].time;
        for (const AnimCurve& curve : def.curves)
            for (const Property& p : kProperties)
                if (p.name == curve.property)
                {
                    p.write(target, EvaluateCurve(curve.keys, time), _rest.scale, _rest.anchored,
                            _rest.position);
                    break;
                }
    }
}
} // namespace engine
