// A block slot: a contact slides the block toward its slot along x, one short tween per band the
// block's world x is below.
#pragma once
#include "engine/Component.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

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
};
} // namespace game
