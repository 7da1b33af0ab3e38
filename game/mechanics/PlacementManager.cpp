/*
 * Puts the opponent on its fixed spot and draws a different spot for each audience member. Start
 * does this once, OnEnable repeats it if isEnableOn is set, and it can be called as an operation;
 * each call draws anew.
 */
#include "game/mechanics/PlacementManager.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include <algorithm>
#include <vector>

namespace game
{
namespace
{
// Copies position and rotation but not scale, and does nothing if either object is absent.
void PlaceAt(engine::GameObject* who, const engine::GameObject* spot)
{
    if (!who || !spot) return;
    who->transform()->SetPosition(spot->transform()->position());
    who->transform()->SetRotation(spot->transform()->rotation());
}
} // namespace

void PlacementManager::Register(engine::TypeRegistry& r)
{
    r.Component<PlacementManager>("PlacementManager")
        .Field("audienceCount", &PlacementManager::audienceCount)
        .Range(0, 3)
        .Field("places", &PlacementManager::places)
        .Field("audiences", &PlacementManager::audiences)
        .Field("opponent", &PlacementManager::opponent)
        .Field("opponentPlace", &PlacementManager::opponentPlace)
        .Field("isEnableOn", &PlacementManager::isEnableOn)
        .Op("SetPreset", &PlacementManager::SetPreset);
}

void PlacementManager::Start()
{
    SetPreset();
}

void PlacementManager::OnEnable()
{
    if (isEnableOn) SetPreset();
}

void PlacementManager::SetPreset()
{
    PlaceAt(opponent.Get(), opponentPlace.Get());
    std::vector<int> pool = {0, 1, 2};
    // Clamped to the spots and members the scene has, so a short list never reads past its end.
    const int count = std::min({audienceCount, 3, static_cast<int>(audiences.size())});
    for (int i = 0; i < count; ++i)
    {
        // Drawing from a shrinking pool rules out duplicates: if k = 1 takes spot 1 from {0, 1,
        // 2}, then {0, 2} remains, and another k = 1 takes spot 2.
        const int k = world().random.Range(0, static_cast<int>(pool.size()));
        const int spot = pool[static_cast<std::size_t>(k)];
        pool.erase(pool.begin() + k);
        // A member whose drawn spot does not exist stays where it is; no other spot is drawn for
        // it.
        if (static_cast<std::size_t>(spot) < places.size())
            PlaceAt(audiences[static_cast<std::size_t>(i)].Get(),
                    places[static_cast<std::size_t>(spot)].Get());
    }
}
} // namespace game
