// Cycles the player's hand sign while the scene plays: open, then a closed sign, and so on.
#pragma once
#include "engine/Component.h"
#include "engine/Coroutine.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
class GameManager;

class HandPositionChanger : public engine::Component
{
  public:
    static void Register(engine::TypeRegistry& r);

    engine::Ref<GameManager> _gameManager;

    /// Schedules ChangeSign: first after 3 s, then every 4..5 s (drawn once).
    void Start() override;
    /// Closes the hand on a random sign, or opens it again; nothing before input or after the level.
    void ChangeSign();
    bool closed() const { return isClosed; }

  private:
    engine::Routine ChangeSignIE(float interval);
    bool isClosed = false;
};
} // namespace game
