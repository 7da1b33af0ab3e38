// The character on a zipline: taken off its path to hang under the crane's grip while the line runs,
// and put back on the path below where it lets go.
#pragma once
#include "engine/Transform.h"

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

  private:
    engine::Ref<engine::Transform> _carrier;
};
} // namespace game
