/*
 * Runs the crane as a small state machine driven by Update. Take hangs a block on the hook, Drop
 * hands it to physics, and NextBlockIE takes the following one after a pause. Meanwhile Update
 * moves the hook, counts the blocks parented to the box and decides between winning and losing.
 * _held is the block on the hook, _next is one past the last index taken, and _ended stops both
 * Update and Drop once EndIE has run.
 */
#include "game/mechanics/BlockCrane.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/level/GameManager.h"
#include <cmath>

namespace game
{
namespace
{
constexpr float kHangBelow = 0.9f; // metres from the hook down to the block it carries
}

void BlockCrane::Register(engine::TypeRegistry& r)
{
    r.Component<BlockCrane>("BlockCrane")
        .Field("hook", &BlockCrane::hook)
        .Field("blocks", &BlockCrane::blocks)
        .Field("box", &BlockCrane::box)
        .Field("house", &BlockCrane::house)
        .Field("sweepHalfWidth", &BlockCrane::sweepHalfWidth)
        .Field("sweepTime", &BlockCrane::sweepTime)
        .Range(0.1, 60)
        .Field("missY", &BlockCrane::missY)
        .Field("settleTime", &BlockCrane::settleTime)
        .Field("stackingType", &BlockCrane::stackingType)
        .Field("fruitType", &BlockCrane::fruitType)
        .Field("weightType", &BlockCrane::weightType)
        .Field("barbellType", &BlockCrane::barbellType)
        .Op("Drop", &BlockCrane::Drop);
}

// Sets up every block's look and hides it, then hangs the first one. This comes before the manager
// check, so a block is on the hook even without a manager, though Update then does nothing.
void BlockCrane::Start()
{
    _gameManager = world().FindObjectOfType<GameManager>();
    if (hook) _hookHome = hook->transform()->position();
    for (const auto& b : blocks)
    {
        if (!b) continue;
        if (auto* look = b->GetComponentInChildren<TypeChanger>(true))
            look->Setup(stackingType, fruitType, weightType, barbellType);
        b->SetActive(false);
    }
    Take(0);
    if (!_gameManager) return;
    _gameManager->FakeInput();
    // Nobody steers here: the steering hints and the path's progress dots would only cover the crane.
    if (IHud* hud = _gameManager->_gameUIManager.Get())
        for (engine::GameObject* o :
             {hud->HandPointerMovementSwipe(), hud->HandPointerMovementDrag(), hud->LevelProgressHolder()})
            if (o) o->SetActive(false);
}

void BlockCrane::Take(std::size_t index)
{
    // Advances even when the index is past the end, so after the last block _next can exceed the
    // list size; Update therefore checks both bounds.
    _next = index + 1;
    if (index >= blocks.size() || !blocks[index]) return;
    _held = blocks[index];
    _held->SetActive(true);
    if (auto* body = _held->GetComponent<engine::Rigidbody>())
    {
        // Kinematic while it hangs, so gravity and contacts do not work against the position
        // Update sets each frame.
        body->isKinematic = true;
        body->useGravity = false;
        body->velocity = glm::vec3(0.0f);
    }
}

void BlockCrane::Update()
{
    if (!_gameManager || _ended) return;
    if (_gameManager->_playerInput)
    {
        _sweepClock += world().time.deltaTime;
        // Dropping before the hook moves empties _held first, so the block falls from where the
        // last frame left it.
        if (world().input.GetMouseButtonDown(0)) Drop();
    }
    if (hook)
    {
        // Folds the clock into a triangle wave: p runs 0..2 and k goes 0 to 1 and back. With
        // sweepTime 1.6 and half width 3, clock 0 gives x -3, 1.6 gives +3, and 2.4 gives p 1.5, k
        // 0.5 and x 0 on the way back. sweepTime must not be zero.
        const double p = std::fmod(_sweepClock / sweepTime, 2.0);
        const float k = static_cast<float>(p < 1.0 ? p : 2.0 - p);
        hook->transform()->SetPosition(_hookHome +
                                       glm::vec3(-sweepHalfWidth + 2.0f * sweepHalfWidth * k, 0, 0));
        if (_held)
            _held->transform()->SetPosition(hook->transform()->position() - glm::vec3(0, kHangBelow, 0));
    }
    // Count what the box has taken, and look for a block that fell past it.
    int32_t stacked = 0;
    for (std::size_t i = 0; i < _next && i < blocks.size(); ++i)
    {
        engine::GameObject* b = blocks[i].Get();
        // The block on the hook is neither stacked nor missed yet.
        if (!b || b == _held.Get()) continue;
        if (box && b->transform()->parent() == box->transform())
            ++stacked;
        else if (b->transform()->position().y < missY)
            return void(StartCoroutine(EndIE(false)));
    }
    if (stacked != _stacked) world().log.Log("BlockCrane: " + std::to_string(stacked) + " stacked");
    _stacked = stacked;
    // Tested before the clock, so a last block adopted in the frame the circle fills still wins.
    if (_stacked == static_cast<int32_t>(blocks.size())) return void(StartCoroutine(EndIE(true)));
    // The house's circle is the clock: once it comes round full, time is up.
    if (house && house->captured)
    {
        // HousePackController sets fillRate back to 0 when the circle is full, so a drop, say from
        // 355.8 to 0, marks the end of the time.
        if (house->fillRate < _lastFill) return void(StartCoroutine(EndIE(false)));
        _lastFill = house->fillRate;
    }
}

bool BlockCrane::Drop()
{
    if (!_held || _ended) return false;
    if (auto* body = _held->GetComponent<engine::Rigidbody>())
    {
        body->isKinematic = false;
        body->useGravity = true;
        // A small push wakes the body the hook carried, so it falls from this step on.
        body->velocity = glm::vec3(0.0f, -0.5f, 0.0f);
    }
    // Until the next Take the hook is empty, so another tap in the pause returns false.
    _held = nullptr;
    StartCoroutine(NextBlockIE());
    return true;
}

engine::Routine BlockCrane::NextBlockIE()
{
    co_await engine::WaitForSeconds(0.6f);
    // The scene may have ended during the wait.
    if (!_ended) Take(_next);
}

engine::Routine BlockCrane::EndIE(bool won)
{
    // Set before the first wait, so the result is not decided again while the delay runs.
    _ended = true;
    world().log.Log(std::string("BlockCrane: ") + (won ? "stacked " : "lost with ") +
                    std::to_string(_stacked) + " of " + std::to_string(blocks.size()));
    if (!_gameManager) co_return;
    if (won)
    {
        co_await engine::WaitForSeconds(settleTime);
        if (_gameManager) _gameManager->StageEndNewAfterTime();
    }
    else
    {
        co_await engine::WaitForSeconds(0.5f);
        if (_gameManager) _gameManager->RequestGameOver(1);
    }
}
} // namespace game
