#include "game/enemies/Flicker.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/nav/NavMeshAgent.h"
#include <algorithm>

namespace game
{
namespace
{
constexpr float kSinkHeight = -3.0f;
constexpr float kSinkRate = 0.25f; // of the way per second
} // namespace

void Flicker::StartFlicker(float delay)
{
    if (GFX.empty() || !GFX[0]) return;
    StartCoroutine(FlickerIE(delay));
}

engine::Routine Flicker::FlickerIE(float delay)
{
    co_await engine::WaitForSeconds(delay);
    // A body sinking into the ground has left the walkable mesh: its agent would hold it on top.
    if (auto* agent = GetComponent<engine::NavMeshAgent>()) agent->SetEnabled(false);
    const glm::vec3 g = GFX[0] ? GFX[0]->transform()->position() : transform()->position();
    const glm::vec3 goal(g.x, kSinkHeight, g.z);
    float t = 0.0f;
    while (t < 1.0f)
    {
        t += world().time.deltaTime * kSinkRate;
        const glm::vec3 from = GFX[0] ? GFX[0]->transform()->position() : transform()->position();
        transform()->SetPosition(glm::mix(from, goal, std::clamp(t, 0.0f, 1.0f)));
        co_await engine::NextFrame();
    }
    gameObject()->SetActive(false);
}

void Flicker::Register(engine::TypeRegistry& r)
{
    r.Component<Flicker>("Flicker").Field("GFX", &Flicker::GFX).Op("StartFlicker", &Flicker::StartFlicker);
}
} // namespace game
