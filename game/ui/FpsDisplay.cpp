// Frame rate = time scale / scaled frame time, i.e. the real rate whatever the time scale.
#include "game/ui/FpsDisplay.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include <cstdio>

namespace game
{
void FpsDisplay::Start()
{
    label = gameObject()->GetComponent<engine::Text>();
    timeleft = updateInterval;
}

void FpsDisplay::Update()
{
    if (!label) return;
    const engine::Time& time = world().time;
    // Paused (time scale 0) the frame time is 0: there is no rate to sample, and the label holds.
    if (!(time.deltaTime > 0.0f)) return;
    timeleft -= time.deltaTime;
    accum += time.timeScale / time.deltaTime;
    frames += 1.0f;
    if (timeleft > 0.0f) return;
    char text[48];
    std::snprintf(text, sizeof text, "FrameRate = %.2f", static_cast<double>(accum / frames));
    label->text = text;
    timeleft = updateInterval;
    accum = 0.0f;
    frames = 0.0f;
}

void FpsDisplay::Register(engine::TypeRegistry& r)
{
    r.Component<FpsDisplay>("FpsDisplay").Field("updateInterval", &FpsDisplay::updateInterval);
}
} // namespace game
