// Building, pulling and shortening the money-roll chain.
#include "game/mechanics/SnakeFollow.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/spline/SplineFollower.h"
#include "game/camera/CameraMath.h"
#include "game/level/GameManager.h"
#include "game/level/Partners.h"
#include "game/player/ZefaPlayerController.h"
#include <algorithm>

namespace game
{
namespace
{
/// Degrees per second the rolls spin about x as they roll along.
constexpr float kRollSpin = 180.0f;
/// Sideways following rate per second, as the player's chain.
constexpr float kSideRate = 6.2f;
} // namespace

void SnakeFollow::Start()
{
    _gameManager = world().FindObjectOfType<GameManager>();
    // The chain takes the player's slot only when it is free, and does so before building, because
    // AddBodyPart lists its rolls with the player only if that slot holds this chain.
    if (_gameManager)
        if (ZefaPlayerController* player = _gameManager->_zefaPlayerController.Get();
            player && !player->snakeFollow)
            player->snakeFollow = this;
    bodyParts.clear();
    // The count includes one entry that is not built: a beginSize of 4 makes three rolls, 1 or 0
    // makes none.
    for (int32_t i = 0; i < beginSize - 1; ++i)
        AddBodyPart();
    canMove = true;
}

void SnakeFollow::Update()
{
    if (world().input.GetKey(engine::KeyCode::Q)) AddBodyPart();
    FollowSideways();
}

engine::SplineFollower* SnakeFollow::FollowerOf(const engine::Ref<engine::Transform>& part) const
{
    return part ? part->gameObject()->GetComponent<engine::SplineFollower>() : nullptr;
}

// An index equal to the chain's length is valid: AddBodyPart asks for the place it is about to
// fill, so with two rolls LeaderOf(2) gives the second roll's follower. Index 0 gives the player's
// path follower, or null without a manager or player.
engine::SplineFollower* SnakeFollow::LeaderOf(std::size_t index) const
{
    if (index > 0 && index <= bodyParts.size()) return FollowerOf(bodyParts[index - 1]);
    ZefaPlayerController* player = _gameManager ? _gameManager->_zefaPlayerController.Get() : nullptr;
    return player ? player->pathFollower.Get() : nullptr;
}

void SnakeFollow::AddBodyPart()
{
    engine::GameObject* roll = world().Instantiate("DollarRoll");
    // A failed instantiation leaves the chain and the player's lists unchanged.
    if (!roll) return;
    if (auto* spin = roll->GetComponentInChildren<IConstantRotator>(true)) spin->SetRotationSpeedX(kRollSpin);
    if (dollarHolder) roll->transform()->SetParent(dollarHolder->transform(), true);
    engine::Ref<engine::Transform> part(roll->transform());
    engine::SplineFollower* follower = FollowerOf(part);
    if (!bodyParts.empty())
    {
        if (engine::SplineFollower* last = FollowerOf(bodyParts.back())) last->startPercent = 0.0;
        if (follower) follower->startPercent = 0.0;
    }
    else
    {
        if (follower) follower->result.percent = 0.0;
        if (dollarHolder) roll->transform()->SetRotation(dollarHolder->transform()->rotation());
    }
    // Each roll rides the runner's path a gap behind the one ahead.
    if (engine::SplineFollower* leader = LeaderOf(bodyParts.size()); leader && follower)
    {
        // The new roll is not in the list yet, so the leader found is the current last roll, or
        // the runner for the first.
        follower->spline = leader->spline;
        // With the default gaps the third roll rides 1.6 + 1.1 + 1.1 = 3.8 behind the runner.
        follower->chainOffset = bodyParts.empty() ? leadGap : segmentGap;
        follower->chainLeader = leader;
    }
    // Must come after the linking above: added earlier, the roll would be found as its own leader
    // and the list would never count as empty for the lead gap.
    bodyParts.push_back(part);
    roll->SetActive(true);
    if (_gameManager)
        if (ZefaPlayerController* player = _gameManager->_zefaPlayerController.Get();
            player && player->snakeFollow.Get() == this)
        {
            // Both lists gain the roll here and lose it in DetachBodyPart.
            player->dollarChildObjects.emplace_back(roll);
            player->dollarChildObjectsActive.emplace_back(roll);
        }
}

void SnakeFollow::DetachBodyPart()
{
    // The first roll is never detached, as it links the rest to the runner.
    if (bodyParts.size() <= 1) return;
    engine::Ref<engine::Transform> left = bodyParts[1];
    bodyParts.erase(bodyParts.begin() + 1);
    // The roll left behind stops where it is; the one behind it closes up on the first.
    if (engine::SplineFollower* f = FollowerOf(left))
    {
        f->chainLeader = nullptr;
        f->follow = false;
    }
    // After the erase the former third roll sits at index 1: from A, B, C, taking out B makes C
    // follow A, with its own gap unchanged.
    if (bodyParts.size() > 1)
        if (engine::SplineFollower* f = FollowerOf(bodyParts[1])) f->chainLeader = FollowerOf(bodyParts[0]);
    // Undoes the listing made by AddBodyPart, so the player no longer counts the lost roll among
    // its own.
    if (_gameManager && left)
        if (ZefaPlayerController* player = _gameManager->_zefaPlayerController.Get();
            player && player->snakeFollow.Get() == this)
            for (auto* list : {&player->dollarChildObjects, &player->dollarChildObjectsActive})
                std::erase_if(*list, [&](const auto& o) { return o.Get() == left->gameObject(); });
}

void SnakeFollow::Move()
{
    const float t = world().time.deltaTime * 6.0f;
    // Runs front to back in place, so each roll is drawn towards the position its predecessor has
    // just taken.
    for (std::size_t i = 0; i < bodyParts.size(); ++i)
    {
        engine::Transform* cur = bodyParts[i].Get();
        engine::Transform* prev = i == 0 ? transform() : bodyParts[i - 1].Get();
        if (!cur || !prev) continue;
        curBodyPart = cur;
        PrevBodyPart = prev;
        // Measured before the pull and overwritten on each pass, so the last pair's distance
        // remains after the loop.
        dis = glm::distance(prev->localPosition(), cur->localPosition());
        cur->SetLocalPosition(SlerpVector(cur->localPosition(), prev->localPosition(), t));
    }
}

void SnakeFollow::FollowSideways()
{
    ZefaPlayerController* player = _gameManager ? _gameManager->_zefaPlayerController.Get() : nullptr;
    if (!player) return;
    float ahead = player->transform()->localPosition().x;
    // The clamp stops a long frame from overshooting: 0.05 s gives 0.31 of the way, and anything
    // above about 0.16 s lands exactly on the target.
    const float t = std::clamp(world().time.deltaTime * kSideRate, 0.0f, 1.0f);
    for (auto& part : bodyParts)
        if (engine::SplineFollower* f = FollowerOf(part))
        {
            // Each roll chases the offset just given to the one ahead, so a sidestep travels down
            // the chain with growing lag. With the player at 2, the rolls at 0 and t = 0.1, the
            // first moves to 0.2 and the second to 0.02.
            f->motion.offset.x += (ahead - f->motion.offset.x) * t;
            ahead = f->motion.offset.x;
        }
}

void SnakeFollow::Register(engine::TypeRegistry& r)
{
    // The segments are not registered, since Start clears the list and builds it from beginSize.
    r.Component<SnakeFollow>("SnakeFollow")
        .Field("beginSize", &SnakeFollow::beginSize)
        .Field("dollarHolder", &SnakeFollow::dollarHolder)
        .Field("leadGap", &SnakeFollow::leadGap)
        .Field("segmentGap", &SnakeFollow::segmentGap)
        .Op("AddBodyPart", &SnakeFollow::AddBodyPart)
        .Op("DetachBodyPart", &SnakeFollow::DetachBodyPart)
        .Op("Move", &SnakeFollow::Move);
}
} // namespace game
