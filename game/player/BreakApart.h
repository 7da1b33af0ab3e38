// The player model's prepared break-apart: its children are the pieces, hidden until the model
// explodes, then thrown outward and left to fall and settle on the ground.
#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include <glm/glm.hpp>
#include <vector>

namespace engine
{
class TypeRegistry;
}

namespace game
{
class BreakApart : public engine::Component
{
  public:
    /// The model the pieces replace: they start where it stands, so they follow its sideways steering.
    engine::Ref<engine::Transform> model;
    /// Objects hidden when the pieces appear (the intact model).
    std::vector<engine::Ref<engine::GameObject>> hideOnExplode;
    /// Outward speed of the pieces in metres per second; each draws up to half as much again.
    float force = 6.0f;
    /// Height of the ground the pieces settle on, in world metres.
    float groundHeight = 0.0f;

    /// Blows the model apart after `delay` seconds of scaled time; a second call does nothing.
    void Explode(float delay);
    bool exploded() const { return _exploded; }
    void Update() override;

    static void Register(engine::TypeRegistry& r);

  private:
    engine::Routine ExplodeIE(float delay);
    void Burst();
    struct Piece
    {
        engine::Ref<engine::Transform> transform;
        glm::vec3 velocity{0.0f};
        glm::vec3 spin{0.0f}; // degrees per second about each axis
    };
    std::vector<Piece> _pieces;
    bool _requested = false;
    bool _exploded = false;
};
} // namespace game
