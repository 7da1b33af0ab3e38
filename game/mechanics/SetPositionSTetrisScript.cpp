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
    for (const Band& band : kBands)
    {
        const glm::vec3 p = tetrisBlock->position();
        if (p.x < band.threshold)
            tweens.LocalMove(tetrisBlock.Get(), {a - band.offset, p.y, p.z}, 1.0f)
                .SetTarget(tetrisBlock.Get());
    }
}
} // namespace game
