// The gate game's camera holder: trails the followed saucer from behind and above, on the centre line.
#pragma once
#include "engine/Component.h"
#include "engine/Transform.h"
#include <glm/glm.hpp>

namespace engine
{
class TypeRegistry;
}

namespace game
{
class SmoothUFOFollower : public engine::Component
{
  public:
    /// The saucer followed; the formation changes it when a saucer drops out.
    engine::Ref<engine::Transform> target;
    /// y: height over the target; z: distance behind it (metres).
    glm::vec3 Offset{0.0f, 7.0f, 40.0f};
    /// Rate per second at which the height catches up.
    float heightDamping = 2.0f;

    void LateUpdate() override;

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
