// A group of objects hidden from the start and shown on demand (animation or scene events).
#pragma once
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include <vector>

namespace engine
{
class TypeRegistry;
}

namespace game
{
class ActivateObject : public engine::Component
{
  public:
    std::vector<engine::Ref<engine::GameObject>> objects;
    /// Optional: fires its trigger "anim" when the objects are shown.
    engine::Ref<engine::Animator> animator;
    void Awake() override;
    void ActivateObjects();

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
