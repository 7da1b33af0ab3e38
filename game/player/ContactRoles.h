// Receiver roles that level triggers call on the collider they meet.
#pragma once

namespace game
{
class IObstacle
{
public:
    virtual ~IObstacle() = default;
    virtual void ObstacleHit() = 0;
};

class ICollectible
{
public:
    virtual ~ICollectible() = default;
    virtual void Collect() = 0;
    virtual void CollectEnd() = 0;
};

/// The finish line's receiver: the player's collision component implements it.
class IFinish
{
public:
    virtual ~IFinish() = default;
    virtual void GameWinFunction() = 0;
};
} // namespace game
