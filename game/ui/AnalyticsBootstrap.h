// Starts the general analytics SDK and tells it who plays: the persistent anonymous user id.
#pragma once
#include "engine/Component.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
class AnalyticsBootstrap : public engine::Component
{
  public:
    void Awake() override;

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
