// The simple runner's drag: a press anchors the drag, holding it sets the vertical speed from how far the
// finger moved from an anchor that eases after it, and the parent carries the character forward.
#include "game/player/PlayerMovementController.h"
#include "engine/Input.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "game/boot/GameManagerHelper.h"
#include "game/level/GameManager.h"
#include "game/player/PrimaryPointer.h"
#include "game/player/SteeringHints.h"
#include <algorithm>

namespace game
{
void PlayerMovementController::Awake()
{
    body = GetComponent<engine::Rigidbody>();
}

void PlayerMovementController::Start()
{
    gameManager = GameManagerHelper::Instance();
    playerParent = transform()->parent();
    _level = world().FindObjectOfType<GameManager>();
    if (_level) ShowDragHint(*_level);
}

bool PlayerMovementController::Running() const
{
    const GameManagerHelper* holder = gameManager.Get();
    return holder && holder->ExecuteGame();
}

void PlayerMovementController::Update()
{
    if (Running()) PlayeControl();
}

void PlayerMovementController::PlayeControl()
{
    firstPos += (mousePos - firstPos) * 0.1f;
    glm::vec2 at;
    switch (ReadPrimaryPointer(world().input, at))
    {
    case PointerPress::Down:
        MouseDown(at);
        break;
    case PointerPress::Up:
        MouseUp();
        break;
    case PointerPress::Held:
        MouseHold(at);
        break;
    case PointerPress::None:
        break;
    }
    clampPos = transform()->localPosition();
    clampPos.y = std::clamp(clampPos.y, kMinY, kMaxY);
    transform()->SetLocalPosition(clampPos);
}

glm::vec3 PlayerMovementController::WorldPoint(glm::vec2 screen) const
{
    const engine::Camera* cam = ortho.Get();
    return cam ? cam->ScreenToWorldPoint(glm::vec3(screen, cam->nearClipPlane)) : glm::vec3(0.0f);
}

void PlayerMovementController::MouseDown(glm::vec2 pointer)
{
    firstPos = mousePos = WorldPoint(pointer);
    // The first press of the level is the player's first input, as with the other steerings.
    if (GameManager* gm = _level.Get(); gm && !gm->_playerInput)
        BeginPlayerInput(*gm, "PlayerMovementController");
}

void PlayerMovementController::MouseHold(glm::vec2 pointer)
{
    const glm::vec3 w = WorldPoint(pointer);
    mousePos = w;
    diff = (w - firstPos) * sensitivity;
}

void PlayerMovementController::MouseUp()
{
    diff = glm::vec3(0.0f);
}

void PlayerMovementController::FixedUpdate()
{
    if (!Running()) return;
    engine::Transform* parent = playerParent.Get();
    if (engine::Rigidbody* b = body.Get())
    {
        // In the parent's frame: the drag sets the vertical speed, the forward speed is kept, and the
        // sideways speed settles to 0, as nothing steers the character off its lane.
        const glm::quat frame = parent ? parent->rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        const glm::vec3 v = glm::inverse(frame) * b->velocity;
        const glm::vec3 target(0.0f, diff.y, v.z);
        const float k = std::clamp(lerpValue, 0.0f, 1.0f);
        b->velocity = frame * (v + (target - v) * k);
    }
    if (parent)
        parent->SetPosition(parent->position() + parent->forward() * (world().time.deltaTime * speedValue));
}

void PlayerMovementController::GameFail()
{
    if (body) body->velocity = glm::vec3(0.0f);
}

void PlayerMovementController::GameWin()
{
    if (body) body->velocity = glm::vec3(0.0f);
}

void PlayerMovementController::Register(engine::TypeRegistry& r)
{
    r.Component<PlayerMovementController>("PlayerMovementController")
        .Field("ortho", &PlayerMovementController::ortho)
        .Field("sensitivity", &PlayerMovementController::sensitivity)
        .Field("lerpValue", &PlayerMovementController::lerpValue)
        .Field("speedValue", &PlayerMovementController::speedValue)
        .Field("forwardSpeed", &PlayerMovementController::forwardSpeed)
        .Op("GameFail", &PlayerMovementController::GameFail)
        .Op("GameWin", &PlayerMovementController::GameWin);
}
} // namespace game
