/*
 * Throws a model's child pieces outward once and moves them by hand, without the physics system.
 * Explode latches the request and starts a delayed coroutine; Burst then swaps the intact model
 * for the pieces and gives each a velocity and spin. From then on Update integrates those values
 * every frame.
 */
#include "game/player/BreakApart.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include <glm/gtc/quaternion.hpp>

namespace game
{
namespace
{
constexpr float kGravity = 9.81f;
/// Share of the vertical speed a piece keeps when it bounces, and of the sideways speed on contact.
constexpr float kBounce = 0.3f;
constexpr float kGroundFriction = 0.6f;
} // namespace

void BreakApart::Explode(float delay)
{
    // The latch is set before the wait, so a second call during the delay cannot start another
    // burst and add the pieces twice.
    if (_requested) return;
    _requested = true;
    StartCoroutine(ExplodeIE(delay));
}

engine::Routine BreakApart::ExplodeIE(float delay)
{
    co_await engine::WaitForSeconds(delay);
    Burst();
}

void BreakApart::Burst()
{
    engine::World& w = world();
    for (auto& o : hideOnExplode)
        if (o) o->SetActive(false);
    // The root moves first, because the centre and the pieces' outward directions are measured
    // from its new position.
    if (model) transform()->SetPosition(model->position());
    const glm::vec3 centre = transform()->position();
    for (int i = 0; i < transform()->childCount(); ++i)
    {
        engine::Transform* t = transform()->GetChild(i);
        t->gameObject()->SetActive(true);
        glm::vec3 out = t->position() - centre;
        out.y = 0.0f;
        // A piece straight above or below the centre has no sideways direction, so it draws a
        // random one. That draw can also land near zero, hence the fixed fallback: normalizing a
        // zero vector would give NaN.
        if (glm::length(out) < 1e-3f)
            out = glm::vec3(w.random.Range(-1.0f, 1.0f), 0.0f, w.random.Range(-1.0f, 1.0f));
        if (glm::length(out) < 1e-3f) out = glm::vec3(1.0f, 0.0f, 0.0f);
        const float speed = force * w.random.Range(1.0f, 1.5f);
        Piece p;
        p.transform = t;
        // With force 6 the outward speed is 6 to 9; at 6 the upward part is 3.6 to 7.2.
        p.velocity = glm::normalize(out) * speed + glm::vec3(0.0f, speed * w.random.Range(0.6f, 1.2f), 0.0f);
        p.spin = glm::vec3(w.random.Range(-360.0f, 360.0f), w.random.Range(-360.0f, 360.0f),
                           w.random.Range(-360.0f, 360.0f));
        _pieces.push_back(p);
    }
    _exploded = true;
}

void BreakApart::Update()
{
    if (!_exploded) return;
    const float dt = world().time.deltaTime;
    for (Piece& p : _pieces)
    {
        engine::Transform* t = p.transform.Get();
        if (!t) continue;
        p.velocity.y -= kGravity * dt;
        glm::vec3 pos = t->position() + p.velocity * dt;
        // A piece landing at -5 leaves at 1.5. Friction applies on each frame of contact, so
        // sideways speed 1 drops to 0.6, then 0.36.
        if (pos.y < groundHeight)
        {
            pos.y = groundHeight;
            p.velocity.y = -p.velocity.y * kBounce;
            p.velocity.x *= kGroundFriction;
            p.velocity.z *= kGroundFriction;
            p.spin *= kGroundFriction;
        }
        t->SetPosition(pos);
        // Multiplying on the right turns the piece about its own axes, not the world's.
        t->SetRotation(t->rotation() * glm::quat(glm::radians(p.spin * dt)));
    }
}

void BreakApart::Register(engine::TypeRegistry& r)
{
    r.Component<BreakApart>("BreakApart")
        .Field("model", &BreakApart::model)
        .Field("hideOnExplode", &BreakApart::hideOnExplode)
        .Field("force", &BreakApart::force)
        .Field("groundHeight", &BreakApart::groundHeight)
        .Op("Explode", &BreakApart::Explode);
}
} // namespace game
