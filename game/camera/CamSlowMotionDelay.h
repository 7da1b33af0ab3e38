// Slow motion: slows the whole game for a span of real time and publishes it on the persistent root,
// so sound can lower its pitch.
#pragma once
#include "engine/Component.h"
#include "game/boot/ZefaPrefab.h"
#include "game/level/Partners.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
/// The slowed span counts unpaused real time: a pause (time scale 0) restarts it, and a time scale
/// put back to 1 meanwhile (leaving the pause menu) is slowed again. A slow motion never outlives the
/// controller: when its object goes away mid-effect the time scale and the root's flag are restored.
class CamSlowMotionDelay : public engine::Component, public ISlowMotion
{
  public:
    /// Time scale of the plain slow-motion routine (`StartSlowMotionDelayNew`).
    float slowMotionTimeScale = 0.2f;
    /// The persistent root carrying `slowMotionEffect`; found on first use.
    engine::Ref<ZefaPrefab> _zefaPrefab;

    /// Restarts the slow-motion effect: time scale 0.3 and the root's flag for `duration` real seconds.
    void SlowMotionEffect(float duration) override;
    /// Ends any slow motion at once: flag false, time scale 1.
    void EndMotionEffect() override;
    /// Kept for the fall and victory sequences; it has no effect.
    void StartSlowMotionDelay(float duration) override {}
    /// Unless the effect is on, slows to `slowMotionTimeScale` for `duration` real seconds (flag untouched).
    void StartSlowMotionDelayNew(float duration);

    engine::Routine SlowMotionEffectIE(float duration);
    engine::Routine SlowMotionDelayIE(float duration);

    void OnDisable() override;

    static void Register(engine::TypeRegistry& r);

  private:
    ZefaPrefab* Root();
    void SetFlag(bool value);
    bool _slowing = false; // one of the routines changed the time scale and has not restored it
    bool _flagged = false; // the effect routine raised the root's flag
};
} // namespace game
