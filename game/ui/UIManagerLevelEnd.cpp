// The level-end screens: success and failure bookkeeping, reports, offers and every navigation.
#include "engine/World.h"
#include "engine/platform/Analytics.h"
#include "game/Saturating.h"
#include "game/boot/Black.h"
#include "game/boot/StartOperations.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManagerSimple.h"
#include "game/ui/UIManager.h"
#include <algorithm>

namespace game
{
namespace
{
// An unset reference is skipped, so a screen whose template lacks one element still updates the
// others.
void SetActive(const engine::Ref<engine::GameObject>& go, bool active)
{
    if (go) go->SetActive(active);
}

void SetText(const engine::Ref<engine::Text>& t, std::string text)
{
    if (t) t->text = std::move(text);
}

std::string Plus(int32_t n)
{
    return "+" + std::to_string(n);
}
} // namespace

// Runs in up to two passes. While the outcome is None it only asks the orchestrator, and the call
// that comes back with Succeeded does the bookkeeping: progression, wallet, save, then the delayed
// panel and the reports.
void UIManager::LevelCompleted()
{
    GameManager* gm = _gameManager.Get();
    if (!gm) return;
    // Reached from content or code without the orchestrator's latch: let the latch decide, it calls
    // back here for the first result only.
    if (gm->outcome() == LevelOutcome::None)
    {
        gm->RequestLevelCompleted();
        return;
    }
    if (gm->outcome() != LevelOutcome::Succeeded || _levelEndHandled) return;
    // Set before any work, so a repeated call for the same level pays and reports nothing more.
    // DoubleOfferEarned also requires this flag, which ties the offer to a level end that was
    // really booked.
    _levelEndHandled = true;
    _offerGranted = false;
    gm->levelFinished = true;
    gm->ApplyLevelProgression();
    GameDatas* data = Data();
    // Gems are credited at the level end itself, times _X1X2Value: 5 gems with a value of 2 add
    // 10. Both steps saturate, so a huge product cannot wrap into a negative wallet.
    if (data) data->gemCount = AddToWallet(data->gemCount, SaturatingMul(gm->_totalGemCount, gm->_X1X2Value));
    SaveRecord();
    // Offers double what the level gave before any of them was taken.
    _levelEndCoinTotal = gm->_totalCoinCount;
    _levelEndGemTotal = gm->_totalGemCount;
    // The panel opens later from the coroutine, but the wallet and the save are already done, so
    // leaving during the wait costs the player nothing.
    StartCoroutine(OpenSuccessUI());
    if (!gm->test)
        if (auto* analytics = world().services.analytics.get())
            analytics->GameFinished(std::to_string(_zefaPrefab ? _zefaPrefab->currentLevelInd : 0), true,
                                    100);
    SendSDKEvents(true, 0, 0);
}

void UIManager::GameOver(int colorInd)
{
    GameManager* gm = _gameManager.Get();
    if (!gm) return;
    if (gm->outcome() == LevelOutcome::None)
    {
        gm->RequestGameOver(colorInd);
        return;
    }
    // One failure per level, and none after a success: a smash counts once and reports once.
    if (gm->outcome() != LevelOutcome::Failed || _levelEndHandled) return;
    _levelEndHandled = true;
    _offerGranted = false;
    gm->levelFinished = true;
    if (_zefaPrefab) _zefaPrefab->levelRestartCount += 1;
    gm->UpdateLevelCompletedCoinCount();
    if (const GameConfig* config = Config())
    {
        // Set ahead of the two Update calls so that they already see the configured amounts. This
        // method does not pay them into the wallets itself; GrantConsolation does that once a
        // claim is earned.
        gm->_levelFailedCoinCount = config->dynamicConfig.LevelFailedCC;
        gm->_levelFailedGemCount = config->dynamicConfig.LevelFailedGC;
    }
    gm->UpdateCoinCount();
    gm->UpdateGemCount();
    _levelEndCoinTotal = gm->_totalCoinCount;
    _levelEndGemTotal = gm->_totalGemCount;
    // Must follow UpdateGemCount, because the text is read from _totalGemCount.
    UpdateLevelEndGemTextFailed();
    SetText(titleText, "Level Failed");
    SaveRecord();
    if (gm->_giveMeTheMusic) gm->_giveMeTheMusic->EndMusic();
    StartCoroutine(OpenGameOverMenu(false));
    if (auto* analytics = world().services.analytics.get())
        analytics->GameFinished(std::to_string(_zefaPrefab ? _zefaPrefab->currentLevelInd : 0), false, 50);
    SendSDKEvents(false, 0, 0);
}

void UIManager::SaveRecord()
{
    // A level's outcome and rewards reach the store at once, so a crash loses at most the level in play.
    if (StartOperations* ops = StartOperations::Live(); ops && ops->gameData.get() == Data()) ops->SaveData();
}

engine::Routine UIManager::OpenSuccessUI()
{
    co_await engine::WaitForSeconds(1.5f);
    if (levelCompletedAnimator) levelCompletedAnimator->gameObject()->SetActive(true);
    if (ISoundEffects* s = Sounds()) s->PlaySFX(Sfx::LevelWon);
}

// The bool is ignored. The claim buttons are not shown here but by ShowGameOverOffers, while the
// panel is opening.
engine::Routine UIManager::OpenGameOverMenu(bool)
{
    co_await engine::WaitForSeconds(1.4f);
    SetActive(afterRewardedContinueGOGameOver, true);
    if (gameOverAnimator) gameOverAnimator->gameObject()->SetActive(true);
    if (ISoundEffects* s = Sounds()) s->PlaySFX(Sfx::LevelLost);
}

void UIManager::SendSDKEvents(bool isCompleted, int, int)
{
    if (!isCompleted || !_zefaPrefab || (_gameManager && _gameManager->test)) return;
    _zefaPrefab->levelFinished += 1;
    const GameDatas* data = Data();
    // The prompt needs levelInd above 3 and a count of successes divisible by three. With levelInd
    // 3 at the third success nothing shows, and the next chance is the sixth, since the count has
    // already moved on.
    if (!data || data->levelInd <= 3 || _zefaPrefab->levelFinished % 3 != 0) return;
    if (IRatePrompt* rate = world().FindObjectOfType<IRatePrompt>()) rate->CallRateUs();
}

void UIManager::UpdateLevelEndInfoSuccess()
{
    for (auto* star : {&levelCompletedStar1, &levelCompletedStar2, &levelCompletedStar3})
        SetActive(*star, true);
    SetText(levelCompletedCoinCountText, "2000");
    // Puts back the caption that DoubleOfferEarned turns into "COINS"; the same text object serves
    // both the score and the bonus.
    SetText(levelCompletedCoinCaptionText, "SCORE");
}

void UIManager::UpdateLevelEndGemTextSuccess()
{
    if (_gameManager) SetText(levelCompletedGemCountText, std::to_string(_gameManager->_totalGemCount));
}

void UIManager::UpdateLevelEndGemTextFailed()
{
    if (_gameManager) SetText(levelFailedGemCount, std::to_string(_gameManager->_totalGemCount));
}

void UIManager::ShowGameOverOffers()
{
    // The opening animation can arrive here after a claim has hidden these elements; without this
    // check they would come back although nothing more can be granted.
    if (_offerGranted) return;
    SetActive(claimOfferGOGameOver, true);
    SetActive(x2OfferGOGameOver, true);
    SetActive(noThanksGOGameOver, true);
}

// The tap alone pays nothing; the bonus is added by DoubleOfferEarned.
void UIManager::DoubleOfferBtn()
{
    TapFeedback();
}

void UIManager::DoubleOfferEarned()
{
    GameManager* gm = _gameManager.Get();
    // Granted once per success: a second tap or a repeated grant callback adds nothing.
    if (!gm || gm->outcome() != LevelOutcome::Succeeded || !_levelEndHandled || _offerGranted) return;
    _offerGranted = true;
    SetActive(afterRewardedContinueGO, true);
    world().log.Log("Gelmemeli");
    if (levelCompletedAnimator) levelCompletedAnimator->SetTrigger("VB");
    GameDatas* data = Data();
    if (gm->_offerType == LevelEndOfferType::Gem)
    {
        // The level's own gems were credited in LevelCompleted, so only the extra share is added:
        // a total of 15 gives 15 more with a multiplier of 2, and 30 more with 3.
        gm->_videoBonusGemCount = SaturatingMul(_levelEndGemTotal, SaturatingAdd(doubleGemMultiplayer, -1));
        SetText(levelCompletedGemCountText, Plus(gm->_videoBonusGemCount));
        gm->UpdateGemCount();
        if (data) data->gemCount = AddToWallet(data->gemCount, gm->_videoBonusGemCount);
    }
    if (gm->_offerType == LevelEndOfferType::Coin)
    {
        gm->_videoBonusCoinCount =
            SaturatingMul(_levelEndCoinTotal, SaturatingAdd(doubleCoinMultiplayer, -1));
        SetText(levelCompletedCoinCountText, Plus(gm->_videoBonusCoinCount));
        SetText(levelCompletedCoinCaptionText, "COINS");
        gm->UpdateCoinCount();
        if (data) data->coinCount = AddToWallet(data->coinCount, gm->_videoBonusCoinCount);
    }
    SaveRecord();
}

void UIManager::GameOverClaim()
{
    TapFeedback();
}
void UIManager::GameOverClaimX2()
{
    TapFeedback();
}

// Pays factor times the configured amounts, not the level's totals: with 50 coins and 2 gems
// configured, factor 2 adds 100 and 4. The callers pass 1 or 2, and the branches below handle just
// these values.
void UIManager::GrantConsolation(int32_t factor)
{
    GameManager* gm = _gameManager.Get();
    // One consolation per failure, whichever claim is taken first.
    if (!gm || gm->outcome() != LevelOutcome::Failed || !_levelEndHandled || _offerGranted) return;
    _offerGranted = true;
    SetActive(noThanksGOGameOver, false);
    SetActive(afterRewardedContinueGOGameOver, true);
    SetActive(claimOfferGOGameOver, false);
    SetActive(x2OfferGOGameOver, false);
    if (gameOverAnimator) gameOverAnimator->gameObject()->SetActive(true);
    const GameConfig* config = Config();
    // Without a config both amounts are 0: the claim still counts as taken and closes the offers,
    // but adds nothing.
    const int32_t cc = config ? config->dynamicConfig.LevelFailedCC : 0;
    const int32_t gc = config ? config->dynamicConfig.LevelFailedGC : 0;
    if (factor == 1)
    {
        gm->_levelFailedCoinCount = cc;
        gm->_levelFailedGemCount = gc;
        gm->UpdateCoinCount();
        gm->UpdateGemCount();
    }
    if (GameDatas* data = Data())
    {
        data->coinCount = AddToWallet(data->coinCount, SaturatingMul(factor, cc));
        data->gemCount = AddToWallet(data->gemCount, SaturatingMul(factor, gc));
    }
    SaveRecord();
    if (factor == 2)
    {
        SetActive(gainedGOGameOver, true);
        SetText(levelCompletedGameOverCoinCountText, Plus(SaturatingMul(2, cc)));
        SetText(levelCompletedGameOverGemCountText, Plus(SaturatingMul(2, gc)));
        gm->UpdateCoinCount();
    }
}

void UIManager::GameOverClaimEarned()
{
    GrantConsolation(1);
}
void UIManager::GameOverClaimX2Earned()
{
    GrantConsolation(2);
}

// One latch shared by next, retry, continue and menu, so a double tap on Next advances a single
// level and a late Menu tap cannot start a second transition.
bool UIManager::BeginNavigation()
{
    if (_navigating) return false;
    _navigating = true;
    // The HUD's reset shows the next level's label and hints at once, while the fade has only begun to
    // close over this level: the HUD stays hidden until the next level starts under the covered screen.
    if (_zefaPrefab && _zefaPrefab->black) ShowHud(false);
    return true;
}

void UIManager::LeaveLevelSounds()
{
    // A paused level holds the time scale at 0, which would otherwise carry over into the
    // transition.
    world().time.timeScale = 1.0f;
    if (ISoundEffects* s = Sounds())
    {
        // Stopping comes first; the other way round it would cut off the transition sound just
        // started.
        s->StopAllSounds();
        s->PlaySFX(Sfx::Transition);
    }
}

int32_t UIManager::DrawNextRandomLevel(engine::Random& random, int32_t lo, int32_t count, int32_t previous)
{
    // An empty level list counts as one level and lo is pulled into 1 to count, so the draws below
    // always get a valid range.
    count = std::max(count, 1);
    lo = std::clamp(lo, 1, count);
    // A previous level outside the range needs no exclusion. The upper bound of Range is
    // exclusive, hence count + 1 to include the last level.
    if (previous < lo || previous > count) return random.Range(lo, count + 1);
    if (lo == count) return lo; // a single level: taking it again is the only choice
    // Uniform over the range without the previous level: draw among the others and skip over it.
    const int32_t pick = random.Range(lo, count);
    // With lo 3, count 6 and previous 4, the draw gives 3, 4 or 5, which become 3, 5 or 6. Each
    // remaining level has exactly one draw leading to it, so the chances stay equal.
    return pick >= previous ? pick + 1 : pick;
}

void UIManager::NextLevelBtn()
{
    TapFeedback();
    NextLevelExecute();
}

void UIManager::NextLevelExecute()
{
    if (!BeginNavigation()) return;
    LeaveLevelSounds();
    if (_zefaPrefab)
    {
        const GameDatas* data = Data();
        const GameConfig* config = Config();
        // Random play needs both the record and the config; otherwise the index simply goes up by
        // one and saturates at the top of its type.
        if (data && config && data->randomizeLevel)
            _zefaPrefab->currentLevelInd = DrawNextRandomLevel(
                world().random, config->minRandomLevelStart, static_cast<int32_t>(config->levelOrder.size()),
                _zefaPrefab->currentLevelInd);
        else
            _zefaPrefab->currentLevelInd = SaturatingAdd(_zefaPrefab->currentLevelInd, 1);
        _zefaPrefab->restartLevel = false;
    }
    // Follows the index change because the reset also sets up the level label and dots.
    // SetGameManager then skips its own reset when the level starts.
    MakeEnableOperations();
    if (_zefaPrefab && _zefaPrefab->black) _zefaPrefab->black->BlackIn("Level");
}

void UIManager::RestartBtn()
{
    TapFeedback();
    RetryLevelExecute();
}

void UIManager::RetryLevelExecute()
{
    if (!BeginNavigation()) return;
    LeaveLevelSounds();
    // The level index stays as it is; this flag is what sets a retry apart from NextLevelExecute,
    // which clears it.
    if (_zefaPrefab) _zefaPrefab->restartLevel = true;
    MakeEnableOperations();
    if (_zefaPrefab && _zefaPrefab->black) _zefaPrefab->black->BlackIn("Level");
}

void UIManager::ContinueBtn()
{
    TapFeedback();
}

void UIManager::ContinueBtnExecute()
{
    if (!BeginNavigation()) return;
    // Keeps the stage reached before the restart is flagged; without a level manager currentStage
    // stays unchanged.
    if (_zefaPrefab && _gameManager && _gameManager->_levelManager)
        _zefaPrefab->currentStage = _gameManager->_levelManager->stageIndex;
    RestartExecute();
}

// Does not take the navigation latch itself: ContinueBtnExecute already holds it, and a second
// BeginNavigation would return false.
void UIManager::RestartExecute()
{
    LeaveLevelSounds();
    if (_zefaPrefab) _zefaPrefab->restartLevel = true;
}

void UIManager::MenuBtn()
{
    // Undoes the pause panel's time scale of 0 even if a navigation is already running;
    // MenuBtnExecute does not set the scale itself.
    world().time.timeScale = 1.0f;
    TapFeedback();
    MenuBtnExecute();
}

void UIManager::MenuBtnExecute()
{
    if (!BeginNavigation()) return;
    // Slow motion is ended before the fade to the menu begins, and only by the tap that won the
    // latch.
    if (_gameManager && _gameManager->_camSlowMotionDelay)
        _gameManager->_camSlowMotionDelay->EndMotionEffect();
    if (ISoundEffects* s = Sounds())
    {
        s->StopAllSounds();
        s->PlaySFX(Sfx::Transition);
    }
    if (_zefaPrefab)
    {
        _zefaPrefab->restartLevel = false;
        if (_zefaPrefab->black) _zefaPrefab->black->BlackIn("Menu");
    }
}
} // namespace game
