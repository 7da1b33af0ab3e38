// The stage camera rig: follows the player from behind and above with per-zone settings, eases the
// field of view, switches to still camera poses and can hold the player inside the screen.
#pragma once
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "game/level/CamSetup.h"
#include "game/level/Partners.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
class GameManager;

/// The rig's transforms as the layout places them under a holder; a member is null where the layout
/// lacks it. The level content check and `Setup` read the layout through this one place.
struct CameraRigLayout
{
    engine::Transform* input = nullptr;
    engine::Transform* follow = nullptr;
    engine::Transform* lerp = nullptr;
    engine::Transform* lookAt = nullptr;
    engine::Transform* orbit = nullptr;
    engine::Transform* orbitOffset = nullptr;

    static CameraRigLayout Of(engine::Transform* holder);
    /// The first part the layout lacks ("child 0 > 0 > 0 (lerp)"...), or null when it is complete.
    const char* Missing() const;
};

/// Layout under the holder (this component's object): child 0 input offset > child 0 follow > child 0
/// lerp (carries the camera); child 1 look-at; child 2 orbit > child 0 orbit offset.
///
/// The level start calls `Setup` right after the player's own set-up. Until then the rig is unbound:
/// its frame hooks do nothing and `SetCamControlValues` only keeps the record, which `Setup` then applies
/// (the default record when none came), so the camera follows from the first frame.
///
/// The rig's camera is the first `Camera` under the holder, or the scene's main camera when the rig
/// carries a `VirtualCamera` shown by a camera brain instead; the field of view is written to that
/// virtual camera when there is one. The camera angles of a record turn the lerp transform.
class CameraFollow : public engine::Component, public ICameraFollow
{
  public:
    /// The followed character; the frame hooks do nothing while it is null.
    engine::Ref<ZefaPlayerController> _player;
    /// Camera used to see where the player is on screen.
    engine::Ref<engine::Camera> _camera;
    /// The rig's virtual camera, when a camera brain shows it.
    engine::Ref<engine::VirtualCamera> _virtualCamera;
    engine::Ref<engine::Transform> _cameraLerpTransform;
    engine::Ref<engine::Transform> _camFollowTransform;
    engine::Ref<engine::Transform> _camHolderTransform;
    engine::Ref<engine::Transform> _cameraInputOffsetTransform;
    engine::Ref<engine::Animator> _handyCamAnim;
    engine::Ref<engine::Transform> _camOrbit;
    engine::Ref<engine::Transform> _camOrbitZPos;
    engine::Ref<engine::Transform> _camLookAt;
    /// Applied when the player leaves a zone that restores the defaults.
    CamSetup _defaultCamSetup;
    /// The record in force.
    CamSetup _currentCamSetup;
    float _distanceToTargetS = 0.0f;
    float _heightOffsetS = 0.0f;
    float _distanceToTargetT = 0.0f;
    float _heightOffsetT = 0.0f;
    float _dampT = 0.0f;
    /// Extra factor on the position damping.
    float dampMultiplier = 1.0f;
    float _normalCamFOV = 60.0f;
    /// Still camera pose of the record in force; null for free follow.
    engine::Ref<engine::Transform> _stillCam;
    float _stillCamFOV = 60.0f;
    /// The player's last viewport position (x, y in 0..1, z the depth).
    glm::vec3 _playerViewPoint{0.0f};
    /// True once the player was seen inside the inner screen area.
    bool keepPlayerInView = false;
    /// False until one second after `Setup`.
    bool start = false;

    /// Binds the rig to `player`; a rig without the documented layout logs an error and stays unbound.
    void Setup(ZefaPlayerController* player) override;
    /// Makes `camSetup` the record in force.
    void SetCamControlValues(const CamSetup& camSetup) override;
    CamSetup& DefaultCamSetup() override { return _defaultCamSetup; }
    /// Records the player's viewport position and, once it was inside, holds it inside the bounded edges.
    void CheckPlayerInView();
    /// Ends the start second.
    void Staring() { start = true; }
    bool bound() const { return static_cast<bool>(_player) && _rigFound; }

    void Update() override;
    void FixedUpdate() override;

    static void Register(engine::TypeRegistry& r);

  private:
    engine::Routine StaringIE();
    bool FindRig();
    float FieldOfView() const;
    void SetFieldOfView(float fov);
    engine::Ref<GameManager> _gameManager;
    engine::Coroutine _staring;
    glm::vec3 _followLocalPosition{0.0f};
    glm::quat _followLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool _rigFound = false;
    bool _hasRecord = false;
};
} // namespace game
