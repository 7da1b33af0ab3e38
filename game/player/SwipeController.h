// Swipe steering of the runner levels: a horizontal swipe shifts the character sideways within a band;
// the first real swipe starts the run.
#pragma once
#include "engine/Component.h"
#include "engine/Gestures.h"
#include <glm/glm.hpp>

namespace engine
{
class TypeRegistry;
}

namespace game
{
class GameManager;
class ZefaPlayerController;

class SwipeController : public engine::Component
{
public:
    engine::Ref<GameManager> _gameManager;
    /// True: steer in local coordinates (relative to the follower carrying the character).
    bool isMovingWithWayPoint = false;
    engine::Ref<ZefaPlayerController> _zefaPlayerController;
    glm::vec3 xpos{0.0f};
    engine::Ref<engine::Transform> myTransform;
    float touchStillActiveDistance = 20.0f;
    float playerInputTouchDistance = 20.0f;
    float swipeXClamp = 5.2f;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Init();
    void Subscribe();
    void Unsubscribe();
    void TouchDown(const engine::GestureInfo& t);
    void TouchStill(const engine::GestureInfo& t);
    void TouchUp(const engine::GestureInfo& t);
    void TouchDownM(glm::vec2 pos);
    void TouchStillM(glm::vec2 pos);
    void TouchDownProc(glm::vec2 pos);
    void TouchStillProc(glm::vec2 pos);
    void MoveCharacter();

    float characterTargetPosX() const { return _characterTargetPosX; }

    static void Register(engine::TypeRegistry& r);

private:
    float CurrentX() const;
    const float _carpan = 98.0f;
    float _characterTargetPosX = 0.0f;
    float _characterTouchStartedPosX = 0.0f;
    float _touchStartPoint = 0.0f;
    float _stillTouchingPoint = 0.0f;
    float _moveForwardSpeed = 0.0f;
    const float _moveForwardSpeedDivider = 1.5f;
    std::vector<engine::GestureToken> _subscriptions;
};
} // namespace game
