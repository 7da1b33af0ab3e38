#include "game/mechanics/SetPositionSTetrisScript.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/tween/Tween.h"

namespace game
{
namespace
{
struct Band
{
    float threshold;
    float offset;
};
// Every band whose threshold the block's world x is below starts its tween, in this order.
constexpr Band kBands[] = {{1.4f, 9}, {2.4f, 8}, {3.4f, 7}, {4.4f, 6}, {5.4f, 5},
                           {6.4f, 4}, {7.4f, 3}, {8.4f, 2}, {8.4f, 1}};
} // namespace

void SetPositionSTetrisScript::Register(engine::TypeRegistry& r)
{
    r.Component<SetPositionSTetrisScript>("SetPositionSTetrisScript")
        .Field("yuvaCollider", &SetPositionSTetrisScript::yuvaCollider)
        .Field("tetrisBlock", &SetPositionSTetrisScript::tetrisBlock);
}

void SetPositionSTetrisScript::Start()
{
    _rigidbody = GetComponent<engine::Rigidbody>();
}

void SetPositionSTetrisScript::OnTriggerEnter(engine::Collider&)
{
    if (!yuvaCollider || !tetrisBlock) return;
    const float a = yuvaCollider->size.x;
    auto& tweens = world().GetSystem<engine::TweenSystem>();
    engine::Transform* block = tetrisBlock.Get();
    // The slide moves the body under the physics, which can report the contact beginning again while
    // it runs; the block keeps its slide rather than starting it over from where it is.
    for (const engine::Tween& t : _slides)
        if (t.IsActive()) return;
    _slides.clear();
    for (const Band& band : kBands)
    {
        if (block->position().x >= band.threshold) continue;
        // Only the slide along x is the slot's: holding the height a falling body had when it touched
        // would keep it hanging in the air for the tween's second, so height and depth stay the physics'.
        _slides.push_back(tweens
                              .To([block] { return block->localPosition().x; },
                                  [block](float x)
                                  {
                                      glm::vec3 p = block->localPosition();
                                      p.x = x;
                                      block->SetLocalPosition(p);
                                  },
                                  a - band.offset, 1.0f)
                              .SetTarget(block));
    }
}
} // namespace game
