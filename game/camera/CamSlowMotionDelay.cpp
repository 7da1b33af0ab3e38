// Slow-motion effect and routine, in real time, and their clean end.
#include "game/camera/CamSlowMotionDelay.h"
#include "engine/Registry.h"
#include "engine/World.h"

namespace game
{
namespace
{
constexpr float kEffectTimeScale = 0.3f;
}

ZefaPrefab* CamSlowMotionDelay::Root()
{
    // The search repeats while no root is found, or after the cached one is destroyed.
    if (!_zefaPrefab) _zefaPrefab = world().FindObjectOfType<ZefaPrefab>();
    return _zefaPrefab.Get();
}

void CamSlowMotionDelay::SetFlag(bool value)
{
    if (ZefaPrefab* root = Root()) root->slowMotionEffect = value;
    // Remembers that this component raised the flag, so OnDisable lowers only its own.
    _flagged = value;
}

void CamSlowMotionDelay::SlowMotionEffect(float duration)
{
    // Two routines would both write timeScale. The stopped one never reaches its restoring lines,
    // so the new one takes over that duty.
    StopAllCoroutines();
    StartCoroutine(SlowMotionEffectIE(duration));
}

void CamSlowMotionDelay::EndMotionEffect()
{
    Root();
    StopAllCoroutines();
    // The stopped routines can no longer clean up, so the flag, speed and marker are reset here.
    SetFlag(false);
    world().time.timeScale = 1.0f;
    _slowing = false;
}

void CamSlowMotionDelay::StartSlowMotionDelayNew(float duration)
{
    // A running effect wins over a delay, whereas SlowMotionEffect replaces a running delay.
    if (ZefaPrefab* root = Root(); root && root->slowMotionEffect) return;
    StopAllCoroutines();
    StartCoroutine(SlowMotionDelayIE(duration));
}

engine::Routine CamSlowMotionDelay::SlowMotionEffectIE(float duration)
{
    engine::Time& time = world().time;
    SetFlag(true);
    time.timeScale = kEffectTimeScale;
    _slowing = true;
    // Unscaled time makes the duration real seconds: 2 seconds at scale 0.3 advance the game by
    // about 0.6.
    double start = time.unscaledTime;
    while (time.unscaledTime < start + duration)
    {
        co_await engine::NextFrame();
        // Zero is read as a pause and exactly 1 as someone having restored normal speed, which is
        // slowed again; other scales are left alone. A 2-second effect paused after 1.5 seconds
        // runs a full 2 seconds once resumed.
        if (time.timeScale == 0.0f)
            start = time.unscaledTime; // paused: the whole span runs again after the pause
        else if (time.timeScale == 1.0f)
            time.timeScale = kEffectTimeScale;
    }
    time.timeScale = 1.0f;
    SetFlag(false);
    _slowing = false;
}

engine::Routine CamSlowMotionDelay::SlowMotionDelayIE(float duration)
{
    engine::Time& time = world().time;
    // Unlike the effect, this sets the scale once, leaves the root's flag alone and counts paused
    // time towards its duration.
    time.timeScale = slowMotionTimeScale;
    _slowing = true;
    const double start = time.unscaledTime;
    while (time.unscaledTime < start + duration)
        co_await engine::NextFrame();
    time.timeScale = 1.0f;
    _slowing = false;
}

void CamSlowMotionDelay::OnDisable()
{
    // Deactivation or destruction stops the routines before they restore normal speed: restore it here.
    if (_slowing) world().time.timeScale = 1.0f;
    // Without this, the root's flag would stay raised and StartSlowMotionDelayNew would keep
    // returning early.
    if (_flagged) SetFlag(false);
    _slowing = false;
}

void CamSlowMotionDelay::Register(engine::TypeRegistry& r)
{
    r.Component<CamSlowMotionDelay>("CamSlowMotionDelay")
        .Field("slowMotionTimeScale", &CamSlowMotionDelay::slowMotionTimeScale)
        .Op("SlowMotionEffect", &CamSlowMotionDelay::SlowMotionEffect)
        .Op("EndMotionEffect", &CamSlowMotionDelay::EndMotionEffect)
        .Op("StartSlowMotionDelay", &CamSlowMotionDelay::StartSlowMotionDelay)
        .Op("StartSlowMotionDelayNew", &CamSlowMotionDelay::StartSlowMotionDelayNew);
}
} // namespace game
