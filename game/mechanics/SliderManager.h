// A zipline section on one of three lines (left, middle, right): lays the chosen line out and slides
// the crane, with the character hanging from it, down the pipe.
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

enum class SliderLMR : int32_t
{
    Left = 0,
    Middle = 1,
    Right = 2,
};

class SliderManager : public engine::Component, public ISliderSection
{
  public:
    engine::Ref<GameManager> _gameManager;
    engine::Ref<engine::GameObject> pipeZipline;
    engine::Ref<engine::GameObject> craneMain;
    engine::Ref<engine::GameObject> craneOpen;
    engine::Ref<engine::GameObject> craneClosed;
    /// Set by the layout to the chosen line's upper and lower post.
    engine::Ref<engine::GameObject> platformUst;
    engine::Ref<engine::GameObject> platformAlt;
    engine::Ref<engine::GameObject> craneParticleFXHolder;
    /// Metres of line per second.
    float craneMoveSpeed = 0.3f;
    /// The crane moves while true; the stage event `endSliding` clears it.
    bool isSliding = false;
    /// Crane end point in the pipe's local space.
    glm::vec3 calculatedEndPosition{0.0f};
    SliderLMR sliderLMR = SliderLMR::Left;
    engine::Ref<engine::GameObject> zipLeftUst, zipLeftAlt, zipMiddleUst, zipMiddleAlt, zipRightUst,
        zipRightAlt;
    engine::Ref<engine::GameObject> zipLeftUstL, zipLeftAltL, zipMiddleUstL, zipMiddleAltL, zipRightUstL,
        zipRightAltL;
    /// The pipe's z scale, computed by the layout.
    float scaleFactor = 1.0f;

    void Start() override;
    void OnEnable() override;
    void Update() override;

    /// Lays the chosen line out: its posts shown, the others hidden, the pipe between its attachment
    /// points, the crane at the start with its grip closed.
    void SetZip();
    /// Shows or hides the sliding effects; showing them also hangs the character from the crane, and
    /// hiding them lets it go.
    void ActivateSlidingParticleFX(bool isActive) override;
    void SetSliding(bool sliding) override { isSliding = sliding; }

    static void Register(engine::TypeRegistry& r);

  private:
    ZiplineRider _rider;
    bool _started = false;
};
} // namespace game
