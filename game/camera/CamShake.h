// Camera shake: moves the local position of its object (the camera) along three designer curves.
#pragma once
#include "engine/Component.h"
#include "game/camera/ShakeCurve.h"
#include "game/level/Partners.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
/// A shake samples the curves over t from 0 to `_time`, advancing t by frame time / `_time`, so it
/// lasts `_time` squared seconds of game time; it ends with the local position at zero.
class CamShake : public engine::Component, public ICameraShake
{
  public:
    /// Displacement along each axis as a function of the shake parameter t.
    ShakeCurve camShakeY;
    ShakeCurve camShakeX;
    ShakeCurve camShakeZ;
    /// Each axis takes a random sign per shake (and `shakeY` picks the axes) only when true.
    bool randomize = false;
    /// Shake length parameter, read afresh every frame of a running shake.
    float _time = 0.0f;

    /// Arms the length only: no shake starts.
    void Shake(float intensity, bool shakeY, float timme) override;
    /// Sets the length and starts a shake.
    void ShakeNew(float intensity, bool shakeY, float timme) override;
    engine::Routine DoShake(float scale, bool shakeY);
    /// -1 or +1 with equal chance.
    float getRandomValue();

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
