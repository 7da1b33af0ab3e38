// Stage component that arms the camera shake with its own value when its stage event fires.
#pragma once
#include "engine/Component.h"
#include "game/level/Partners.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
class CamShake;

class ShakeCamera : public engine::Component, public IStageShakeCamera
{
  public:
    float myValue = 0.0f;
    /// Found by `SetupSC`.
    engine::Ref<CamShake> _camShake;

    /// Finds the scene's camera shake.
    void SetupSC() override;
    void ShakeCam(float value);
    void ShakeCamMyValue() override;

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
