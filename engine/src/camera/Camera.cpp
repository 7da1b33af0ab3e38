// Camera projection and space conversions, computed straight from the settings so round trips are exact.
#include "engine/camera/Camera.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/camera/CameraSystem.h"
#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine
{
namespace
{
// Degenerate settings from content (zero sizes, clip planes in the wrong order) must not give NaNs.
constexpr float kMinExtent = 1e-4f;
// Half of 180 degrees has no finite tangent, so the angle stops short of it: tan(89.5 degrees) is
// about 115.
constexpr float kMaxFieldOfView = 179.0f;
} // namespace

void Camera::OnEnable()
{
    world().GetSystem<CameraSystem>().cameras().Add(this);
}

void Camera::OnDisable()
{
    if (auto* system = world().FindSystem<CameraSystem>()) system->cameras().Remove(this);
}

// Keeps the first match the walk meets that is not being destroyed; returns null when there is no
// camera system or no match.
Camera* Camera::Main(World& world)
{
    auto* system = world.FindSystem<CameraSystem>();
    if (!system) return nullptr;
    Camera* found = nullptr;
    system->cameras().ForEach(
        [&](Camera& c)
        {
            if (!found && !c.IsDestroying() && c.gameObject()->CompareTag("MainCamera")) found = &c;
        });
    return found;
}

float Camera::aspect() const
{
    if (pixelWidth <= 0 || pixelHeight <= 0) return 1.0f;
    return static_cast<float>(pixelWidth) / static_cast<float>(pixelHeight);
}

// Half the view's width and height: in world units for an orthographic camera, at depth 1 for a
// perspective one, where callers multiply by the depth. A 60 degree field of view at 1920x1080
// gives h = tan(30 degrees) = 0.577 and x = 1.026.
glm::vec2 Camera::HalfExtents() const
{
    if (orthographic)
    {
        const float h = std::max(orthographicSize, kMinExtent);
        return {h * aspect(), h};
    }
    const float fov = std::clamp(fieldOfView, kMinExtent, kMaxFieldOfView);
    const float h = std::tan(glm::radians(fov) * 0.5f);
    return {h * aspect(), h};
}

// Builds the inverse of the camera's pose: move the camera to the origin, then undo its rotation.
// The conjugate is the inverse only of a unit quaternion, hence the normalize. Scale is left out.
glm::mat4 Camera::viewMatrix() const
{
    const Transform* t = transform();
    const glm::mat4 rotation = glm::mat4_cast(glm::conjugate(glm::normalize(t->rotation())));
    return rotation * glm::translate(glm::mat4(1.0f), -t->position());
}

glm::mat4 Camera::projectionMatrix() const
{
    const float n = std::max(nearClipPlane, kMinExtent);
    const float f = std::max(farClipPlane, n + kMinExtent);
    const glm::vec2 e = HalfExtents();
    if (orthographic) return glm::orthoLH_NO(-e.x, e.x, -e.y, e.y, n, f);
    // 2 * atan(e.y) turns the half height back into the clamped field of view, so the matrix and
    // the point conversions share one angle.
    return glm::perspectiveLH_NO(2.0f * std::atan(e.y), aspect(), n, f);
}

float Camera::DepthOf(glm::vec3 world) const
{
    const Transform* t = transform();
    return glm::dot(world - t->position(), t->forward());
}

// Moves the point into camera space, divides by the half extents at its depth and maps -1..1 to
// 0..1. With a 90 degree view and aspect 1, local (1, 0, 2) gives an ndc x of 0.5 and the result
// (0.75, 0.5, 2). z is the unclamped depth, so a negative value tells the caller that the point is
// behind the camera.
glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const
{
    const Transform* t = transform();
    const glm::vec3 local = glm::conjugate(glm::normalize(t->rotation())) * (world - t->position());
    const glm::vec2 e = HalfExtents();
    glm::vec2 ndc;
    if (orthographic)
        ndc = glm::vec2(local.x, local.y) / e;
    else
    {
        // Points on the camera plane have no projection; keep the sign so they land far off screen.
        float z = local.z;
        if (std::abs(z) < kMinExtent) z = z < 0.0f ? -kMinExtent : kMinExtent;
        ndc = glm::vec2(local.x, local.y) / (e * z);
    }
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, local.z};
}

// Reverses WorldToViewportPoint as far as camera space: (0.75, 0.5, 2) from the example there
// becomes (1, 0, 2).
glm::vec3 Camera::ViewportToCamera(glm::vec3 viewport) const
{
    const glm::vec2 ndc(viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f);
    const glm::vec2 e = HalfExtents();
    const glm::vec2 xy = orthographic ? ndc * e : ndc * e * viewport.z;
    return {xy.x, xy.y, viewport.z};
}

glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 viewport) const
{
    const Transform* t = transform();
    return t->position() + glm::normalize(t->rotation()) * ViewportToCamera(viewport);
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const
{
    const glm::vec3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(pixelWidth), v.y * static_cast<float>(pixelHeight), v.z};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const
{
    // The size is a divisor here, so it is held at 1 or more.
    const float w = static_cast<float>(std::max(pixelWidth, 1));
    const float h = static_cast<float>(std::max(pixelHeight, 1));
    return ViewportToWorldPoint({screen.x / w, screen.y / h, screen.z});
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const
{
    // The clamped near distance keeps the origin off the camera position; at distance zero a
    // perspective ray would normalize a zero vector.
    const float n = std::max(nearClipPlane, kMinExtent);
    const glm::vec3 origin = ScreenToWorldPoint({screen, n});
    const glm::vec3 direction =
        orthographic ? transform()->forward() : glm::normalize(origin - transform()->position());
    return {origin, glm::normalize(direction)};
}

ViewVolume Camera::viewVolume() const
{
    const Transform* t = transform();
    ViewVolume v;
    v.position = t->position();
    v.inverseRotation = glm::conjugate(glm::normalize(t->rotation()));
    v.forward = t->forward();
    v.halfExtents = HalfExtents();
    v.nearClip = nearClipPlane;
    v.farClip = farClipPlane;
    v.orthographic = orthographic;
    return v;
}

// Moves the center into camera space and compares it with the planes widened by the radius. A
// sphere just outside a corner can still pass, so the answer errs towards visible.
bool ViewVolume::IsSphereVisible(glm::vec3 center, float radius) const
{
    const glm::vec3 p = inverseRotation * (center - position);
    if (p.z < nearClip - radius || p.z > farClip + radius) return false;
    const glm::vec2 e = halfExtents;
    if (orthographic) return std::abs(p.x) <= e.x + radius && std::abs(p.y) <= e.y + radius;
    // Signed distance to each side plane through the eye: the plane x = z * e.x has normal (1, 0, -e.x)/len.
    const float dx = std::abs(p.x) - p.z * e.x;
    const float dy = std::abs(p.y) - p.z * e.y;
    // dx is not a true distance until divided by the normal's length, so the radius is multiplied
    // by that length instead: with e.x = 1 and radius 1, dx may reach 1.414.
    return dx <= radius * std::sqrt(1.0f + e.x * e.x) && dy <= radius * std::sqrt(1.0f + e.y * e.y);
}

void Camera::Register(TypeRegistry& r)
{
    r.Component<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("pixelWidth", &Camera::pixelWidth)
        .Field("pixelHeight", &Camera::pixelHeight)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("cullingMask", &Camera::cullingMask);
}
} // namespace engine
