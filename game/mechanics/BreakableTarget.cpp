// The crates wait kinematic; a saucer's strike frees them with a push along its flight.
#include "game/mechanics/BreakableTarget.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "game/mechanics/UFOCollisionChecker.h"

namespace game
{
// Collects the bodies once and holds them kinematic, so the stack cannot topple before Break frees
// it.
void BreakableTarget::Awake()
{
    for (engine::Rigidbody* body : gameObject()->GetComponentsInChildren<engine::Rigidbody>(true))
    {
        body->isKinematic = true;
        _pieces.emplace_back(body);
    }
}

void BreakableTarget::OnTriggerEnter(engine::Collider& other)
{
    // The checker is searched for up the parents, so a collider on a child of the saucer counts
    // too.
    if (broken || !other.gameObject()->GetComponentInParent<UFOCollisionChecker>()) return;
    // Broken after the step's contacts are out, so the saucer's own strike of this trigger still counts.
    _breakPending = true;
    _striker = other.transform();
}

void BreakableTarget::Update()
{
    if (_breakPending) Break();
}

// Runs once: later calls return at the broken check. It can also be called directly as a
// registered operation, without any strike.
void BreakableTarget::Break()
{
    _breakPending = false;
    if (broken) return;
    broken = true;
    if (auto* trigger = GetComponent<engine::Collider>()) trigger->SetEnabled(false);
    const glm::vec3 centre = transform()->position();
    // With no striker, the hit is taken one unit in front of the centre along z.
    const glm::vec3 hit = _striker ? _striker->position() : centre - glm::vec3(0.0f, 0.0f, 1.0f);
    engine::Random& rnd = world().random;
    for (auto& ref : _pieces)
    {
        engine::Rigidbody* body = ref.Get();
        if (!body) continue;
        body->isKinematic = false;
        body->useGravity = true;
        glm::vec3 away = body->position() - hit;
        away.z = 0.0f;
        // A piece in line with the hit has no sideways direction, and normalizing a zero vector
        // would give invalid numbers; it gets only the upward and forward speed. A piece 3 right
        // and 4 up of the hit gets (0.6, 0.8), so a draw of 5 and force 14 give velocity (3, 7,
        // 14).
        if (glm::length(away) > 1e-4f) away = glm::normalize(away);
        body->velocity = glm::vec3(0.0f, 3.0f, force) + away * rnd.Range(3.0f, 7.0f);
        body->angularVelocity =
            glm::vec3(rnd.Range(-6.0f, 6.0f), rnd.Range(-6.0f, 6.0f), rnd.Range(-6.0f, 6.0f));
    }
}

void BreakableTarget::Register(engine::TypeRegistry& r)
{
    r.Component<BreakableTarget>("BreakableTarget")
        .Field("force", &BreakableTarget::force)
        .Field("broken", &BreakableTarget::broken)
        .Op("Break", &BreakableTarget::Break);
}
} // namespace game
