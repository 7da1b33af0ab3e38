// A block slot: a contact slides the block toward its slot along x, one short tween per band the
// block's world x is below; the height and depth stay with the block's rigid body.
#pragma once
#include "engine/Component.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include <vector>

namespace engine
{
class TypeRegistry;
}

namespace game
{
class SetPositionSTetrisScript : public engine::Component
{
  public:
    static void Register(engine::TypeRegistry& r);
    engine::Ref<engine::BoxCollider> yuvaCollider;
    engine::Ref<engine::Transform> tetrisBlock;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    engine::Ref<engine::Rigidbody> _rigidbody;
    std::vector<engine::Tween> _slides;
};
} // namespace game
