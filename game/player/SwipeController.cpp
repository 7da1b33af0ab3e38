// Swipe steering: touches of finger 0 and the primary mouse button move a sideways target that the
// character eases toward at 6.2 per second.
#include "game/player/SwipeController.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/spline/SplineFollower.h"
#include "game/level/GameManager.h"
#include "game/player/SteeringHints.h"
#include "game/player/ZefaPlayerController.h"
#include <algorithm>

namespace game
{
void SwipeController::Start() { Init(); }

// Everything that reads these references tests them first, so gestures arriving between OnEnable
// and Start cause no steering.
void SwipeController::Init()
{
    _gameManager = world().FindObjectOfType<GameManager>();
    _zefaPlayerController = world().FindObjectOfType<ZefaPlayerController>();
    myTransform = transform();
}

void SwipeController::OnEnable() { Subscribe(); }
void SwipeController::OnDisable() { Unsubscribe(); }

// The handlers capture this component, so each token is kept for Unsubscribe to remove when the
// component is disabled. Mouse and touch events end in the same two Proc methods.
void SwipeController::Subscribe()
{
    engine::GestureSystem& g = world().GetSystem<engine::GestureSystem>();
    using E = engine::GestureEvent;
    _subscriptions.push_back(g.Subscribe(this, E::MousePressed, [this](const engine::GestureInfo& t) { TouchDownM(t.position); }));
    _subscriptions.push_back(g.Subscribe(this, E::MouseHeld, [this](const engine::GestureInfo& t) { TouchStillM(t.position); }));
    _subscriptions.push_back(g.Subscribe(this, E::TouchBegan, [this](const engine::GestureInfo& t) { TouchDown(t); }));
    _subscriptions.push_back(g.Subscribe(this, E::TouchEnded, [this](const engine::GestureInfo& t) { TouchUp(t); }));
    _subscriptions.push_back(g.Subscribe(this, E::TouchHeld, [this](const engine::GestureInfo& t) { TouchStill(t); }));
}

void SwipeController::Unsubscribe()
{
    // The gesture system may already be gone, hence the lookup that can return null; the tokens
    // are dropped either way.
    if (auto* g = world().FindSystem<engine::GestureSystem>())
        for (auto s : _subscriptions) g->Unsubscribe(s);
    _subscriptions.clear();
}

void SwipeController::TouchDown(const engine::GestureInfo& t)
{
    if (t.fingerId == 0) TouchDownProc(t.position);
}

void SwipeController::TouchStill(const engine::GestureInfo& t)
{
    if (t.fingerId == 0) TouchStillProc(t.position);
}

// Releasing changes nothing: the target keeps its last value and the character goes on easing
// toward it.
void SwipeController::TouchUp(const engine::GestureInfo&) {}
void SwipeController::TouchDownM(glm::vec2 pos) { TouchDownProc(pos); }
void SwipeController::TouchStillM(glm::vec2 pos) { TouchStillProc(pos); }

// Reads x in the same space MoveCharacter writes it, local or world; mixing the two would make the
// character jump at the start of a drag.
float SwipeController::CurrentX() const
{
    engine::Transform* t = myTransform ? myTransform.Get() : transform();
    return isMovingWithWayPoint ? t->localPosition().x : t->position().x;
}

// Each press records a new origin, so the drag is relative: touching the far side of the screen
// does not pull the character there.
void SwipeController::TouchDownProc(glm::vec2 pos)
{
    _touchStartPoint = pos.x;
    _characterTouchStartedPosX = CurrentX();
}

void SwipeController::TouchStillProc(glm::vec2 pos)
{
    _stillTouchingPoint = pos.x;
    const float d = std::abs(pos.x - _touchStartPoint);
    // Inside the dead zone the previous target stays, even when a drag comes back toward its
    // start.
    if (d < touchStillActiveDistance) return;
    GameManager* gm = _gameManager.Get();
    if (!gm) return;
    // The first drag past the threshold starts the run, once per level, as BeginPlayerInput sets
    // the flag tested here. The comparison is strict: with both distances at 20, a drag of exactly
    // 20 passes the dead zone but does not start the run.
    if (!gm->_playerInput && d > playerInputTouchDistance)
    {
        BeginPlayerInput(*gm, "Gerldiiidi2222");
        if (ZefaPlayerController* player = _zefaPlayerController.Get())
        {
            if (player->pathFollower) player->pathFollower->follow = true;
            player->GotoRunning();
        }
    }
    // 98 pixels make one world unit: a press at character x 1 dragged 196 pixels to the right
    // gives a target of 3. The limit is applied later, in MoveCharacter.
    if (gm->_playerInput) _characterTargetPosX = _characterTouchStartedPosX + (_stillTouchingPoint - _touchStartPoint) / _carpan;
}

void SwipeController::Update()
{
    if (_gameManager && !_gameManager->levelFinished) MoveCharacter();
}

void SwipeController::MoveCharacter()
{
    GameManager* gm = _gameManager.Get();
    if (!gm || !gm->_playerInput) return;
    engine::Transform* t = myTransform ? myTransform.Get() : transform();
    _moveForwardSpeed = 0.0f / _moveForwardSpeedDivider;
    // The clamp is written back to the stored target, so a long drag leaves no excess to work off.
    _characterTargetPosX = std::clamp(_characterTargetPosX, -swipeXClamp, swipeXClamp);
    // At 60 frames per second this is about 0.1, a tenth of the remaining distance per frame. The
    // upper limit of 1 keeps a long frame from overshooting.
    const float k = std::clamp(world().time.deltaTime * 6.2f, 0.0f, 1.0f);
    glm::vec3 target, now;
    if (isMovingWithWayPoint)
    {
        const glm::vec3 p = t->localPosition();
        target = {_characterTargetPosX, p.y, p.z};
        now = p + (target - p) * k;
        t->SetLocalPosition(now);
    }
    else
    {
        const glm::vec3 p = t->position();
        target = {_characterTargetPosX, p.y, p.z + _moveForwardSpeed};
        now = p + (target - p) * k;
        t->SetPosition(now);
    }
    // What is left of the way after this step feeds the animator's X. It is shortened to length 1
    // at most: 1.8 units left gives 1, 0.4 left stays 0.4.
    xpos = target - now;
    if (glm::length(xpos) > 1.0f) xpos = glm::normalize(xpos);
    if (ZefaPlayerController* player = _zefaPlayerController.Get(); player && player->_ANIMATOR)
    {
        player->_ANIMATOR->SetFloat("X", xpos.x);
        player->_ANIMATOR->SetFloat("Y", player->stopCharacter ? 0.0f : 1.0f);
        player->_ANIMATOR->speed = 1.0f;
    }
}

void SwipeController::Register(engine::TypeRegistry& r)
{
    r.Component<SwipeController>("SwipeController")
        .Field("isMovingWithWayPoint", &SwipeController::isMovingWithWayPoint);
}
} // namespace game
