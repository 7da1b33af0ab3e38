// Stage camera rig: set-up, zone records, the frame follow and the physics-step offsets and field of view.
#include "game/camera/CameraFollow.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "game/camera/CameraMath.h"
#include "game/level/GameManager.h"
#include "game/player/ZefaPlayerController.h"
#include <algorithm>

namespace game
{
namespace
{
// Drives the stage camera through a chain of transforms. `Setup` finds and detaches the rig, binds
// the player and applies a record through `SetCamControlValues`. From then on `Update` puts the
// orbit on the player, `FixedUpdate` carries the holder to the orbit's offset, and the follow
// point under the holder moves along. The detached lerp transform chases that point in `Update`,
// while the field of view eases in `FixedUpdate`. Both hooks share the record's damping and its
// choice of still or free camera.
engine::Transform* ChildOf(engine::Transform* t, int index)
{
    return t && index < t->childCount() ? t->GetChild(index) : nullptr;
}
} // namespace

// `ChildOf` passes null on, so one absent parent leaves the members below it null as well.
CameraRigLayout CameraRigLayout::Of(engine::Transform* holder)
{
    CameraRigLayout l;
    l.input = ChildOf(holder, 0);
    l.follow = ChildOf(l.input, 0);
    l.lerp = ChildOf(l.follow, 0);
    l.lookAt = ChildOf(holder, 1);
    l.orbit = ChildOf(holder, 2);
    l.orbitOffset = ChildOf(l.orbit, 0);
    return l;
}

// Testing the deepest part of each branch is enough: `lerp` can't be set without `input` and
// `follow`, nor `orbitOffset` without `orbit`.
const char* CameraRigLayout::Missing() const
{
    if (!lerp) return "child 0 > 0 > 0, the lerp transform that carries the camera";
    if (!lookAt) return "child 1, the look-at transform";
    if (!orbitOffset) return "child 2 > 0, the orbit offset";
    return nullptr;
}

bool CameraFollow::FindRig()
{
    if (_rigFound) return true; // a second set-up keeps the rig detached as the first left it
    engine::Transform* holder = transform();
    const CameraRigLayout layout = CameraRigLayout::Of(holder);
    // This check comes before any member is set or any transform detached, so a failed search
    // leaves the rig untouched.
    if (layout.Missing())
    {
        world().log.LogError("CameraFollow: \"" + name() + "\" lacks the rig layout (" + layout.Missing() +
                             "); the camera stays where it is");
        return false;
    }
    _camera = gameObject()->GetComponentInChildren<engine::Camera>(true);
    if (!_camera) _camera = engine::Camera::Main(world());
    _virtualCamera = gameObject()->GetComponentInChildren<engine::VirtualCamera>(true);
    _camHolderTransform = holder;
    _cameraInputOffsetTransform = layout.input;
    _camFollowTransform = layout.follow;
    _cameraLerpTransform = layout.lerp;
    _camLookAt = layout.lookAt;
    _camOrbit = layout.orbit;
    _camOrbitZPos = layout.orbitOffset;
    engine::Transform* handy = ChildOf(layout.lerp, 0);
    _handyCamAnim = handy ? handy->gameObject()->GetComponent<engine::Animator>() : nullptr;
    _followLocalPosition = layout.follow->localPosition();
    _followLocalRotation = layout.follow->localRotation();
    // The holder is later moved to the orbit offset's position. Were the orbit still its child,
    // each move would shift the orbit too and feed back into the next one. The holder's children
    // no longer match the layout after this point.
    layout.lerp->SetParent(nullptr, true);
    layout.lookAt->SetParent(nullptr, true);
    layout.orbit->SetParent(nullptr, true);
    _rigFound = true;
    return true;
}

void CameraFollow::Setup(ZefaPlayerController* player)
{
    _gameManager = world().FindObjectOfType<GameManager>();
    if (!FindRig()) return;
    // Set only once the rig is found, because `bound()` needs both and `SetCamControlValues` below
    // applies the record only when bound.
    _player = player;
    _camOrbitZPos->SetLocalPosition(glm::vec3(0.0f));
    keepPlayerInView = false;
    start = false;
    // A wait left from an earlier set-up would otherwise raise `start` before the new second is
    // over.
    if (_staring) StopCoroutine(_staring);
    _staring = StartCoroutine(StaringIE());
    const CamSetup record = _hasRecord ? _currentCamSetup : _defaultCamSetup;
    SetCamControlValues(record);
}

engine::Routine CameraFollow::StaringIE()
{
    co_await engine::WaitForSeconds(1.0f);
    Staring();
}

float CameraFollow::FieldOfView() const
{
    if (_virtualCamera) return _virtualCamera->fieldOfView;
    return _camera ? _camera->fieldOfView : 60.0f;
}

// Picks its camera in the same order as `FieldOfView`, so the easing reads back the value it wrote
// last.
void CameraFollow::SetFieldOfView(float fov)
{
    if (_virtualCamera)
        _virtualCamera->fieldOfView = fov;
    else if (_camera)
        _camera->fieldOfView = fov;
}

void CameraFollow::SetCamControlValues(const CamSetup& camSetup)
{
    _currentCamSetup = camSetup;
    _hasRecord = true;
    if (!bound()) return; // kept for Setup, which needs the rig's transforms
    const glm::vec3 p = _player->transform()->position();
    _camOrbit->SetPosition(camSetup.dontMoveX ? glm::vec3(0.0f, p.y, p.z)
                                              : glm::vec3(p.x + camSetup.camXOffset, p.y, p.z));
    // A record without its own field of view takes the present one as its target, so free follow
    // holds that value.
    _normalCamFOV = camSetup.changeNormalCamFOV ? camSetup.normalCamFOV : FieldOfView();
    _camLookAt->SetPosition(_camOrbit->position());
    _dampT = camSetup.camDamp;
    _stillCam = camSetup.stillCam;
    _stillCamFOV = camSetup.stillCamFOV;
    // A still record leaves the height, distance and angles of the last free record in place;
    // `FixedUpdate` takes the pose from `_stillCam` instead.
    if (_stillCam) return;
    _heightOffsetS = _heightOffsetT = camSetup.camHeight;
    _distanceToTargetS = _distanceToTargetT = camSetup.camDistance;
    // A still camera moved the follow point onto its pose; free follow chases the rig's own point again.
    _camFollowTransform->SetLocalPosition(_followLocalPosition);
    _camFollowTransform->SetLocalRotation(_followLocalRotation);
    _camOrbit->SetRotation(engine::QuatFromEuler(glm::vec3(0.0f, camSetup.camOrbitRotation, 0.0f)));
    _cameraLerpTransform->SetRotation(
        engine::QuatFromEuler(glm::vec3(camSetup.camRotationX, camSetup.camRotationY, 0.0f)));
}

void CameraFollow::CheckPlayerInView()
{
    if (!bound() || !_camera) return;
    engine::Transform* player = _player->transform();
    glm::vec3 v = _camera->WorldToViewportPoint(player->position());
    _playerViewPoint = v;
    if (!start) return;
    if (!keepPlayerInView)
    {
        // The hold begins only after the player was seen 5% inside the sides and 10% inside top
        // and bottom. A player who starts off screen is thus not pulled to an edge.
        keepPlayerInView = v.z > 0.0f && v.x >= 0.05f && v.x <= 0.95f && v.y >= 0.1f && v.y <= 0.9f;
        return;
    }
    const CamSetup& s = _currentCamSetup;
    // With `RightBound` set, a viewport x of 0.97 becomes 0.95; without it the player may leave on
    // that side.
    if (v.x > 0.95f && s.RightBound)
        v.x = 0.95f;
    else if (v.x < 0.05f && s.LeftBound)
        v.x = 0.05f;
    if (v.y > 0.9f && s.TopBound)
        v.y = 0.9f;
    else if (v.y < 0.1f && s.BottomBound)
        v.y = 0.1f;
    if (!(v.z > 0.0f)) return; // behind the camera there is no screen point to hold it to
    const glm::vec3 w = _camera->ViewportToWorldPoint(v);
    // The clamped point keeps its depth from the camera, and the player keeps the old height, so a
    // top or bottom bound acts through world x and z only.
    player->SetPosition(glm::vec3(w.x, player->position().y, w.z));
}

void CameraFollow::Update()
{
    if (!bound()) return;
    const CamSetup& s = _currentCamSetup;
    if (_gameManager && _gameManager->rain)
    {
        engine::Transform* rain = _gameManager->rain.Get();
        // The offset is turned by the follow point's rotation, so the rain keeps its place
        // relative to the view.
        rain->SetPosition(_camFollowTransform->position() + _camFollowTransform->rotation() * s.rainOffset);
        const glm::vec3 e = rain->eulerAngles();
        rain->SetEulerAngles(glm::vec3(e.x, s.rainRotation, e.z));
    }
    // Runs before the player's position is read, so the orbit follows the position already held
    // inside the screen.
    CheckPlayerInView();
    const glm::vec3 p = _player->transform()->position();
    if (_stillCam)
    {
        _cameraInputOffsetTransform->SetLocalPosition(glm::vec3(0.0f));
        _camLookAt->SetPosition(p);
        _camOrbit->SetPosition(p);
    }
    else
    {
        _distanceToTargetT = _distanceToTargetS;
        _heightOffsetT = _heightOffsetS;
        const float x = (s.dontMoveX ? _camOrbit->position().x : p.x) + s.camXOffset;
        _camOrbit->SetPosition(glm::vec3(x, p.y, p.z));
    }
    // The share of the remaining way covered this frame: 0.02 s at damping 5 and multiplier 1
    // gives 0.1. `SlerpVector` limits it to 1 and bends the path around the world origin.
    const float f = world().time.deltaTime * _dampT * dampMultiplier;
    _cameraLerpTransform->SetPosition(
        SlerpVector(_cameraLerpTransform->position(), _camFollowTransform->position(), f));
}

void CameraFollow::FixedUpdate()
{
    if (!bound()) return;
    const float step = world().time.deltaTime;
    float target = _normalCamFOV;
    if (_stillCam)
    {
        _camFollowTransform->SetPosition(_stillCam->position());
        _camFollowTransform->SetRotation(_stillCam->rotation());
        // Rotation is eased here only for a still pose; in free follow the record sets the angles
        // once.
        _cameraLerpTransform->SetRotation(
            NlerpRotation(_cameraLerpTransform->rotation(), _camFollowTransform->rotation(), step * _dampT));
        target = _stillCamFOV;
    }
    else
    {
        // The offset is local to the orbit, so the orbit's rotation swings the camera around the
        // player. Height 3 and distance 8 give (0, 3, -8).
        _camOrbitZPos->SetLocalPosition(glm::vec3(0.0f, _heightOffsetT, -_distanceToTargetT));
        _cameraInputOffsetTransform->SetLocalPosition(glm::vec3(0.0f));
        _camHolderTransform->SetPosition(_camOrbitZPos->position());
    }
    const float fov = FieldOfView();
    // From 60 toward 40 with a step of 0.02 s and damping 5, the share is 0.1 and the result 58.
    // The clamp prevents overshooting on a long step.
    SetFieldOfView(fov + (target - fov) * std::clamp(step * _dampT, 0.0f, 1.0f));
}

void CameraFollow::Register(engine::TypeRegistry& r)
{
    r.Component<CameraFollow>("CameraFollow")
        .Field("_defaultCamSetup", &CameraFollow::_defaultCamSetup)
        .Field("dampMultiplier", &CameraFollow::dampMultiplier)
        .Op("Staring", &CameraFollow::Staring)
        .Op("CheckPlayerInView", &CameraFollow::CheckPlayerInView);
}
} // namespace game
