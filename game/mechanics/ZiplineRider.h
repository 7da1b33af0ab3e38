// The character on a zipline: taken off its path to hang under the crane's grip while the line runs,
// and put back on the path below where it lets go.
#pragma once
#include "engine/Transform.h"

namespace engine
{
class GameObject;
}

namespace game
{
class GameManager;

class ZiplineRider
{
  public:
    /// Hangs the player's carrier under `crane`; nothing without a player.
    void Grab(GameManager* gm, engine::Transform& crane);
    /// Lets go where the crane is and resumes the path from the nearest point; nothing when not hanging.
    void LetGo();
    bool hanging() const { return static_cast<bool>(_carrier); }

    /// One frame of a line: lets go once the crane stands at `end`, else runs it on while sliding and
    /// the level is not finished.
    void Step(engine::Transform& crane, glm::vec3 end, bool sliding, const GameManager* gm, float speed,
              float scaleFactor, float deltaTime);
    /// Shows or hides the sliding effect, and takes the crane or lets go with it.
    void SetSliding(bool active, GameManager* gm, engine::GameObject* effect, engine::GameObject* crane);

  private:
    engine::Ref<engine::Transform> _carrier;
};
} // namespace game
