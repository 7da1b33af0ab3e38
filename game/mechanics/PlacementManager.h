// Places the duel's opponent on its spot and the audience on different preset spots.
#pragma once
#include "engine/Component.h"
#include "game/mechanics/JewelleryHolder.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
class PlacementManager : public engine::Component
{
  public:
    static void Register(engine::TypeRegistry& r);
    /// Audience members to place, at most 3 (one per spot of the first three).
    int32_t audienceCount = 2;
    ObjectList places;
    ObjectList audiences;
    engine::Ref<engine::GameObject> opponent;
    engine::Ref<engine::GameObject> opponentPlace;
    /// Also places again whenever the component is enabled.
    bool isEnableOn = false;

    void Start() override;
    void OnEnable() override;
    void SetPreset();
};
} // namespace game
