// On each stage root: the stage's music, its own objects and its end-of-stage script.
#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
class EventingScript;

class StageSetupSimple : public engine::Component
{
  public:
    int32_t musicType = 0;
    engine::Ref<engine::GameObject> stageObjects;
    engine::Ref<EventingScript> eventing;

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
