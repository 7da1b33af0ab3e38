// The camera brain: drives its camera from the live virtual camera and blends between switches.
#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/camera/VirtualCamera.h"
#include <optional>

namespace engine
{
class TypeRegistry;
class Camera;

/// How the weight of the new camera grows over a blend.
enum class CameraBlendStyle
{
    Cut,       // no blend: the new camera shows at once
    EaseInOut, // slow start and end
    EaseIn,    // slow start
    EaseOut,   // slow end
    HardIn,    // very slow start
    HardOut,   // very slow end
    Linear,
};

struct CameraBlendDefinition
{
    CameraBlendStyle style = CameraBlendStyle::EaseInOut;
    /// Seconds; 0 or less behaves as a cut.
    float time = 2.0f;
};

/// Weight of the new camera at progress `t` (0..1) for a style; Cut gives 1.
float EvaluateBlend(CameraBlendStyle style, float t);

/// Put on the object of the main camera. Each LateUpdate it finds the live virtual camera and moves
/// its object (and the Camera's field of view) to its pose. On a switch it blends from the pose it
/// showed at that moment to the new virtual camera. The first virtual camera it sees is a cut.
class CameraBrain : public Component
{
  public:
    static void Register(TypeRegistry& r);

    /// Blend used for switches; the game may replace it at any time.
    CameraBlendDefinition defaultBlend;
    /// Blend in real time instead of scaled time (keeps blending while the game is paused).
    bool ignoreTimeScale = false;

    /// Replaces the default blend for the next switch only.
    void SetNextBlend(const CameraBlendDefinition& blend) { _nextBlend = blend; }
    bool IsBlending() const { return _blending; }
    /// Progress of the running blend in 0..1 (time share, before easing); 1 when not blending.
    float ActiveBlendProgress() const;
    /// The live virtual camera the brain follows or blends to; null when none is enabled.
    VirtualCamera* ActiveVirtualCamera() const { return _live.Get(); }
    /// The pose applied in the last LateUpdate.
    const CameraPose& currentPose() const { return _pose; }

    void LateUpdate() override;

  private:
    void Apply();
    Ref<VirtualCamera> _live;
    bool _hasShown = false;
    bool _blending = false;
    CameraPose _pose;
    CameraPose _from;
    CameraBlendDefinition _blend;
    float _elapsed = 0.0f;
    std::optional<CameraBlendDefinition> _nextBlend;
};
} // namespace engine
