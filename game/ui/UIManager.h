// The persistent HUD: level label and progress dots, steering hints, banner, pause menu, country-fill
// bar, quiz and duel controls, and the level-end screens with their rewards and navigation.
#pragma once
#include "engine/Animator.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/boot/ZefaPrefab.h"
#include "game/level/Partners.h"
#include <string>
#include <vector>

namespace engine
{
class TypeRegistry;
}

namespace game
{
class GameManager;
struct Question;

/// One instance for the whole run, on the persistent root's GameUI object. Every reference is set in
/// the root's template except `_gameManager` (each level's orchestrator) and `levelIdTextAnim`.
class UIManager : public engine::Component, public IHud
{
  public:
    static void Register(engine::TypeRegistry& r);

    // HUD, pause menu, quiz and duel.
    engine::Ref<ZefaPrefab> _zefaPrefab;
    engine::Ref<engine::Image> opponentIcon;
    engine::Ref<engine::Image> characterHealthBarImage;
    engine::Ref<engine::Image> opponentHealthBarImage;
    /// Opponent portraits (sprite names) by opponent id.
    std::vector<std::string> opponentImages;
    engine::Ref<engine::Button> option1Button;
    engine::Ref<engine::Button> option2Button;
    engine::Ref<engine::Button> option3Button;
    engine::Ref<engine::Button> damageIndicatorStopButton;
    engine::Ref<engine::GameObject> option1ButtonSelected;
    engine::Ref<engine::GameObject> option2ButtonSelected;
    engine::Ref<engine::GameObject> option3ButtonSelected;
    engine::Ref<engine::GameObject> importantMessageInfo;
    engine::Ref<engine::Text> importantMessageInfoText;
    /// Its object is the pause panel.
    engine::Ref<engine::Animator> pauseAnimator;
    engine::Ref<engine::GameObject> handPointerMovementDrag;
    engine::Ref<engine::GameObject> handPointerMovementswipe;
    engine::Ref<engine::Animator> blackAnimator;
    engine::Ref<GameManager> _gameManager;
    engine::Ref<engine::GameObject> internetConnectionPopup;
    /// True once the level label was told to fade out in this level.
    bool levelIdTextAnimHided = false;
    engine::Ref<engine::GameObject> taptaptap;
    engine::Ref<engine::GameObject> pauseMusicOn;
    engine::Ref<engine::GameObject> pauseMusicOff;
    engine::Ref<engine::GameObject> pauseSoundFXOn;
    engine::Ref<engine::GameObject> pauseSoundFXOff;
    /// The vibration button's on and off markers; one shows, by the stored haptic setting.
    engine::Ref<engine::GameObject> pauseHapticOn;
    engine::Ref<engine::GameObject> pauseHapticOff;
    engine::Ref<engine::Slider> pauseMusicSlider;
    engine::Ref<engine::Slider> pauseSoundFXSlider;
    engine::Ref<engine::GameObject> levelProgressHolder;
    engine::Ref<engine::Text> levelId;
    /// Looked up on creation from the label's object; trigger "FadeOut".
    engine::Ref<engine::Animator> levelIdTextAnim;
    /// The progress dots, each with an Image and an Animator (at least five).
    std::vector<engine::Ref<engine::GameObject>> levelProgressItems;
    /// [0] a dot not reached yet, [1] a reached dot; alpha is always 1.
    std::vector<engine::Color> levelProgressItemColors;
    engine::Ref<engine::Button> startGameButton;
    engine::Ref<engine::Image> fillCountryBg;
    engine::Ref<engine::Image> fillCountryFill;
    engine::Ref<engine::Text> fillRateText;
    engine::Ref<engine::Text> timerValueText;
    engine::Ref<engine::GameObject> questionsPanelHolder;
    /// One per question panel (its object is the panel); triggers "Open" and "Close".
    std::vector<engine::Ref<engine::Animator>> questionPanelAnimator;
    std::vector<engine::Ref<engine::Text>> questionText;
    std::vector<engine::Ref<engine::Text>> leftAnswerButtonText;
    std::vector<engine::Ref<engine::Text>> rightAnswerButtonText;
    std::vector<engine::Ref<engine::Image>> leftButtonImages;
    std::vector<engine::Ref<engine::Image>> rightButtonImages;

    // Level-end screens.
    /// Its object is the success panel; trigger "VB" plays the double-offer reward.
    engine::Ref<engine::Animator> levelCompletedAnimator;
    int32_t doubleCoinMultiplayer = 2;
    int32_t doubleGemMultiplayer = 2;
    engine::Ref<engine::GameObject> afterRewardedContinueGO;
    engine::Ref<engine::GameObject> claimOfferGOGameOver;
    engine::Ref<engine::GameObject> x2OfferGOGameOver;
    engine::Ref<engine::GameObject> noThanksGOGameOver;
    engine::Ref<engine::GameObject> afterRewardedContinueGOGameOver;
    /// Failure panel: the row of what the claim-twice offer gave; shown only once it was taken.
    engine::Ref<engine::GameObject> gainedGOGameOver;
    /// Its object is the failure panel.
    engine::Ref<engine::Animator> gameOverAnimator;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> levelCompletedCoinCountText;
    /// Success panel: the caption of the coin text, "SCORE" for the level's score and "COINS" once the
    /// coin double offer has turned the text into the coin bonus.
    engine::Ref<engine::Text> levelCompletedCoinCaptionText;
    engine::Ref<engine::Text> levelCompletedGemCountText;
    engine::Ref<engine::Text> levelCompletedGameOverCoinCountText;
    engine::Ref<engine::Text> levelCompletedGameOverGemCountText;
    engine::Ref<engine::GameObject> levelCompletedStar1;
    engine::Ref<engine::GameObject> levelCompletedStar2;
    engine::Ref<engine::GameObject> levelCompletedStar3;
    engine::Ref<engine::Text> levelFailedGemCount;

    void Awake() override;
    void OnEnable() override;

    // IHud.
    /// Every level start: takes the orchestrator and, unless a navigation just did it, resets the HUD.
    void SetGameManager(GameManager* manager) override;
    void LevelCompleted() override;
    void GameOver(int colorInd) override;
    void OpenQuestionUI() override;
    engine::GameObject* LevelProgressHolder() override { return levelProgressHolder.Get(); }
    engine::GameObject* Taptaptap() override { return taptaptap.Get(); }
    engine::GameObject* HandPointerMovementDrag() override { return handPointerMovementDrag.Get(); }
    engine::GameObject* HandPointerMovementSwipe() override { return handPointerMovementswipe.Get(); }
    engine::GameObject* FillCountryBg() override;

    // HUD.
    /// Resets the HUD for a new level: panels, offers, hints, haptics switch, label and dots.
    void MakeEnableOperations();
    void HideLevelId();
    void HideLevelIdX();
    void ShowImportantMessage(std::string text) override;
    /// Opens the pause panel (time scale 0) or closes it (time scale 1).
    void Pause() override;
    void LoadPauseMenuItems();
    void MusicSliderValueChanged();
    void SoundFXSliderValueChanged();
    void HapticToggle();
    void StartLevel();
    void BlackAnim(std::string animTrigger);
    void ChangeCharacterHealthBar(float fillAmount);
    void ChangeOpponentHealthBar(float fillAmount);
    void SetOpponentImage(int opponentId);
    void UpdateCountDownTimer();
    void HideCountDownTimer();
    void OpenCountryFillRate();
    void UpdateCountryFillRate();
    void UpdateProgressFillRate(float value);

    // Quiz.
    void SetQuestionUI();
    void LeftAnswerButtonClicked();
    void RightAnswerButtonClicked();
    engine::Routine ActivateNewQuestionIE();

    // Duel.
    void ChooseOption(int optionId);
    void SetButtons(bool option1Selected, bool option2Selected, bool option3Selected);
    void HideOptionButtons();
    void ActivateOptionButtons();
    void ActivateDamageIndicatorButton(bool isActive);
    void TapDamageIndicatorButton();

    // Level end.
    engine::Routine OpenSuccessUI();
    engine::Routine OpenGameOverMenu(bool noOfferPanel);
    void SendSDKEvents(bool isCompleted, int isInfected, int isKilled);
    void UpdateLevelEndInfoSuccess();
    void UpdateLevelEndGemTextSuccess();
    void UpdateLevelEndGemTextFailed();
    /// Shows the failure panel's claim, claim-twice and decline elements (its opening animation).
    void ShowGameOverOffers();
    void DoubleOfferBtn();
    void DoubleOfferEarned();
    void GameOverClaim();
    void GameOverClaimEarned();
    void GameOverClaimX2();
    void GameOverClaimX2Earned();
    void NextLevelBtn();
    void NextLevelExecute();
    void RestartBtn();
    void RetryLevelExecute();
    void ContinueBtn();
    void ContinueBtnExecute();
    void RestartExecute();
    void MenuBtn();
    void MenuBtnExecute();

    /// The next level index of random play: uniform over [lo, count] without `previous` (when the range
    /// holds other levels), so it never repeats the level just played and never loops.
    static int32_t DrawNextRandomLevel(engine::Random& random, int32_t lo, int32_t count, int32_t previous);
    /// The quiz question `k` of the level being played, or null when the content has none.
    const Question* QuestionOf(int32_t k) const;

  private:
    GameDatas* Data() const;
    GameConfig* Config() const;
    IHaptics* Haptics() const;
    ISoundEffects* Sounds() const;
    void TapFeedback();
    void FillUI();
    engine::Routine FadeLevelIdOnceAwakeIE();
    void Answer(bool left);
    /// Time scale 1, effects stopped, the transition sound.
    void LeaveLevelSounds();
    /// True for the first navigation of a level end; later taps do nothing.
    bool BeginNavigation();
    /// Shows or hides the whole HUD (drawing and taps) through its canvas.
    void ShowHud(bool shown);
    void GrantConsolation(int32_t factor);
    /// Saves the player record through its owner (the level end and offers change it).
    void SaveRecord();

    bool _levelEndHandled = false; // LevelCompleted or GameOver acted for this level
    bool _offerGranted = false;    // the double offer or a claim was granted for this level end
    bool _navigating = false;      // a navigation left this level end
    bool _resetDone = false;       // the HUD was reset since the last level started
    bool _answerLocked = false;    // a quiz answer was taken; cleared when the next panel opens
    int32_t _levelEndCoinTotal = 0;
    int32_t _levelEndGemTotal = 0;
};
} // namespace game
