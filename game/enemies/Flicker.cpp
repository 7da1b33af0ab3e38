#include "game/enemies/Flicker.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/ActiveRagdoll.h"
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
    // A body lying as a ragdoll is drawn where its ragdoll lies: the ragdoll stops simulating and
    // sinks with it, or the body would stay on the ground and vanish at the end.
    engine::Ref<engine::GameObject> bodies;
    if (auto* ragdoll = GetComponentInChildren<engine::ActiveRagdoll>(); ragdoll && ragdoll->bodiesRoot())
    {
        bodies = ragdoll->bodiesRoot();
        for (auto* rb : bodies->GetComponentsInChildren<engine::Rigidbody>())
            rb->isKinematic = true;
    }
    const glm::vec3 g = GFX[0] ? GFX[0]->transform()->position() : transform()->position();
    const glm::vec3 goal(g.x, kSinkHeight, g.z);
    float t = 0.0f;
    while (t < 1.0f)
    {
        t += world().time.deltaTime * kSinkRate;
        const glm::vec3 from = GFX[0] ? GFX[0]->transform()->position() : transform()->position();
        const glm::vec3 before = transform()->position();
        transform()->SetPosition(glm::mix(from, goal, std::clamp(t, 0.0f, 1.0f)));
        if (bodies)
            bodies->transform()->SetPosition(bodies->transform()->position() + transform()->position() -
                                             before);
        co_await engine::NextFrame();
    }
    gameObject()->SetActive(false);
}

void Flicker::Register(engine::TypeRegistry& r)
{
    r.Component<Flicker>("Flicker").Field("GFX", &Flicker::GFX).Op("StartFlicker", &Flicker::StartFlicker);
}
} // namespace game
