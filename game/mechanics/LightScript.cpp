/*
 * Awake finds the light and remembers its intensity, and Start launches one endless coroutine if
 * either effect is switched on. After half a second that loop applies the chosen effects every 0.1
 * seconds. Both flags are read again on each round, but if both are off at Start the loop never
 * begins.
 */
#include "game/mechanics/LightScript.h"
#include "engine/Registry.h"
#include "engine/World.h"

namespace game
{
void LightScript::Register(engine::TypeRegistry& r)
{
    r.Component<LightScript>("LightScript")
        .Field("blink", &LightScript::blink)
        .Field("flame", &LightScript::flame)
        .Op("FlameLight", &LightScript::FlameLight)
        .Op("BlinkLight", &LightScript::BlinkLight);
}

void LightScript::Awake()
{
    _light = GetComponent<engine::Light>();
    if (_light) defaultInst = _light->intensity;
}

void LightScript::Start()
{
    if (blink || flame) StartCoroutine(RepeatIE());
}

engine::Routine LightScript::RepeatIE()
{
    co_await engine::WaitForSeconds(0.5f);
    for (;;)
    {
        if (blink) BlinkLight();
        if (flame) FlameLight();
        co_await engine::WaitForSeconds(0.1f);
    }
}

void LightScript::FlameLight()
{
    // Scales the remembered base, not the current intensity, so repeated calls cannot drift: a
    // base of 2 stays between 1 and 3.
    if (_light) _light->intensity = world().random.Range(0.5f * defaultInst, 1.5f * defaultInst);
}

void LightScript::BlinkLight()
{
    if (!_light) return;
    const bool on = _light->enabled();
    // At ten draws a second, a light stays lit for about 1 second on average and dark for about
    // 0.2.
    if (world().random.Range(0, on ? 10 : 2) == 0) _light->SetEnabled(!on);
}
} // namespace game
