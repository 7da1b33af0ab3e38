// A signal relay: plays the event scripts of its children one by one, on the signals of a cut scene.
#pragma once
#include "engine/Component.h"
#include <vector>

namespace engine
{
class TypeRegistry;
}

namespace game
{
class EventingScript;

class TimeLineEvents : public engine::Component
{
  public:
    void Awake() override;
    void ExecuteNextEvent();
    int32_t currentEventInd() const { return _currentEventInd; }

    static void Register(engine::TypeRegistry& r);

  private:
    std::vector<engine::Ref<EventingScript>> _eventingScripts;
    int32_t _currentEventInd = 0;
};
} // namespace game
