// The shake sequence along the three curves.
#include "game/camera/CamShake.h"
#include "engine/Registry.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace game
{
void CamShake::Shake(float, bool, float timme)
{
    // A running DoShake sees this at once: with t at 0.6, lowering the length from 1 to 0.5 ends
    // it at the next loop test.
    _time = timme;
}

void CamShake::ShakeNew(float intensity, bool shakeY, float timme)
{
    // The length must be set before the routine starts, since its loop tests it. A length of 0
    // skips the loop, and with it the division by _time.
    _time = timme;
    StartCoroutine(DoShake(intensity, shakeY));
}

float CamShake::getRandomValue()
{
    return world().random.Range(0, 2) == 0 ? -1.0f : 1.0f;
}

engine::Routine CamShake::DoShake(float scale, bool shakeY)
{
    glm::vec3 r(getRandomValue(), getRandomValue(), getRandomValue());
    if (shakeY)
        r.x = r.z = 0.0f;
    else
        r.y = 0.0f;
    if (!randomize) r = glm::vec3(1.0f);
    float t = 0.0f;
    while (t < _time)
    {
        const glm::vec3 curve(camShakeX.Evaluate(t), camShakeY.Evaluate(t), camShakeZ.Evaluate(t));
        transform()->SetLocalPosition(curve * scale * r);
        // With _time at 0.5, t grows twice as fast as game time and stops at 0.5, so the shake
        // lasts 0.25 seconds and uses the curves only up to 0.5.
        t += world().time.deltaTime / _time;
        co_await engine::NextFrame();
    }
    transform()->SetLocalPosition(glm::vec3(0.0f));
}

void CamShake::Register(engine::TypeRegistry& r)
{
    r.Component<CamShake>("CamShake")
        .Field("camShakeY", &CamShake::camShakeY)
        .Field("camShakeX", &CamShake::camShakeX)
        .Field("camShakeZ", &CamShake::camShakeZ)
        .Field("randomize", &CamShake::randomize);
}
} // namespace game
