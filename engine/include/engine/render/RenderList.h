// The render list: what one camera sees this frame, in the form the front end's renderer draws.
#pragma once
#include "engine/Color.h"
#include "engine/render/Light.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextMesh3D.h"
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine
{
class Camera;
class World;

struct RenderShape
{
    /// Object to world, including the renderer's size.
    glm::mat4 world{1.0f};
    ShapeType shape = ShapeType::Box;
    Color color = Color::White();
    /// The material drawn with (for its properties and keywords); null for the default one. Valid
    /// until the renderer's material changes or the renderer is destroyed.
    const Material* material = nullptr;
    bool castShadows = true;
    /// Out of view, listed only for the shadow it throws into the view: cast, never drawn.
    bool shadowOnly = false;
    /// Extrusion: the renderer's outline, valid while the renderer lives and its outline is unchanged.
    const std::vector<glm::vec2>* outline = nullptr;
    /// World units along the camera's forward axis.
    float depth = 0.0f;
};

/// A camera-facing quad.
struct RenderParticle
{
    glm::vec3 position{0.0f};
    float size = 0.1f;
    Color color = Color::White();
    float depth = 0.0f;
};

struct RenderText
{
    glm::mat4 world{1.0f};
    glm::vec3 position{0.0f};
    std::string text;
    Color color = Color::White();
    float fontSize = 64.0f;
    float characterSize = 1.0f;
    TextMeshAnchor anchor = TextMeshAnchor::MiddleCenter;
    const Material* material = nullptr;
    float depth = 0.0f;
};

struct RenderLight
{
    LightType type = LightType::Directional;
    glm::vec3 position{0.0f};
    /// Unit vector the light shines along (directional and spot).
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    Color color = Color::White();
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;
};

/// Each list is sorted far to near (ties keep the order the components were enabled in).
/// The way sunlight falls where a scene has no directional light (unit, downwards).
inline const glm::vec3 kDefaultSunDirection = -glm::normalize(glm::vec3(0.3f, 0.8f, -0.5f));

struct RenderList
{
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    Color backgroundColor = Color::Black();
    std::vector<RenderShape> shapes;
    std::vector<RenderParticle> particles;
    std::vector<RenderText> texts;
    std::vector<RenderLight> lights;
    /// Index in `lights` of the sun (the first directional light with a direction), -1 for none.
    int sunLight = -1;
    /// The way the sun shines: its light's, or the default.
    glm::vec3 sunDirection() const
    {
        return sunLight >= 0 ? glm::normalize(lights[static_cast<std::size_t>(sunLight)].direction)
                             : kDefaultSunDirection;
    }
};

/// Collects the enabled renderers, particles and texts of active objects on the camera's layers that
/// touch its view volume, and every enabled light; shapes out of view whose sun shadow reaches into
/// it come as shadow-only. Draws nothing.
RenderList BuildRenderList(World& world, const Camera& camera);
/// The same into an existing list, reusing its storage (for a front end that builds every frame).
void BuildRenderList(World& world, const Camera& camera, RenderList& out);
} // namespace engine
