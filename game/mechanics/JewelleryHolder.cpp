/*
 * Describes the hand to the type registry from the inside out: segments and nail variants, then
 * the finger that holds them, then the bracelet slots and the hand, and last the component with
 * its material and object lists. Other mechanics reach into the same hand data to show nails,
 * rings and bracelets, so the list order in the scene decides which finger or slot they touch. The
 * only thing done at run time here is hiding one ring at Start.
 */
#include "game/mechanics/JewelleryHolder.h"
#include "engine/Registry.h"

namespace game
{
void JewelleryHolder::Register(engine::TypeRegistry& r)
{
    r.Record<Bogum>("Bogum").Field("ringsGood", &Bogum::ringsGood).Field("ringsBad", &Bogum::ringsBad);
    r.Record<NailTypes>("NailTypes")
        .Field("nailLong", &NailTypes::nailLong)
        .Field("nailShort", &NailTypes::nailShort);
    r.Record<Finger>("Finger")
        .Field("bogums", &Finger::bogums)
        .Field("nailTypes", &Finger::nailTypes)
        .Field("nailPurple", &Finger::nailPurple)
        .Field("morluk", &Finger::morluk)
        .Field("nailParticleFX", &Finger::nailParticleFX)
        .Field("hitBreakParticleFX", &Finger::hitBreakParticleFX);
    r.Record<BraceletPosition>("BraceletPosition").Field("bracelets", &BraceletPosition::bracelets);
    // The string is the name the registry knows the field by, so the member can be renamed in code
    // without touching it, but changing the string changes the registered name.
    r.Record<Hand>("Hand")
        .Field("fingers", &Hand::fingers)
        .Field("breceletPositions", &Hand::breceletPositions);
    r.Component<JewelleryHolder>("JewelleryHolder")
        .Field("hand", &JewelleryHolder::hand)
        .Field("nailMaterials", &JewelleryHolder::nailMaterials)
        .Field("morlukMaterials", &JewelleryHolder::morlukMaterials)
        .Field("handMaterials", &JewelleryHolder::handMaterials)
        .Field("hairMaterials", &JewelleryHolder::hairMaterials)
        .Field("skinMaterials", &JewelleryHolder::skinMaterials)
        .Field("dressMaterials", &JewelleryHolder::dressMaterials)
        .Field("eyeMaterials", &JewelleryHolder::eyeMaterials)
        .Field("lipMaterials", &JewelleryHolder::lipMaterials)
        .Field("tattooHandMaterials", &JewelleryHolder::tattooHandMaterials)
        .Field("tattooArmMaterials", &JewelleryHolder::tattooArmMaterials)
        .Field("tattooBellyMaterials", &JewelleryHolder::tattooBellyMaterials)
        .Field("tattooChestLeftMaterials", &JewelleryHolder::tattooChestLeftMaterials)
        .Field("tattooChestRightMaterials", &JewelleryHolder::tattooChestRightMaterials)
        .Field("tattooLegMaterials", &JewelleryHolder::tattooLegMaterials)
        .Field("tattooPlaceHolderMaterial", &JewelleryHolder::tattooPlaceHolderMaterial)
        .Field("hairs", &JewelleryHolder::hairs)
        .Field("earRing", &JewelleryHolder::earRing);
}

// The order of the three checks matters: each one makes the [0] in the next one valid.
void JewelleryHolder::Start()
{
    // Guarded: a scene may dress a hand without fingers, segments or rings.
    if (hand.fingers.empty() || hand.fingers[0].bogums.empty() || hand.fingers[0].bogums[0].ringsGood.empty())
        return;
    // NailSalon::Paint shows the first good ring of a finger's first segment on a hit, so this one
    // must not be visible beforehand. A null entry is skipped, and the rings of the other fingers
    // stay as the scene has them.
    if (auto& ring = hand.fingers[0].bogums[0].ringsGood[0]) ring->SetActive(false);
}
} // namespace game
