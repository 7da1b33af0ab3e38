// The money-roll chain behind the runner: "DollarRoll" segments under a holder, each riding the level's
// path on its own follower a little behind the one ahead, and following it sideways.
#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include <vector>

namespace engine
{
class TypeRegistry;
class SplineFollower;
} // namespace engine

namespace game
{
class GameManager;

class SnakeFollow : public engine::Component
{
  public:
    /// The segments, leader side first.
    std::vector<engine::Ref<engine::Transform>> bodyParts;
    /// Chain length on start: beginSize - 1 segments are made.
    int32_t beginSize = 1;
    /// Parent of every segment; the first one takes its rotation.
    engine::Ref<engine::GameObject> dollarHolder;
    /// Distance last measured by Move.
    float dis = 0.0f;
    engine::Ref<engine::Transform> curBodyPart;
    engine::Ref<engine::Transform> PrevBodyPart;
    /// Set once the start-up chain is built.
    bool canMove = false;
    /// Metres of path between the runner and the first segment, and between segments.
    float leadGap = 1.6f;
    float segmentGap = 1.1f;

    void Start() override;
    void Update() override;

    /// Appends one segment at the end of the chain.
    void AddBodyPart();
    /// Takes the second entry out of the chain (it stays where it is); nothing with one entry or none.
    void DetachBodyPart();
    /// Pulls every segment towards the one ahead (the first towards this object).
    void Move();

    static void Register(engine::TypeRegistry& r);

  private:
    engine::SplineFollower* FollowerOf(const engine::Ref<engine::Transform>& part) const;
    /// The follower the segment at `index` rides behind: the runner's carrier for the first.
    engine::SplineFollower* LeaderOf(std::size_t index) const;
    void FollowSideways();
    engine::Ref<GameManager> _gameManager;
};
} // namespace game
