// Picks one of the scene's colour gradient presets, at random or the chosen one.
#pragma once
#include "engine/Color.h"
#include "engine/Component.h"
#include <vector>

namespace engine
{
class TypeRegistry;
}

namespace game
{
/// A colour at a point (0..1) of a gradient.
struct GradientKey
{
    float time = 0.0f;
    engine::Color color = engine::Color::White();
};

struct ColorGradient
{
    std::vector<GradientKey> colorKeys;
    /// The colour at `t`, blended between the keys around it.
    engine::Color Evaluate(float t) const;
};

class PresetChanger : public engine::Component
{
  public:
    /// Registers the gradient records and PresetChanger.
    static void Register(engine::TypeRegistry& r);
    bool isGradientActive = false;
    bool isGradientRandom = false;
    bool isEnableOn = false;
    std::vector<ColorGradient> gradients;
    int32_t choosenGradientId = 0;

    void Start() override;
    void OnEnable() override;
    void SetPreset();
};
} // namespace game
