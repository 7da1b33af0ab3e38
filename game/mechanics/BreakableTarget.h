// A target of the gate game: a stack of crates held in place until a saucer strikes it, then thrown
// apart as free rigid bodies. Its own trigger (tag and layer "Breakable") is what the saucers strike.
#pragma once
#include "engine/Component.h"
#include "engine/physics/Rigidbody.h"
#include <vector>

namespace engine
{
class TypeRegistry;
}

namespace game
{
class BreakableTarget : public engine::Component
{
  public:
    /// Forward speed given to the pieces, metres per second; each also gets a random spread.
    float force = 14.0f;
    /// Set once it broke; a broken target is struck no more.
    bool broken = false;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void Update() override;
    /// Frees the crates and switches the strike trigger off.
    void Break();

    static void Register(engine::TypeRegistry& r);

  private:
    std::vector<engine::Ref<engine::Rigidbody>> _pieces;
    engine::Ref<engine::Transform> _striker;
    bool _breakPending = false;
};
} // namespace game
