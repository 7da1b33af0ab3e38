// The splash's closing fade ends with this event, which lets the preloaded scene in.
#pragma once
#include "engine/Component.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
class SplashBlackOutEvent : public engine::Component
{
  public:
    /// Animation event of the closing fade: lets the splash activate the preloaded scene.
    void ActivateScene();

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
