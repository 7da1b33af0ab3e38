// Receiver roles that level triggers call on the collider they meet: an obstacle, a collectible zone
// and the finish line each look for their role on the other collider's object.
#pragma once

namespace game
{
/// Something that ends the run when it touches the receiver.
class IObstacle
{
  public:
    virtual ~IObstacle() = default;
    virtual void CrashedObstacle() = 0;
};

/// A collectible zone: entered, then left.
class ICollectible
{
  public:
    virtual ~ICollectible() = default;
    virtual void CrashedCollectible() = 0;
    virtual void ExitCollectible() = 0;
};

/// The finish line's receiver: the player's collision component implements it.
class IFinish
{
  public:
    virtual ~IFinish() = default;
    virtual void GameWinFunction() = 0;
};
} // namespace game
