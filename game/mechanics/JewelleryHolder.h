// The big woman's hand as the nail and jewellery scenes see it: fingers with their ring segments and
// nail looks, the wrist's bracelet slots, and the scene's material lists.
#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/render/Material.h"
#include <memory>
#include <vector>

namespace engine
{
class TypeRegistry;
}

namespace game
{
using ObjectList = std::vector<engine::Ref<engine::GameObject>>;
using MaterialList = std::vector<std::shared_ptr<engine::Material>>;

/// A finger segment (knuckle) and the rings it can carry.
struct Bogum
{
    ObjectList ringsGood;
    ObjectList ringsBad;
};

/// One nail variant of a finger.
struct NailTypes
{
    engine::Ref<engine::GameObject> nailLong;
    engine::Ref<engine::GameObject> nailShort;
};

struct Finger
{
    std::vector<Bogum> bogums;
    std::vector<NailTypes> nailTypes;
    /// Painted-nail look.
    engine::Ref<engine::GameObject> nailPurple;
    /// Bruise look.
    engine::Ref<engine::GameObject> morluk;
    engine::Ref<engine::GameObject> nailParticleFX;
    engine::Ref<engine::GameObject> hitBreakParticleFX;
};

/// The bracelets of one wrist slot.
struct BraceletPosition
{
    ObjectList bracelets;
};

struct Hand
{
    std::vector<Finger> fingers;
    std::vector<BraceletPosition> breceletPositions;
};

class JewelleryHolder : public engine::Component
{
  public:
    /// Registers the hand records and the component.
    static void Register(engine::TypeRegistry& r);

    Hand hand;
    MaterialList nailMaterials, morlukMaterials, handMaterials, hairMaterials, skinMaterials, dressMaterials,
        eyeMaterials, lipMaterials, tattooHandMaterials, tattooArmMaterials, tattooBellyMaterials,
        tattooChestLeftMaterials, tattooChestRightMaterials, tattooLegMaterials;
    std::shared_ptr<engine::Material> tattooPlaceHolderMaterial;
    ObjectList hairs;
    ObjectList earRing;

    /// Hides the first good ring of the first finger's first segment.
    void Start() override;
};
} // namespace game
