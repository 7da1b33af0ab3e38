// Receives the fade animation's events: the loading indicator and the scene load.
#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
class Black;

class BlackAnimatorEvent : public engine::Component
{
  public:
    engine::Ref<Black> black;
    void ActivateLoadingIndicator();
    void DeActivateLoadingIndicator();
    void GoToScene();

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
