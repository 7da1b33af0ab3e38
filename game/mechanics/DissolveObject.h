// Sweeps a dissolve cut-off up and down its object over 8 s ("_CutoffHeight", "_NoiseStrength").
#pragma once
#include "engine/Component.h"
#include "engine/render/Material.h"
#include <memory>

namespace engine
{
class TypeRegistry;
}

namespace game
{
class DissolveObject : public engine::Component
{
  public:
    static void Register(engine::TypeRegistry& r);
    float noiseStrength = 0.25f;
    /// The sweep spans this height, centred on the object.
    float objectHeight = 1.0f;
    /// The own renderer's material (its instance, so other objects of the asset keep theirs).
    std::shared_ptr<engine::Material> material;

    void Awake() override;
    void Update() override;
};
} // namespace game
