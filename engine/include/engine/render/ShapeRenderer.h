// Draws a simple solid shape at its object's transform; every visible object of a level has one.
#pragma once
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/render/Material.h"
#include <glm/glm.hpp>
#include <memory>

namespace engine
{
class TypeRegistry;

/// Unit shapes centred on the origin: a box of side 1, a sphere of diameter 1, a capsule and a cylinder
/// of diameter 1 and height 2 along y, a plane of 10 x 10 in x-z facing +y.
enum class ShapeType
{
    Box,
    Sphere,
    Capsule,
    Cylinder,
    Plane,
};

class ShapeRenderer : public Component
{
  public:
    static void Register(TypeRegistry& r);

    ShapeType shape = ShapeType::Box;
    /// Scale of the unit shape before the transform's own scale.
    glm::vec3 size{1.0f};
    /// Shared material asset; null draws `color` with the front end's default material.
    std::shared_ptr<Material> material;
    /// Drawn instead of the material's colour when `overrideColor` is set (or without a material).
    Color color = Color::White();
    bool overrideColor = false;
    bool castShadows = true;

    /// This renderer's own copy of its material, cloned from the shared one on first use (or made
    /// fresh when it has none); changes to it reach this renderer only.
    Material& InstanceMaterial();
    /// The colour drawn: the override, else the material's "_Color", else `color`.
    Color drawColor() const;
    /// Radius of a sphere around the drawn shape in world units (bounds for culling).
    float boundsRadius() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    const Material* _instanced = nullptr; // the material InstanceMaterial() made, to clone once only
};
} // namespace engine
