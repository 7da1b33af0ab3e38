// Keyboard axes and pointer walking for trying a character out in a test scene.
#include "game/player/PlayerControllerZefaDevDavek.h"
#include "engine/Input.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/physics/Physics.h"
#include "game/camera/CameraMath.h"
#include <algorithm>
#include <glm/gtc/quaternion.hpp>

namespace game
{
void PlayerControllerZefaDevDavek::Awake()
{
    rb = GetComponent<engine::Rigidbody>();
    cam = engine::Camera::Main(world());
    animator = GetComponent<engine::Animator>();
}

void PlayerControllerZefaDevDavek::Update()
{
    xInput = world().input.GetAxis("Horizontal");
    zInput = world().input.GetAxis("Vertical");
}

void PlayerControllerZefaDevDavek::Move()
{
    if (rb) rb->AddForce({moveSpeed * xInput, 0.0f, moveSpeed * zInput});
}

void PlayerControllerZefaDevDavek::Movement()
{
    const engine::Camera* c = cam.Get();
    if (!c) return;
    // The ray has no length limit, and only colliders on the layers in the mask stop it; a pointer
    // over nothing leaves the character as it is.
    const engine::Ray ray = c->ScreenPointToRay(world().input.mousePosition);
    const auto hit = world().GetSystem<engine::PhysicsSystem>().Raycast(
        ray.origin, ray.direction, std::numeric_limits<float>::infinity(), layer);
    if (!hit) return;
    engine::Transform* t = transform();
    const glm::vec3 p = t->position();
    // The hit is moved to the character's own height, so slopes neither lift nor tilt it.
    const glm::vec3 ground(hit->point.x, p.y, hit->point.z);
    // With lerpValue 0.5 and a point 10 units away the target lies 5 units away; at speed 3 and a
    // 0.02 s frame the character then covers 0.06 of it.
    const glm::vec3 target = p + (ground - p) * std::clamp(lerpValue, 0.0f, 1.0f);
    const float dt = world().time.deltaTime;
    const glm::vec3 to = target - p;
    const float step = dt * speed;
    const float d = glm::length(to);
    // The last step lands on the target instead of passing it, and the zero test keeps the
    // division below from running on no distance.
    t->SetPosition(d <= step || d == 0.0f ? target : p + to / d * step);
    const glm::vec3 look = ground - t->position();
    if (glm::length(look) < 1e-4f) return; // standing on the point: keep the heading
    const glm::quat face = glm::quatLookAtLH(glm::normalize(look), glm::vec3(0.0f, 1.0f, 0.0f));
    // The clamp stops a long frame from turning past the goal: turnSpeed 5 at 0.02 s closes a
    // tenth of the angle.
    t->SetRotation(glm::slerp(t->rotation(), face, std::clamp(turnSpeed * dt, 0.0f, 1.0f)));
}

void PlayerControllerZefaDevDavek::Register(engine::TypeRegistry& r)
{
    r.Component<PlayerControllerZefaDevDavek>("PlayerControllerZefaDevDavek")
        .Field("turnSpeed", &PlayerControllerZefaDevDavek::turnSpeed)
        .Field("speed", &PlayerControllerZefaDevDavek::speed)
        .Field("lerpValue", &PlayerControllerZefaDevDavek::lerpValue)
        .Field("layer", &PlayerControllerZefaDevDavek::layer)
        .Field("moveSpeed", &PlayerControllerZefaDevDavek::moveSpeed)
        .Op("Move", &PlayerControllerZefaDevDavek::Move)
        .Op("Movement", &PlayerControllerZefaDevDavek::Movement);
}
} // namespace game
