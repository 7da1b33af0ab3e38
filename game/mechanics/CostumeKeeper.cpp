/*
 * Steps through parallel lists of costume pieces with one index per list. Start hides the special
 * pieces and sets the indices to 0; Open and OpenJewel show the piece at the index and then step
 * it forward, while Close hides the piece at the index and then steps it back. An index may
 * therefore rest one outside its list between calls, and Clamp brings it back before it is used.
 * Dok hides pieces without touching the indices, and ChangeColor works on the material alone.
 */
#include "game/mechanics/CostumeKeeper.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "game/level/GameManager.h"
#include <algorithm>

namespace game
{
namespace
{
void ShowAll(const ObjectList& list, bool shown)
{
    for (const auto& o : list)
        if (o) o->SetActive(shown);
}
/// The index clamped into the list (0 for an empty list, which then shows nothing).
std::size_t Clamp(int32_t& index, const ObjectList& list)
{
    // Writes the clamped value back to the caller's index. For three entries, 3 becomes 2 and -1
    // becomes 0. The inner max keeps the upper bound at 0 for an empty list, since std::clamp
    // needs a low bound no greater than the high one.
    index = std::clamp(index, 0, std::max(0, static_cast<int32_t>(list.size()) - 1));
    return static_cast<std::size_t>(index);
}
void Show(const ObjectList& list, std::size_t i, bool shown)
{
    // The bounds check turns index 0 of an empty list into a no-op, and empty slots are skipped.
    if (i < list.size() && list[i]) list[i]->SetActive(shown);
}
} // namespace

void CostumeKeeper::Register(engine::TypeRegistry& r)
{
    r.Component<CostumeKeeper>("CostumeKeeper")
        .Field("normalDressId", &CostumeKeeper::normalDressId)
        .Field("goldWiresId", &CostumeKeeper::goldWiresId)
        .Field("goldenDressId", &CostumeKeeper::goldenDressId)
        .Field("jewelDressId", &CostumeKeeper::jewelDressId)
        .Field("leftSlipper", &CostumeKeeper::leftSlipper)
        .Field("rightSlipper", &CostumeKeeper::rightSlipper)
        .Field("normalDresses", &CostumeKeeper::normalDresses)
        .Field("goldenDresses", &CostumeKeeper::goldenDresses)
        .Field("goldWires", &CostumeKeeper::goldWires)
        .Field("jewelDresses", &CostumeKeeper::jewelDresses)
        .Field("meshes_gold", &CostumeKeeper::meshes_gold)
        .Field("meshes_jewellary", &CostumeKeeper::meshes_jewellary)
        .Field("redColor", &CostumeKeeper::redColor)
        .Field("blueColor", &CostumeKeeper::blueColor)
        .Field("greenColor", &CostumeKeeper::greenColor)
        .Field("material", &CostumeKeeper::material)
        .Op("Open", &CostumeKeeper::Open)
        .Op("Close", &CostumeKeeper::Close)
        .Op("OpenJewel", &CostumeKeeper::OpenJewel)
        .Op("Dok", &CostumeKeeper::Dok)
        .Op("ChangeColor", &CostumeKeeper::ChangeColor);
}

// Overwrites the registered index values, so a scene begins at the first piece whatever was set
// there.
void CostumeKeeper::Start()
{
    for (const ObjectList* list :
         {&goldenDresses, &jewelDresses, &goldWires, &meshes_gold, &meshes_jewellary})
        ShowAll(*list, false);
    ShowAll(normalDresses, true);
    for (auto* slipper : {&leftSlipper, &rightSlipper})
        if (*slipper) (*slipper)->SetActive(true);
    normalDressId = goldWiresId = goldenDressId = jewelDressId = 0;
}

// The three lists are clamped separately, so a shorter one repeats its last entry while the others
// go on.
void CostumeKeeper::Open()
{
    const std::size_t normal = Clamp(normalDressId, normalDresses);
    const std::size_t golden = Clamp(goldenDressId, goldenDresses);
    const std::size_t wire = Clamp(goldWiresId, goldWires);
    Show(normalDresses, normal, false);
    Show(goldenDresses, golden, true);
    Show(goldWires, wire, true);
    // Stepped after use; past the end it stays there until the next clamp.
    ++normalDressId;
    ++goldenDressId;
    ++goldWiresId;
}

// Wires, golden and jewelled pieces each step back on their own index; at the first entry an index
// goes to -1 and the next clamp makes it 0.
void CostumeKeeper::Close()
{
    Clamp(normalDressId, normalDresses);
    Show(goldenDresses, Clamp(goldenDressId, goldenDresses), false);
    --goldenDressId;
    Show(goldWires, Clamp(goldWiresId, goldWires), false);
    --goldWiresId;
    Show(jewelDresses, Clamp(jewelDressId, jewelDresses), false);
    --jewelDressId;
}

void CostumeKeeper::OpenJewel(JewelleryColor)
{
    Show(jewelDresses, Clamp(jewelDressId, jewelDresses), true);
    ++jewelDressId;
}

// The indices stay as they are, so a following Open goes on from the same place.
void CostumeKeeper::Dok()
{
    for (const ObjectList* list : {&goldenDresses, &jewelDresses, &goldWires})
        ShowAll(*list, false);
}

void CostumeKeeper::ChangeColor(int jewelColorId)
{
    _gameManager = world().FindObjectOfType<GameManager>();
    // The orchestrator's jewel numbering, which its effect pools share; not JewelleryColor's.
    const engine::Color* byId[] = {&redColor, &greenColor, &blueColor};
    // An id outside 0..2 would read past byId; it leaves the colour unchanged, as does a missing
    // material.
    if (jewelColorId < 0 || jewelColorId > 2 || !material) return;
    material->color = *byId[jewelColorId];
}
} // namespace game
