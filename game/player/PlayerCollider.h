// The simple runner's player-side receiver of all three contact roles: collectible zones fill the star
// meter, the finish awards one to three stars and stores the total, an obstacle blows the player up.
#pragma once
#include "engine/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/player/ContactRoles.h"
#include <string>

namespace engine
{
class TypeRegistry;
}

namespace game
{
class GameManager;
class GameManagerHelper;

/// The preference key of the running star total.
inline constexpr const char* kStarInfoKey = "StarInfo";

class PlayerCollider : public engine::Component, public IObstacle, public ICollectible, public IFinish
{
  public:
    /// The transform three levels above this component; its third child carries the break-apart.
    engine::Ref<engine::Transform> playerParent;
    float starValue = 0.0f;
    /// Total stars, read from "StarInfo" (1 when absent) on the first frame.
    int32_t starCount = 0;
    /// Stars won at the last finish.
    int32_t liveStarCount = 0;
    engine::Ref<engine::Image> starValueImage;
    engine::Ref<engine::Text> statusValueText;
    engine::Ref<engine::Text> starCountText;
    /// Seconds of stay in collectible zones that fill the meter from 0 to 1; 0 fills it at once.
    float duration = 50.0f;
    /// The meter, 0 to 1.
    float normalizedTime = 0.0f;
    bool inCollectible = true;
    engine::Ref<GameManagerHelper> gameManager;
    engine::Ref<GameManager> gameManagerZefa;

    float StarValue() const { return starValue; }
    void SetStarValue(float value) { starValue = value; }

    void Start() override;
    void CrashedCollectible() override;
    void ExitCollectible() override;
    void GameWinFunction() override;
    void CrashedObstacle() override;
    /// Fills the meter by the frame time while the player stays in a zone; one step per frame.
    engine::Routine StarMeterIE();

    /// Stars for a meter value: 1 below 0.3, 2 below 0.6, else 3.
    static int32_t StarsFor(float meter);
    /// The meter as the "0%" pattern shows it: times 100, rounded, with a percent sign.
    static std::string PercentText(float meter);

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
