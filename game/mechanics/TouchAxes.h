// Steering by finger for sections read through the "Horizontal" and "Vertical" axes: the press point
// is the centre, and the finger's offset from it, over `radius` of the screen width, is the deflection.
#pragma once
#include "engine/Component.h"
#include <glm/glm.hpp>

namespace engine
{
class TypeRegistry;
}

namespace game
{
class TouchAxes : public engine::Component
{
  public:
    /// Offset for full deflection, as a share of the screen width.
    float radius = 0.17f;

    void Update() override;
    void OnDisable() override;

    static void Register(engine::TypeRegistry& r);

  private:
    void Write(glm::vec2 value);
    int _fingerId = -1;
    glm::vec2 _anchor{0.0f};
};
} // namespace game
