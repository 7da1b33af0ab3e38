// The finishing zipline: always the middle line, a little further down the pipe and slower.
#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "game/level/Partners.h"
#include "game/mechanics/ZiplineRider.h"
#include <glm/glm.hpp>

namespace engine
{
class TypeRegistry;
}

namespace game
{
class GameManager;

// Shares the rider and the section interface with SliderManager, but has no line selector: its
// layout uses the four middle objects only.
class SliderManagerFinish : public engine::Component, public ISliderSection
{
  public:
    engine::Ref<GameManager> _gameManager;
    engine::Ref<engine::GameObject> pipeZipline;
    engine::Ref<engine::GameObject> craneMain;
    engine::Ref<engine::GameObject> craneOpen;
    engine::Ref<engine::GameObject> craneClosed;
    // Both platforms are overwritten by SetZip with the middle posts.
    engine::Ref<engine::GameObject> platformUst;
    engine::Ref<engine::GameObject> platformAlt;
    engine::Ref<engine::GameObject> craneParticleFXHolder;
    /// Metres of line per second.
    float craneMoveSpeedFinish = 0.2f;
    // Handed to the rider on each update; SetSliding changes it without touching the effects.
    bool isSliding = false;
    // Crane end in the pipe's local space, set by SetZip once its references are present.
    glm::vec3 calculatedEndPosition{0.0f};
    engine::Ref<engine::GameObject> zipMiddleUst, zipMiddleAlt, zipMiddleUstL, zipMiddleAltL;
    // Result of the pipe layout; stays 1 until a layout succeeds.
    float scaleFactor = 1.0f;

    void Start() override;
    void OnEnable() override;
    void Update() override;

    void SetZip();
    void ActivateSlidingParticleFX(bool isActive) override;
    void SetSliding(bool sliding) override { isSliding = sliding; }

    static void Register(engine::TypeRegistry& r);

  private:
    ZiplineRider _rider;
    // Keeps OnEnable from laying out before Start.
    bool _started = false;
};
} // namespace game
