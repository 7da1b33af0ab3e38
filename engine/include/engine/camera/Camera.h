// The camera component: projection settings and conversions between world, viewport and screen space.
#pragma once
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ray.h"
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine
{
class TypeRegistry;
class World;

/// A camera's view volume frozen at one moment, for testing many objects without re-reading the camera.
struct ViewVolume
{
    glm::vec3 position{0.0f};
    glm::quat inverseRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    /// Half width and height at depth 1 (perspective) or in world units (orthographic).
    glm::vec2 halfExtents{1.0f};
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    bool orthographic = false;

    /// Depth along the forward axis in world units (negative behind the camera).
    float DepthOf(glm::vec3 world) const { return glm::dot(world - position, forward); }
    /// True when a sphere touches the volume between the clip planes.
    bool IsSphereVisible(glm::vec3 center, float radius) const;
};

/// Looks down its transform's forward (+z) with y up. Screen points are in pixels of the target with
/// the origin at the bottom-left; viewport points run 0..1 from the bottom-left. The z of a screen or
/// viewport point is the depth in world units along the camera's forward axis.
class Camera : public Component
{
  public:
    static void Register(TypeRegistry& r);

    /// Vertical field of view in degrees (perspective only).
    float fieldOfView = 60.0f;
    bool orthographic = false;
    /// Half the height of the view in world units (orthographic only).
    float orthographicSize = 5.0f;
    /// Visible depth range in world units along the forward axis.
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    /// Pixel size of the render target; the front end sets it, the default is the portrait reference.
    int32_t pixelWidth = 1080;
    int32_t pixelHeight = 1920;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    /// Bit per object layer drawn by this camera; -1 draws every layer.
    int32_t cullingMask = -1;

    /// The first enabled camera tagged "MainCamera" (in the order cameras were enabled), or null.
    static Camera* Main(World& world);

    /// Width over height of the target (1 when the size is not set).
    float aspect() const;
    /// World to camera space (left-handed, camera looks down +z); ignores the transform's scale.
    glm::mat4 viewMatrix() const;
    /// Camera space to clip space with depth in -1..1 (near..far).
    glm::mat4 projectionMatrix() const;

    glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
    glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    /// A ray from the near plane through a screen point (pixels, bottom-left origin).
    Ray ScreenPointToRay(glm::vec2 screen) const;

    /// Depth of a world point along the forward axis (negative behind the camera).
    float DepthOf(glm::vec3 world) const;
    /// True when a sphere touches the view volume between the clip planes.
    bool IsSphereVisible(glm::vec3 center, float radius) const
    {
        return viewVolume().IsSphereVisible(center, radius);
    }
    ViewVolume viewVolume() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    /// Camera-space point at depth `z` under a viewport point.
    glm::vec3 ViewportToCamera(glm::vec3 viewport) const;
    /// Half extents of the view at depth 1 (perspective) or in world units (orthographic).
    glm::vec2 HalfExtents() const;
};
} // namespace engine
