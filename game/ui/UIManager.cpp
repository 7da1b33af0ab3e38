// The HUD while a level is played: reset, level label and dots, banner, pause menu, country fill,
// quiz and duel controls.
#include "game/ui/UIManager.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/Canvas.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManagerSimple.h"
#include "game/ui/DamageIndicator.h"
#include "game/ui/SettingsFeedback.h"
#include <cmath>
#include <cstdio>
#include <limits>

namespace game
{
// CheckString and Range follow the field they qualify, so a new field must not be put between the
// two. The strings are separate from the C++ names: renaming a member leaves its registered name
// as it was.
void UIManager::Register(engine::TypeRegistry& r)
{
    r.Component<UIManager>("UIManager")
        .Field("_zefaPrefab", &UIManager::_zefaPrefab)
        .Field("opponentIcon", &UIManager::opponentIcon)
        .Field("characterHealthBarImage", &UIManager::characterHealthBarImage)
        .Field("opponentHealthBarImage", &UIManager::opponentHealthBarImage)
        .Field("opponentImages", &UIManager::opponentImages)
        .CheckString(&engine::Image::SpriteFault)
        .Field("option1Button", &UIManager::option1Button)
        .Field("option2Button", &UIManager::option2Button)
        .Field("option3Button", &UIManager::option3Button)
        .Field("damageIndicatorStopButton", &UIManager::damageIndicatorStopButton)
        .Field("option1ButtonSelected", &UIManager::option1ButtonSelected)
        .Field("option2ButtonSelected", &UIManager::option2ButtonSelected)
        .Field("option3ButtonSelected", &UIManager::option3ButtonSelected)
        .Field("duelPanel", &UIManager::duelPanel)
        .Field("importantMessageInfo", &UIManager::importantMessageInfo)
        .Field("importantMessageInfoText", &UIManager::importantMessageInfoText)
        .Field("pauseAnimator", &UIManager::pauseAnimator)
        .Field("handPointerMovementDrag", &UIManager::handPointerMovementDrag)
        .Field("handPointerMovementswipe", &UIManager::handPointerMovementswipe)
        .Field("blackAnimator", &UIManager::blackAnimator)
        .Field("internetConnectionPopup", &UIManager::internetConnectionPopup)
        .Field("taptaptap", &UIManager::taptaptap)
        .Field("pauseMusicOn", &UIManager::pauseMusicOn)
        .Field("pauseMusicOff", &UIManager::pauseMusicOff)
        .Field("pauseSoundFXOn", &UIManager::pauseSoundFXOn)
        .Field("pauseSoundFXOff", &UIManager::pauseSoundFXOff)
        .Field("pauseHapticOn", &UIManager::pauseHapticOn)
        .Field("pauseHapticOff", &UIManager::pauseHapticOff)
        .Field("pauseMusicSlider", &UIManager::pauseMusicSlider)
        .Field("pauseSoundFXSlider", &UIManager::pauseSoundFXSlider)
        .Field("levelProgressHolder", &UIManager::levelProgressHolder)
        .Field("levelId", &UIManager::levelId)
        .Field("levelProgressItems", &UIManager::levelProgressItems)
        .Field("levelProgressItemColors", &UIManager::levelProgressItemColors)
        .Field("startGameButton", &UIManager::startGameButton)
        .Field("fillCountryBg", &UIManager::fillCountryBg)
        .Field("fillCountryFill", &UIManager::fillCountryFill)
        .Field("fillRateText", &UIManager::fillRateText)
        .Field("timerValueText", &UIManager::timerValueText)
        .Field("questionsPanelHolder", &UIManager::questionsPanelHolder)
        .Field("questionPanelAnimator", &UIManager::questionPanelAnimator)
        .Field("questionText", &UIManager::questionText)
        .Field("leftAnswerButtonText", &UIManager::leftAnswerButtonText)
        .Field("rightAnswerButtonText", &UIManager::rightAnswerButtonText)
        .Field("leftButtonImages", &UIManager::leftButtonImages)
        .Field("rightButtonImages", &UIManager::rightButtonImages)
        .Field("levelCompletedAnimator", &UIManager::levelCompletedAnimator)
        .Field("doubleCoinMultiplayer", &UIManager::doubleCoinMultiplayer)
        .Range(1, 1000) // the offer adds (multiplier - 1) x the total
        .Field("doubleGemMultiplayer", &UIManager::doubleGemMultiplayer)
        .Range(1, 1000)
        .Field("afterRewardedContinueGO", &UIManager::afterRewardedContinueGO)
        .Field("claimOfferGOGameOver", &UIManager::claimOfferGOGameOver)
        .Field("x2OfferGOGameOver", &UIManager::x2OfferGOGameOver)
        .Field("noThanksGOGameOver", &UIManager::noThanksGOGameOver)
        .Field("afterRewardedContinueGOGameOver", &UIManager::afterRewardedContinueGOGameOver)
        .Field("gainedGOGameOver", &UIManager::gainedGOGameOver)
        .Field("gameOverAnimator", &UIManager::gameOverAnimator)
        .Field("titleText", &UIManager::titleText)
        .Field("levelCompletedCoinCountText", &UIManager::levelCompletedCoinCountText)
        .Field("levelCompletedCoinCaptionText", &UIManager::levelCompletedCoinCaptionText)
        .Field("levelCompletedGemCountText", &UIManager::levelCompletedGemCountText)
        .Field("levelCompletedGameOverCoinCountText", &UIManager::levelCompletedGameOverCoinCountText)
        .Field("levelCompletedGameOverGemCountText", &UIManager::levelCompletedGameOverGemCountText)
        .Field("levelCompletedStar1", &UIManager::levelCompletedStar1)
        .Field("levelCompletedStar2", &UIManager::levelCompletedStar2)
        .Field("levelCompletedStar3", &UIManager::levelCompletedStar3)
        .Field("levelFailedGemCount", &UIManager::levelFailedGemCount)
        .Op("MakeEnableOperations", &UIManager::MakeEnableOperations)
        .Op("HideLevelId", &UIManager::HideLevelId)
        .Op("HideLevelIdX", &UIManager::HideLevelIdX)
        .Op("ShowImportantMessage", &UIManager::ShowImportantMessage)
        .Op("Pause", &UIManager::Pause)
        .Op("LoadPauseMenuItems", &UIManager::LoadPauseMenuItems)
        .Op("MusicSliderValueChanged", &UIManager::MusicSliderValueChanged)
        .Op("SoundFXSliderValueChanged", &UIManager::SoundFXSliderValueChanged)
        .Op("HapticToggle", &UIManager::HapticToggle)
        .Op("StartLevel", &UIManager::StartLevel)
        .Op("BlackAnim", &UIManager::BlackAnim)
        .Op("ChangeCharacterHealthBar", &UIManager::ChangeCharacterHealthBar)
        .Op("ChangeOpponentHealthBar", &UIManager::ChangeOpponentHealthBar)
        .Op("SetOpponentImage", &UIManager::SetOpponentImage)
        .Op("UpdateCountDownTimer", &UIManager::UpdateCountDownTimer)
        .Op("HideCountDownTimer", &UIManager::HideCountDownTimer)
        .Op("OpenCountryFillRate", &UIManager::OpenCountryFillRate)
        .Op("UpdateCountryFillRate", &UIManager::UpdateCountryFillRate)
        .Op("UpdateProgressFillRate", &UIManager::UpdateProgressFillRate)
        .Op("SetQuestionUI", &UIManager::SetQuestionUI)
        .Op("OpenQuestionUI", &UIManager::OpenQuestionUI)
        .Op("LeftAnswerButtonClicked", &UIManager::LeftAnswerButtonClicked)
        .Op("RightAnswerButtonClicked", &UIManager::RightAnswerButtonClicked)
        .Op("ChooseOption", &UIManager::ChooseOption)
        .Op("HideOptionButtons", &UIManager::HideOptionButtons)
        .Op("ActivateOptionButtons", &UIManager::ActivateOptionButtons)
        .Op("ShowDuelPanel", &UIManager::ShowDuelPanel)
        .Op("ActivateDamageIndicatorButton", &UIManager::ActivateDamageIndicatorButton)
        .Op("TapDamageIndicatorButton", &UIManager::TapDamageIndicatorButton)
        .Op("LevelCompleted", &UIManager::LevelCompleted)
        .Op("GameOver", &UIManager::GameOver)
        .Op("UpdateLevelEndInfoSuccess", &UIManager::UpdateLevelEndInfoSuccess)
        .Op("UpdateLevelEndGemTextSuccess", &UIManager::UpdateLevelEndGemTextSuccess)
        .Op("UpdateLevelEndGemTextFailed", &UIManager::UpdateLevelEndGemTextFailed)
        .Op("ShowGameOverOffers", &UIManager::ShowGameOverOffers)
        .Op("DoubleOfferBtn", &UIManager::DoubleOfferBtn)
        .Op("DoubleOfferEarned", &UIManager::DoubleOfferEarned)
        .Op("GameOverClaim", &UIManager::GameOverClaim)
        .Op("GameOverClaimEarned", &UIManager::GameOverClaimEarned)
        .Op("GameOverClaimX2", &UIManager::GameOverClaimX2)
        .Op("GameOverClaimX2Earned", &UIManager::GameOverClaimX2Earned)
        .Op("NextLevelBtn", &UIManager::NextLevelBtn)
        .Op("NextLevelExecute", &UIManager::NextLevelExecute)
        .Op("RestartBtn", &UIManager::RestartBtn)
        .Op("RetryLevelExecute", &UIManager::RetryLevelExecute)
        .Op("ContinueBtn", &UIManager::ContinueBtn)
        .Op("ContinueBtnExecute", &UIManager::ContinueBtnExecute)
        .Op("RestartExecute", &UIManager::RestartExecute)
        .Op("MenuBtn", &UIManager::MenuBtn)
        .Op("MenuBtnExecute", &UIManager::MenuBtnExecute);
}

namespace
{
// An empty reference is skipped, so a HUD whose content leaves a part out still runs through every
// reset.
void SetActive(const engine::Ref<engine::GameObject>& go, bool active)
{
    if (go) go->SetActive(active);
}

// Switches the whole object that carries the component, not the component alone, so an animator's
// panel or a button disappears with it.
template <class T> void SetObjectActive(const engine::Ref<T>& c, bool active)
{
    if (c) c->gameObject()->SetActive(active);
}

// Null for an index outside the list as well as for an empty slot, so callers need one check. With
// three panels, index 3 gives null.
template <class T> T* At(const std::vector<engine::Ref<T>>& list, int32_t i)
{
    return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)].Get()
                                                               : nullptr;
}

// The dot colours come from the content; one stored with alpha 0 would make its dots invisible.
engine::Color Opaque(engine::Color c)
{
    c.a = 1.0f;
    return c;
}

// White is the untinted state of the answer buttons; green and red mark the right and the wrong
// answer. White and green also stand in for dot colours the content does not supply.
const engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
const engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
} // namespace

// Null until the root is linked, so each user of the record has to check it.
GameDatas* UIManager::Data() const
{
    return _zefaPrefab ? _zefaPrefab->gameData.get() : nullptr;
}
GameConfig* UIManager::Config() const
{
    return _zefaPrefab ? _zefaPrefab->gameConfig.get() : nullptr;
}

IHaptics* UIManager::Haptics() const
{
    return _zefaPrefab ? _zefaPrefab->gameObject()->GetComponent<IHaptics>() : nullptr;
}

// The effect player belongs to the level's manager, so the HUD has no sounds of its own while no
// manager is attached.
ISoundEffects* UIManager::Sounds() const
{
    return _gameManager ? _gameManager->_makeNoise.Get() : nullptr;
}

void UIManager::TapFeedback()
{
    if (IHaptics* h = Haptics()) h->Vibrate(HapticKind::SoftImpact);
}

engine::GameObject* UIManager::FillCountryBg()
{
    return fillCountryBg ? fillCountryBg->gameObject() : nullptr;
}

// Cached for HideLevelId and the fade coroutine; both skip the trigger when the label has no
// animator.
void UIManager::Awake()
{
    if (levelId) levelIdTextAnim = levelId->gameObject()->GetComponent<engine::Animator>();
}

// The reset also marks itself done, so a SetGameManager that comes next does not repeat it.
void UIManager::OnEnable()
{
    MakeEnableOperations();
    StartCoroutine(FadeLevelIdOnceAwakeIE());
}

engine::Routine UIManager::FadeLevelIdOnceAwakeIE()
{
    // The reset of an enable runs before the label's animator wakes (at the first level, and again when
    // the HUD comes back after the menu); its enable clears the fade trigger, so the fade is asked for
    // again once everything is awake.
    co_await engine::NextFrame();
    // The trigger is set directly because HideLevelId would return at once: its flag is already up
    // from the reset.
    if (levelIdTextAnimHided && levelIdTextAnim) levelIdTextAnim->SetTrigger("FadeOut");
}

// Attaches the HUD to a level's manager. The flags cleared here each let something happen once per
// level or per panel; left set from the level before, they would block the new level's controls.
void UIManager::SetGameManager(GameManager* manager)
{
    _gameManager = manager;
    _levelEndHandled = false;
    _offerGranted = false;
    _navigating = false;
    _answerLocked = false;
    // A navigation hid the HUD while the fade closed over the last level; the new level shows it.
    ShowHud(true);
    // The retry, next-level and continue controls reset the HUD before the load; a level reached in
    // another way (from the menu) is reset here, so every level starts from a clean HUD.
    if (!_resetDone) MakeEnableOperations();
    // The reset is used up by this level; the next one gets its own here unless
    // MakeEnableOperations has run in between.
    _resetDone = false;
}

void UIManager::ShowHud(bool shown)
{
    // Only the canvas is switched. The object stays active, so showing the HUD again does not run
    // OnEnable and its reset.
    if (auto* canvas = gameObject()->GetComponent<engine::Canvas>()) canvas->SetEnabled(shown);
}

// Brings the persistent HUD back to the state a level starts from: panels and offers closed, the
// pointer of the chosen control mode shown, label and dots filled from the record. It works
// without a manager, so it can run before the next level is loaded.
void UIManager::MakeEnableOperations()
{
    SetObjectActive(pauseAnimator, false);
    SetObjectActive(levelCompletedAnimator, false);
    SetObjectActive(gameOverAnimator, false);
    SetActive(handPointerMovementDrag, false);
    SetActive(handPointerMovementswipe, false);
    SetActive(afterRewardedContinueGO, true);
    SetActive(claimOfferGOGameOver, false);
    SetActive(x2OfferGOGameOver, false);
    SetActive(noThanksGOGameOver, false);
    SetActive(afterRewardedContinueGOGameOver, true);
    SetActive(gainedGOGameOver, false);
    SetActive(internetConnectionPopup, false);
    SetActive(duelPanel, false);
    // A quiz level leaves its question panels and country bar up on the persistent HUD; over the next
    // level they would take its touches.
    SetActive(questionsPanelHolder, false);
    SetObjectActive(fillCountryBg, false);
    // Must come before FillUI, which asks for the label's fade; with the flag still up from the
    // last level that request would be ignored and the label would stay.
    levelIdTextAnimHided = false;
    if (const GameConfig* config = Config())
    {
        // Both pointers were hidden above, so at most one shows: the one for the configured mode.
        // Without a configuration neither does.
        if (config->gamePlayJoysticMode == GamePlayJoysticMode::Swipe)
            SetActive(handPointerMovementswipe, true);
        if (config->gamePlayJoysticMode == GamePlayJoysticMode::Drag)
            SetActive(handPointerMovementDrag, true);
    }
    // The steering hides the dots at the first input; a new level shows them again.
    SetActive(levelProgressHolder, true);
    // The switch follows the stored setting: a player who turned haptics off keeps them off.
    if (const GameDatas* data = Data(); data && world().services.haptics)
        world().services.haptics->SetHapticsActive(data->haptic);
    FillUI();
    // Tells the next SetGameManager that the HUD is already clean.
    _resetDone = true;
}

// Writes the level label and paints the progress dots. The dots take two separate counts from the
// level number: how many are coloured as reached, and which single one has its animator running.
// Without a record the level counts as 0.
void UIManager::FillUI()
{
    const GameDatas* data = Data();
    const int32_t levelInd = data ? data->levelInd : 0;
    if (levelId)
    {
        levelId->text = "LEVEL " + std::to_string(levelInd);
        levelId->gameObject()->SetActive(true);
    }
    // The label is shown and its fade is requested at once, so it is seen only for as long as the
    // fade takes.
    HideLevelIdX();
    const engine::Color notReached =
        levelProgressItemColors.size() > 0 ? Opaque(levelProgressItemColors[0]) : kWhite;
    const engine::Color reached =
        levelProgressItemColors.size() > 1 ? Opaque(levelProgressItemColors[1]) : kGreen;
    // The dots keep their colours from the previous level, so all are set back first; the loop
    // below then only has to colour the reached ones.
    for (auto& dot : levelProgressItems)
        if (dot)
            if (auto* image = dot->GetComponent<engine::Image>()) image->color = notReached;
    // Six levels make a round of five dots: the sixth shows none reached, so the remainders differ.
    // In 64 bits, so a counter at the int32 limits cannot overflow the remainders.
    const int64_t level = levelInd;
    // Level 8 gives 2, so dots 0 and 1 are coloured; level 5 gives 5 and level 6 gives 0. Adding 6
    // before the second remainder keeps a negative counter in 0 to 5: -1 becomes 5.
    const auto reachedCount = static_cast<int32_t>(((level % 6) + 6) % 6);
    for (std::size_t i = 0; i < levelProgressItems.size(); ++i)
    {
        engine::GameObject* dot = levelProgressItems[i].Get();
        if (!dot) continue;
        // Each animator is stopped first, since the one started for an earlier level would
        // otherwise go on beside the new one.
        if (auto* anim = dot->GetComponent<engine::Animator>()) anim->SetEnabled(false);
        if (static_cast<int32_t>(i) < reachedCount)
            if (auto* image = dot->GetComponent<engine::Image>()) image->color = reached;
    }
    // A zero-based dot index: level 1 gives 0, level 5 gives 4, level 6 gives 0 again, and level 8
    // gives 2. Level 0 wraps to 4 instead of giving -1. A list with fewer dots simply has none
    // running when the index falls past its end.
    const auto pulsing = static_cast<int32_t>((((level - 1) % 5) + 5) % 5);
    if (engine::GameObject* dot = At(levelProgressItems, pulsing))
        if (auto* anim = dot->GetComponent<engine::Animator>()) anim->SetEnabled(true);
}

// Requests the fade once per reset. The countdown asks again on each update in its last seconds,
// and without the flag each of those calls would set the trigger anew.
void UIManager::HideLevelId()
{
    if (levelIdTextAnimHided) return;
    levelIdTextAnimHided = true;
    if (levelIdTextAnim) levelIdTextAnim->SetTrigger("FadeOut");
}

void UIManager::HideLevelIdX()
{
    HideLevelId();
}

void UIManager::ShowImportantMessage(std::string text)
{
    if (importantMessageInfoText) importantMessageInfoText->text = std::move(text);
    if (!importantMessageInfo) return;
    // A small random tilt about z, in whole degrees within 6 either way, so messages in a row do
    // not look the same. The quaternion is built from Euler angles in radians, hence the
    // conversion.
    const int z = world().random.Range(-6, 6);
    importantMessageInfo->transform()->SetRotation(glm::quat(glm::radians(glm::vec3(0.0f, 0.0f, float(z)))));
    // Off and on again makes a message that is still showing start over with the new text; setting
    // an active object active would change nothing.
    importantMessageInfo->SetActive(false);
    importantMessageInfo->SetActive(true);
}

// One operation both opens and closes the pause menu; the panel's own active state is the only
// record of which comes next. Without a panel it returns before touching the time scale, so the
// game cannot freeze with nothing to resume it.
void UIManager::Pause()
{
    LoadPauseMenuItems();
    if (!pauseAnimator) return;
    engine::GameObject* panel = pauseAnimator->gameObject();
    const bool open = panel->activeSelf();
    panel->SetActive(!open);
    // `open` holds the state before the switch: a panel that was open has just been closed, so
    // time runs again.
    world().time.timeScale = open ? 1.0f : 0.0f;
}

// Shows the record in the pause menu. All six markers go off first and then one of each pair comes
// on, so On and Off cannot show together; without a record all six stay off.
void UIManager::LoadPauseMenuItems()
{
    for (auto* marker :
         {&pauseMusicOn, &pauseMusicOff, &pauseSoundFXOn, &pauseSoundFXOff, &pauseHapticOn, &pauseHapticOff})
        SetActive(*marker, false);
    const GameDatas* data = Data();
    if (!data) return;
    SetActive(data->soundOn ? pauseSoundFXOn : pauseSoundFXOff, true);
    // Set without notification because a change event could reach SoundFXSliderValueChanged, which
    // writes the record and calls back here. With sound off and the volume still at 0.7, it would
    // also turn the sound flag on again.
    if (pauseSoundFXSlider) pauseSoundFXSlider->SetValueWithoutNotify(data->soundFXVolume);
    SetActive(data->music ? pauseMusicOn : pauseMusicOff, true);
    if (pauseMusicSlider) pauseMusicSlider->SetValueWithoutNotify(data->musicVolume);
    SetActive(data->haptic ? pauseHapticOn : pauseHapticOff, true);
}

// The slider is both volume and switch: 0.3 stores volume 0.3 with music on, while 0 stores 0 with
// music off. The markers are then refreshed to match.
void UIManager::MusicSliderValueChanged()
{
    GameDatas* data = Data();
    if (!data || !pauseMusicSlider) return;
    data->musicVolume = pauseMusicSlider->value;
    data->music = pauseMusicSlider->value != 0.0f;
    LoadPauseMenuItems();
}

// Works like the music slider for the effect volume and the sound flag. Pulling it to 0 does not
// mute the listener here, as that would silence the music too.
void UIManager::SoundFXSliderValueChanged()
{
    GameDatas* data = Data();
    if (!data || !pauseSoundFXSlider) return;
    data->soundFXVolume = pauseSoundFXSlider->value;
    data->soundOn = pauseSoundFXSlider->value != 0.0f;
    // The sound button mutes the listener when it switches sound off; sound switched on here must bring
    // the listener back too, or the game stays silent with sound on.
    if (data->soundOn) SetListenerForSound(world(), true);
    LoadPauseMenuItems();
}

void UIManager::HapticToggle()
{
    GameDatas* data = Data();
    if (!data) return;
    data->haptic = !data->haptic;
    if (ISoundEffects* s = Sounds()) s->PlaySFX(Sfx::SettingToggle);
    // The confirming buzz comes before the switch, which a backend may still hold off.
    if (data->haptic)
        if (IHaptics* h = Haptics()) h->Vibrate(HapticKind::HeavyImpact);
    // The same switch MakeEnableOperations sets from the record at each reset, so the choice made
    // here carries over to the next level.
    if (world().services.haptics) world().services.haptics->SetHapticsActive(data->haptic);
    LoadPauseMenuItems(); // the button shows the new state
}

// The button goes away first, so the level cannot be started by a second tap on it.
void UIManager::StartLevel()
{
    SetObjectActive(startGameButton, false);
    if (_gameManager) _gameManager->StartLevel();
}

void UIManager::BlackAnim(std::string animTrigger)
{
    if (blackAnimator) blackAnimator->SetTrigger(animTrigger);
}

// A fill that is not finite, such as the result of 0/0, is ignored and the bar keeps its last
// value. The range is not limited here; callers pass 0 to 1.
void UIManager::ChangeCharacterHealthBar(float fillAmount)
{
    if (characterHealthBarImage && std::isfinite(fillAmount))
        characterHealthBarImage->fillAmount = fillAmount;
}

void UIManager::ChangeOpponentHealthBar(float fillAmount)
{
    if (opponentHealthBarImage && std::isfinite(fillAmount)) opponentHealthBarImage->fillAmount = fillAmount;
}

// The id is an index into `opponentImages`; one outside the list leaves the current icon in place.
void UIManager::SetOpponentImage(int opponentId)
{
    if (!opponentIcon || opponentId < 0 || static_cast<std::size_t>(opponentId) >= opponentImages.size())
        return;
    opponentIcon->sprite = opponentImages[static_cast<std::size_t>(opponentId)];
}

void UIManager::UpdateCountDownTimer()
{
    if (!_gameManager || !_gameManager->_levelManager) return;
    const float left = _gameManager->_levelManager->countDownTimerDecrease;
    if (!std::isfinite(left)) return;
    // Fractions are cut off, so 3.9 seconds left shows "3". From 0.9 down the value is 0 and the
    // text is not rewritten: "1" stays until HideCountDownTimer clears it.
    const auto seconds = static_cast<int64_t>(std::trunc(left));
    if (seconds != 0 && timerValueText) timerValueText->text = std::to_string(seconds);
    // Reached from 4.9 seconds down, and on each later update as well; HideLevelId lets only the
    // first request through.
    if (seconds <= 4) HideLevelIdX();
}

void UIManager::HideCountDownTimer()
{
    if (timerValueText) timerValueText->text.clear();
}

// The bar may still hold another level's figures, so it is refreshed as it opens. That refresh
// also checks for the end of the stage, so opening the bar with no tile up ends the stage at once.
void UIManager::OpenCountryFillRate()
{
    SetObjectActive(fillCountryBg, true);
    UpdateCountryFillRate();
}

// Recounts the raised tiles on each call instead of keeping a running total, so the bar cannot
// drift from the floor. Empty slots and objects that are not floor tiles are left out of the
// count.
void UIManager::UpdateCountryFillRate()
{
    if (!_gameManager) return;
    int32_t up = 0;
    for (auto& floor : _gameManager->floors)
        if (floor)
            if (auto* tile = floor->GetComponent<IFloorTile>(); tile && tile->IsUp()) ++up;
    if (!_gameManager->floors.empty())
    {
        const int32_t initial = _gameManager->upFloorInitialCount;
        // With 20 tiles raised at the start and 5 still up, 15 are down: the fill is 0.75 and the
        // text "15/20".
        const int32_t down = initial - up;
        // No raised tile counted at the level's opening would divide by zero: a bar with nothing to
        // press is full once nothing is up.
        const float fill =
            initial > 0 ? static_cast<float>(down) / static_cast<float>(initial) : (up == 0 ? 1.0f : 0.0f);
        if (fillCountryFill) fillCountryFill->fillAmount = fill;
        if (fillRateText) fillRateText->text = std::to_string(down) + "/" + std::to_string(initial);
    }
    // Outside the block above, so a level with an empty floor list also counts as having nothing
    // up and ends its stage here.
    if (up == 0) _gameManager->StageEndZoomCameraOut();
}

// Takes a fraction, for levels whose progress is not counted in tiles, and shares the bar and text
// with UpdateCountryFillRate; whichever ran last is what shows.
void UIManager::UpdateProgressFillRate(float value)
{
    if (!std::isfinite(value)) return;
    if (fillCountryFill) fillCountryFill->fillAmount = value;
    char buffer[32];
    // `%g` drops trailing zeros and rounds to six significant digits: 0.25 reads "25%", 0.125
    // reads "12.5%", and the float error in 0.1 does not show.
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value) * 100.0);
    if (fillRateText) fillRateText->text = std::string(buffer) + "%";
}

// Finds question `k`, counted from 0, of the level being played, or null when the level or the
// index has none. The pointer leads into the configuration's own list, so it is for immediate use
// and not to be stored.
const Question* UIManager::QuestionOf(int32_t k) const
{
    const GameConfig* config = Config();
    if (!config || !_zefaPrefab || k < 0) return nullptr;
    // Texts and judging both use the level being played, so a random level asks its own questions.
    const int64_t country = static_cast<int64_t>(_zefaPrefab->currentLevelInd) - 1;
    if (country < 0 || static_cast<uint64_t>(country) >= config->countries.size()) return nullptr;
    const auto& questions = config->countries[static_cast<std::size_t>(country)].questions;
    return static_cast<std::size_t>(k) < questions.size() ? &questions[static_cast<std::size_t>(k)] : nullptr;
}

// Prepares all three panels in advance and leaves them closed; OpenQuestionUI later shows them one
// at a time. A panel without a question keeps its old texts. The button colours go back to white
// because Answer paints them and the HUD outlives the level.
void UIManager::SetQuestionUI()
{
    SetActive(questionsPanelHolder, false);
    for (int32_t k = 0; k < 3; ++k)
    {
        if (const Question* q = QuestionOf(k))
        {
            if (auto* t = At(questionText, k)) t->text = q->question;
            if (auto* t = At(leftAnswerButtonText, k)) t->text = q->option1;
            if (auto* t = At(rightAnswerButtonText, k)) t->text = q->option2;
        }
        if (auto* panel = At(questionPanelAnimator, k)) panel->gameObject()->SetActive(false);
    }
    for (auto& image : leftButtonImages)
        if (image) image->color = kWhite;
    for (auto& image : rightButtonImages)
        if (image) image->color = kWhite;
}

void UIManager::OpenQuestionUI()
{
    SetActive(questionsPanelHolder, true);
    if (!_gameManager) return;
    if (auto* panel = At(questionPanelAnimator, _gameManager->questionIndex))
    {
        // Activated before the trigger is set, because an animator's enable clears its triggers
        // and the opening would be lost.
        panel->gameObject()->SetActive(true);
        panel->SetTrigger("Open");
    }
    // The new panel takes an answer again; this ends the lock that Answer set on the one before.
    _answerLocked = false;
}

void UIManager::LeftAnswerButtonClicked()
{
    Answer(true);
}
void UIManager::RightAnswerButtonClicked()
{
    Answer(false);
}

// Judges a tap and colours the buttons, with `trueOption` 0 for left and 1 for right. A wrong tap
// turns the tapped button red and the other green; a right one only turns green. Either way the
// coroutine moves on to the next question, so a wrong answer does not hold the quiz up.
void UIManager::Answer(bool left)
{
    // One answer per panel: further taps until the next panel opens would skip questions.
    if (_answerLocked || !_gameManager) return;
    const int32_t k = _gameManager->questionIndex;
    const Question* q = QuestionOf(k);
    if (!q || k >= 3) return;
    // Set only once a question is found, so a tap that cannot be judged does not lock the panel.
    // After the third answer it stays set, since no further panel opens to clear it.
    _answerLocked = true;
    engine::Image* leftImage = At(leftButtonImages, k);
    engine::Image* rightImage = At(rightButtonImages, k);
    const bool leftIsRight = q->trueOption == 0;
    if (left && leftIsRight)
    {
        if (leftImage) leftImage->color = kGreen;
    }
    else if (left)
    {
        if (leftImage) leftImage->color = kRed;
        if (rightImage) rightImage->color = kGreen;
    }
    else if (q->trueOption == 1)
    {
        if (rightImage) rightImage->color = kGreen;
    }
    else
    {
        if (leftImage) leftImage->color = kGreen;
        if (rightImage) rightImage->color = kRed;
    }
    StartCoroutine(ActivateNewQuestionIE());
}

// Leaves the colours visible for 0.7 seconds, closes the panel, gives it a second to go, then
// opens the next question or ends the stage. The manager is checked again after each wait because
// the level may have gone meanwhile.
engine::Routine UIManager::ActivateNewQuestionIE()
{
    co_await engine::WaitForSeconds(0.7f);
    if (!_gameManager) co_return;
    if (auto* panel = At(questionPanelAnimator, _gameManager->questionIndex)) panel->SetTrigger("Close");
    // Raised only after the close, which needs the old index to find its panel. After the first
    // answer it goes from 0 to 1 and the second panel opens; after the third it reaches 3 and the
    // stage ends.
    _gameManager->questionIndex += 1;
    co_await engine::WaitForSeconds(1.0f);
    if (!_gameManager) co_return;
    if (_gameManager->questionIndex < 3)
        OpenQuestionUI();
    else
        _gameManager->StageEndNewAfterTime();
}

// Shows the choice on the buttons, then passes it to the manager. Other ids are refused first:
// they would select nothing here, yet still reach the manager as a sign.
void UIManager::ChooseOption(int optionId)
{
    if (optionId < 0 || optionId > 2) return;
    if (optionId == 0) SetButtons(true, false, false);
    if (optionId == 1) SetButtons(false, true, false);
    if (optionId == 2) SetButtons(false, false, true);
    // The tapped option is the player's sign; a level without a duel ignores it.
    if (_gameManager) _gameManager->ChooseSign(optionId);
}

void UIManager::ShowDuelPanel(bool shown) { SetActive(duelPanel, shown); }

// The `true` includes inactive children: the reset leaves the duel panel hidden, and the indicator
// has to be found before it is shown.
engine::Component* UIManager::FindDamageIndicator()
{
    if (!duelPanel) return nullptr;
    return duelPanel->GetComponentInChildren<DamageIndicator>(true);
}

// Maps the needle's offset from the centre to an angle, with the half width as 90 degrees, and
// gives 50 in the middle half and 40 outside it. With a half width of 100, an offset of 30 is 27
// degrees and gives 50, while 60 is 54 degrees and gives 40. An unusable width or offset gets the
// lower value.
int32_t UIManager::HitSpeedOfNeedle(float offset, float halfWidth)
{
    if (!(halfWidth > 0.0f) || !std::isfinite(offset)) return 40;
    const float degrees = offset / halfWidth * 90.0f;
    return std::abs(degrees) <= 45.0f ? 50 : 40;
}

// With one option selected, all three buttons stop taking taps and only that option's highlight
// stays, so the choice cannot be changed. With none selected, `chosen` is -1: every button works
// again and all three highlights show.
void UIManager::SetButtons(bool option1Selected, bool option2Selected, bool option3Selected)
{
    const int chosen = option1Selected ? 0 : option2Selected ? 1 : option3Selected ? 2 : -1;
    engine::Button* buttons[] = {option1Button.Get(), option2Button.Get(), option3Button.Get()};
    engine::Ref<engine::GameObject>* highlights[] = {&option1ButtonSelected, &option2ButtonSelected,
                                                     &option3ButtonSelected};
    for (int i = 0; i < 3; ++i)
    {
        if (buttons[i]) buttons[i]->interactable = chosen < 0;
        SetActive(*highlights[i], chosen < 0 || chosen == i);
    }
}

void UIManager::HideOptionButtons()
{
    for (auto* b : {&option1Button, &option2Button, &option3Button})
        SetObjectActive(*b, false);
}

// Changes visibility only. Buttons locked by a choice come back still locked until SetButtons is
// called with nothing selected.
void UIManager::ActivateOptionButtons()
{
    for (auto* b : {&option1Button, &option2Button, &option3Button})
        SetObjectActive(*b, true);
}

// Shown and tappable are kept in step, so the button cannot return visible but dead.
void UIManager::ActivateDamageIndicatorButton(bool isActive)
{
    if (!damageIndicatorStopButton) return;
    damageIndicatorStopButton->gameObject()->SetActive(isActive);
    damageIndicatorStopButton->interactable = isActive;
}

// Ends the needle phase of a duel. The hit speed has to be handed over before the strike messages
// are sent, and those go out in a fixed order: the hit is armed, the indicator hidden, then the
// strike played.
void UIManager::TapDamageIndicatorButton()
{
    TapFeedback();
    GameManager* gm = _gameManager.Get();
    // The duel's own operations live with the orchestrator's duel; they are reached by name so the
    // HUD works whether or not a level has a duel.
    auto* indicator = gm ? dynamic_cast<DamageIndicator*>(gm->damageIndicator.Get()) : nullptr;
    // Where the needle stands when the tap lands decides how hard the strike is.
    if (gm && indicator) gm->SetDamageBarHitSpeed(indicator->HitSpeed());
    if (gm) gm->gameObject()->SendMessage("ActivateGettingHit", engine::OpArg::None());
    // Switched off at the first tap, so one needle run cannot send the strike messages twice.
    ActivateDamageIndicatorButton(false);
    if (indicator) indicator->StopPlaying();
    if (gm) gm->gameObject()->SendMessage("HideDamageIndicator", engine::OpArg::None());
    // The receiver is found by this exact string, so its spelling has to stay the same as the
    // operation's registered name.
    if (gm) gm->gameObject()->SendMessage("PlayBehaivor", engine::OpArg::None());
}
} // namespace game
