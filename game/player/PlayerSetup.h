// Marks a player start point with a running speed, the values a stage record's player start holds.
#pragma once
#include "engine/Component.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
class PlayerSetup : public engine::Component
{
  public:
    bool dontUsePlayerPosition = false;
    /// The marker's own transform, taken on creation.
    engine::Ref<engine::Transform> playerPosition;
    float characterSpeed = 10.0f;

    void Awake() override { playerPosition = transform(); }

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
