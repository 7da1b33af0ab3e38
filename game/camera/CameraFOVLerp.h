// Eases the main camera's field of view from a start to an end value once per scene (smooth step).
#pragma once
#include "engine/Component.h"
#include "engine/camera/Camera.h"
#include "game/level/Partners.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
/// Writes its value every frame, also after arriving. When a camera brain drives the main camera, the
/// value goes to the brain's live virtual camera too, since the brain sets the camera from it.
class CameraFOVLerp : public engine::Component, public IFovTransition
{
  public:
    float FovStart = 60.0f;
    float FovEnd = 40.0f;
    /// Seconds of the transition.
    float TransitionTime = 3.0f;
    float _currentFov = 0.0f;
    float _lerpTime = 0.0f;
    /// The main camera, found on the first frame.
    engine::Ref<engine::Camera> _camera;

    void Start() override;
    void Update() override;
    /// t^3 (t (6t - 15) + 10); kept for designers, the transition uses the plain smooth step.
    static float SmootherStep(float t);

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
