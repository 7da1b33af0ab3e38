// Registry of a world's enabled render components; runs the particle simulation.
#pragma once
#include "engine/ComponentList.h"
#include "engine/Systems.h"

namespace engine
{
class World;
class Light;
class ShapeRenderer;
class ParticleEffect;
class TextMesh3D;

/// Components join in OnEnable and leave in OnDisable, in enabling order.
class RenderSystem final : public System
{
  public:
    /// Particles move on after Update and the timed sequences, before the tweens and the animators.
    static constexpr SystemRanks kRanks{.afterUpdate = 10};

    explicit RenderSystem(World& world) : _world(world) {}
    /// Advances every enabled particle effect.
    void AfterUpdate() override;

    ComponentList<ShapeRenderer>& shapes() { return _shapes; }
    ComponentList<ParticleEffect>& particles() { return _particles; }
    ComponentList<TextMesh3D>& texts() { return _texts; }
    ComponentList<Light>& lights() { return _lights; }

  private:
    World& _world;
    ComponentList<ShapeRenderer> _shapes;
    ComponentList<ParticleEffect> _particles;
    ComponentList<TextMesh3D> _texts;
    ComponentList<Light> _lights;
};
} // namespace engine
