// Formation set-up, steering, tilt and forward flight of the gate game.
#include "game/mechanics/X1X2GameController.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/camera/Camera.h"
#include "game/camera/CameraMath.h"
#include "game/level/GameManager.h"
#include "game/mechanics/SmoothUFOFollower.h"
#include "game/mechanics/UFOSteering.h"
#include <algorithm>
#include <cmath>

namespace game
{
namespace
{
/// The formation's slots: 12 m apart from z 80 on.
constexpr float kFirstSlotZ = 80.0f;
constexpr float kSlotSpacing = 12.0f;
/// Seconds without input after which the saucers level out.
constexpr float kLevelOutAfter = 0.6f;
/// Degrees of tilt per metre off the centre line, and the tilt beyond which a saucer is left alone.
constexpr float kTiltPerMetre = 5.0f;
constexpr float kTiltLimit = 25.0f;
} // namespace

void X1X2GameController::Start()
{
    _gameManager = world().FindObjectOfType<GameManager>();
    if (engine::Camera* cam = engine::Camera::Main(world())) _mainCameraTransform = cam->transform();
    _myTransform = transform();
    // One copy of the effect, kept hidden until a saucer drops out.
    _bloodParticle = world().Instantiate("BloodParticle");
    if (_bloodParticle) _bloodParticle->SetActive(false);
    // Without a holder both lists stay empty, and the per-saucer loops simply have nothing to do.
    if (_UFOSHolder)
        for (int i = 0; i < _UFOSHolder->childCount(); ++i)
        {
            engine::Transform* ufo = _UFOSHolder->GetChild(i);
            UFOS.emplace_back(ufo);
            auto* body = ufo->gameObject()->GetComponentInChildren<engine::Rigidbody>(true);
            if (body)
            {
                // Kinematic bodies are moved by FixedUpdate through MovePosition and do not fall;
                // interpolation smooths the drawn motion between physics steps.
                body->isKinematic = true;
                body->interpolation = engine::RigidbodyInterpolation::Interpolate;
            }
            // Added even when null, to keep both lists aligned index for index.
            UFOSRB.emplace_back(body);
        }
    if (_stillCamHolder) _follower = _stillCamHolder->gameObject()->GetComponent<SmoothUFOFollower>();
    // Overwrites whatever value the registered "order" field held before Start.
    order = 1;
}

void X1X2GameController::LineUp()
{
    ordered = true;
    // The first saucer goes to z 80, the second to 92, the third to 104, all on the centre line.
    // The last one in the list is therefore the farthest ahead.
    for (std::size_t i = 0; i < UFOS.size(); ++i)
        if (UFOS[i]) UFOS[i]->SetPosition(glm::vec3(0.0f, 0.0f, kFirstSlotZ + kSlotSpacing * float(i)));
}

void X1X2GameController::ReadInput()
{
    _h = world().input.GetAxis("Horizontal");
    _v = world().input.GetAxis("Vertical");
    glm::vec3 f(0.0f, 0.0f, 1.0f), u(0.0f, 1.0f, 0.0f);
    if (_mainCameraTransform)
    {
        f = _mainCameraTransform->forward();
        f.y = 0.0f;
        // A camera looking straight up or down has no horizontal forward left, and normalizing a
        // zero vector would give NaN, so world forward stands in.
        f = glm::length(f) > 1e-6f ? glm::normalize(f) : glm::vec3(0.0f, 0.0f, 1.0f);
        u = glm::normalize(_mainCameraTransform->up());
    }
    // With a level camera facing +z, axes of 0.5 and -0.25 give (0.5, -0.25, 1). The z part is
    // fixed at 1, so the formation advances without any input.
    _direction = glm::vec3(_h * f.z + _v * u.x, _v * u.y, 1.0f);
    moveDirection = _direction;
    _magnitude = _h * _h + _v * _v;
    if (_magnitude > 0.1f && _gameManager && !_gameManager->_playerInput) HidePointerHints(*_gameManager);
    // Any deflection, however small, restarts the count; only an exact zero lets it grow towards
    // the levelling out in Tilt.
    timer = _magnitude == 0.0f ? timer + world().time.deltaTime : 0.0f;
}

void X1X2GameController::Tilt(engine::Transform& ufo) const
{
    const glm::vec3 p = ufo.position();
    const bool levelOut = timer > kLevelOutAfter;
    // A saucer at x -3, y 2 aims for a pitch of 10 and a roll of 15 degrees.
    const float pitch = levelOut ? 0.0f : kTiltPerMetre * p.y;
    const float roll = levelOut ? 0.0f : -kTiltPerMetre * p.x;
    // At 5 m off the centre line the target reaches 25 degrees, and the saucer keeps its present
    // tilt until it comes back in or the idle time makes both targets zero.
    if (std::abs(pitch) >= kTiltLimit || std::abs(roll) >= kTiltLimit) return;
    const glm::vec3 e = ufo.eulerAngles();
    // With the default damping of 6 and a frame of 1/60 s this is 0.1.
    const float t = rotationDamping * world().time.deltaTime;
    ufo.SetEulerAngles(glm::vec3(LerpAngle(e.x, pitch, t), 0.0f, LerpAngle(e.z, roll, t)));
}

void X1X2GameController::Update()
{
    if (!run) return;
    // Done here and not in Start, so the saucers keep their scene positions until the run begins.
    if (!ordered) LineUp();
    ReadInput();
    for (auto& ufo : UFOS)
        if (ufo) Tilt(*ufo);
}

void X1X2GameController::FixedUpdate()
{
    if (!run || stopCharacter) return;
    // Uses the moveDirection last stored by ReadInput. It is a displacement per physics step, not
    // a speed, so a different physics rate changes how fast the formation flies.
    for (std::size_t i = 0; i < UFOS.size() && i < UFOSRB.size(); ++i)
        if (engine::Rigidbody* body = UFOSRB[i].Get())
            body->MovePosition(NextFormationPosition(body->position(), moveDirection));
}

bool X1X2GameController::RemoveUFO(engine::Transform* ufo)
{
    auto it = std::find_if(UFOS.begin(), UFOS.end(), [ufo](const auto& r) { return r.Get() == ufo; });
    if (it == UFOS.end()) return false;
    const auto index = static_cast<std::size_t>(it - UFOS.begin());
    UFOS.erase(it);
    // The body at the same index must go too, or each later saucer would be paired with its
    // neighbour's body. Once out of both lists, the saucer is no longer tilted or moved here and
    // can fall freely.
    if (index < UFOSRB.size()) UFOSRB.erase(UFOSRB.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

void X1X2GameController::ChangeFollowedUFO()
{
    // Call this once per successful RemoveUFO: each call on an empty formation asks the game
    // manager to end the stage.
    if (UFOS.empty())
    {
        if (_gameManager) _gameManager->StageEndNewAfterTime();
        return;
    }
    if (_follower) _follower->target = UFOS.back();
}

void X1X2GameController::PlayBloodParticle(glm::vec3 position)
{
    if (!_bloodParticle) return;
    _bloodParticle->transform()->SetPosition(position);
    // Re-activation replays the burst from the new place.
    _bloodParticle->SetActive(false);
    _bloodParticle->SetActive(true);
}

void X1X2GameController::Register(engine::TypeRegistry& r)
{
    r.Component<X1X2GameController>("X1X2GameController")
        .Field("_stillCamHolder", &X1X2GameController::_stillCamHolder)
        .Field("_UFOSHolder", &X1X2GameController::_UFOSHolder)
        .Field("stopCharacter", &X1X2GameController::stopCharacter)
        .Field("run", &X1X2GameController::run)
        .Field("order", &X1X2GameController::order)
        .Field("rotationDamping", &X1X2GameController::rotationDamping)
        .Op("ChangeFollowedUFO", &X1X2GameController::ChangeFollowedUFO);
}
} // namespace game
