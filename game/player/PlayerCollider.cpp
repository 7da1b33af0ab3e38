/*
 * Turns contacts into the run's score and outcome. Entering a collectible zone starts a coroutine
 * that fills the meter until the player leaves; the finish converts that meter into stars, adds
 * them to the stored total and reports the win. An obstacle instead triggers the break-apart,
 * stops the path follower and reports the failure. Both outcomes go to two managers, and each is
 * skipped if absent.
 */
#include "game/player/PlayerCollider.h"
#include "engine/PreferenceStore.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/spline/SplineFollower.h"
#include "game/Saturating.h"
#include "game/boot/GameManagerHelper.h"
#include "game/level/GameManager.h"
#include "game/player/BreakApart.h"
#include "game/player/ZefaPlayerController.h"
#include <cmath>

namespace game
{
namespace
{
struct StarBand
{
    float below;
    int32_t stars;
};
// The first band whose bound lies above the meter decides; a full meter earns three.
constexpr StarBand kStarBands[] = {{0.3f, 1}, {0.6f, 2}};
constexpr int32_t kFullStars = 3;
} // namespace

int32_t PlayerCollider::StarsFor(float meter)
{
    // Bands must stay in ascending order, as the first match wins. The comparison is strict: a
    // meter of exactly 0.3 earns two stars and 0.6 earns three.
    for (const StarBand& band : kStarBands)
        if (meter < band.below) return band.stars;
    return kFullStars;
}

std::string PlayerCollider::PercentText(float meter)
{
    // Rounds to the nearest whole percent: 0.347 becomes "35%".
    return std::to_string(static_cast<long>(std::lround(meter * 100.0f))) + "%";
}

void PlayerCollider::Start()
{
    engine::World& w = world();
    gameManager = GameManagerHelper::Instance();
    gameManagerZefa = w.FindObjectOfType<GameManager>();
    engine::Transform* t = transform();
    // Stops early when the hierarchy is shallower than three levels, which leaves playerParent
    // null; the crash code checks for that.
    for (int i = 0; i < 3 && t; ++i)
        t = t->parent();
    playerParent = t;
    starCount = w.services.prefs ? w.services.prefs->GetInt(kStarInfoKey, 1) : 1;
    if (starCountText) starCountText->text = std::to_string(starCount);
}

void PlayerCollider::CrashedCollectible()
{
    // Set before the coroutine starts, because its loop ends as soon as this flag is false.
    inCollectible = true;
    StartCoroutine(StarMeterIE());
}

void PlayerCollider::ExitCollectible()
{
    // The meter keeps its value, so the next zone continues from there.
    inCollectible = false;
}

engine::Routine PlayerCollider::StarMeterIE()
{
    // With duration 50 and a 0.02 second frame, each step adds 0.0004. Filling stops once the
    // meter passes 0.997.
    while (normalizedTime <= 0.997f && inCollectible)
    {
        if (starValueImage) starValueImage->fillAmount = normalizedTime;
        // A zero (or negative) duration means "fills at once", never a division by zero.
        normalizedTime = duration > 0.0f ? normalizedTime + world().time.deltaTime / duration : 1.0f;
        if (statusValueText) statusValueText->text = PercentText(normalizedTime);
        co_await engine::NextFrame();
    }
}

void PlayerCollider::GameWinFunction()
{
    engine::World& w = world();
    const int32_t stars = StarsFor(normalizedTime);
    // Saturating, so a huge stored total stays at the integer limit instead of overflowing.
    starCount = SaturatingAdd(starCount, stars);
    liveStarCount = stars;
    // Saved before the win event fires, so a listener reading the preference sees the new total.
    if (w.services.prefs) w.services.prefs->SetInt(kStarInfoKey, starCount);
    if (starCountText) starCountText->text = std::to_string(starCount);
    if (gameManager) gameManager->GameWin.Invoke();
    if (gameManagerZefa) gameManagerZefa->StageEndNewAfterTime();
}

void PlayerCollider::CrashedObstacle()
{
    // A player who already crossed the finish keeps the win: nothing blows up after it.
    if (gameManagerZefa && gameManagerZefa->outcome() == LevelOutcome::Succeeded) return;
    // The count check guards GetChild(2), which needs at least three children. Without the effect
    // the crash still counts as a failure.
    if (playerParent && playerParent->childCount() > 2)
        if (auto* effect = playerParent->GetChild(2)->gameObject()->GetComponent<BreakApart>())
            effect->Explode(0.1f);
    // The wreck stays where it crashed instead of riding on along the path.
    if (auto* follower = GetComponentInParent<engine::SplineFollower>()) follower->follow = false;
    if (gameManager) gameManager->GameFail.Invoke();
    if (gameManagerZefa) gameManagerZefa->RequestGameOver(0);
}

void PlayerCollider::Register(engine::TypeRegistry& r)
{
    // starCount is left out because Start reads it from the preferences.
    r.Component<PlayerCollider>("PlayerCollider")
        .Field("starValue", &PlayerCollider::starValue)
        .Field("liveStarCount", &PlayerCollider::liveStarCount)
        .Field("starValueImage", &PlayerCollider::starValueImage)
        .Field("statusValueText", &PlayerCollider::statusValueText)
        .Field("starCountText", &PlayerCollider::starCountText)
        .Field("duration", &PlayerCollider::duration)
        .Field("normalizedTime", &PlayerCollider::normalizedTime)
        .Field("inCollectible", &PlayerCollider::inCollectible)
        .Op("CrashedCollectible", &PlayerCollider::CrashedCollectible)
        .Op("ExitCollectible", &PlayerCollider::ExitCollectible)
        .Op("GameWinFunction", &PlayerCollider::GameWinFunction)
        .Op("CrashedObstacle", &PlayerCollider::CrashedObstacle);
}
} // namespace game
