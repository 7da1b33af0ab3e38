// Scene lights the front end shades with; the data only, no lighting is computed in the engine.
#pragma once
#include "engine/Color.h"
#include "engine/Component.h"

namespace engine
{
class TypeRegistry;

enum class LightType
{
    Directional, // shines along the transform's forward axis from infinitely far
    Point,       // from the transform's position in every direction, up to `range`
    Spot,        // a cone along the forward axis, up to `range`
};

/// Lights while the component is enabled and its object active.
class Light : public Component
{
  public:
    static void Register(TypeRegistry& r);

    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1.0f;
    /// World units reached by point and spot lights.
    float range = 10.0f;
    /// Full cone angle of a spot light in degrees.
    float spotAngle = 30.0f;

    void OnEnable() override;
    void OnDisable() override;
};
} // namespace engine
