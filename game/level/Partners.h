// What the level flow asks of the components that sit beside it: the HUD, the sound players, haptics,
// the camera rig and the zombies. Each partner implements its role; the level flow finds it by role
// and skips it when the scene has none.
#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "game/audio/HapticKind.h"
#include "game/audio/Sfx.h"
#include <string>

namespace game
{
class GameManager;
struct CamSetup;
struct StaticZombie;
class ZefaPlayerController;

/// The HUD and the level-end screens.
class IHud
{
public:
    virtual ~IHud() = default;
    virtual void SetGameManager(GameManager* manager) = 0;
    virtual void LevelCompleted() = 0;
    virtual void GameOver(int colorInd) = 0;
    virtual void OpenQuestionUI() = 0;
    /// The tilted announcement banner (the gate game's multipliers).
    virtual void ShowImportantMessage(std::string text) = 0;
    /// Opens the pause panel, or closes it when open.
    virtual void Pause() = 0;
    /// HUD objects the level flow shows and hides; null when the HUD has none.
    virtual engine::GameObject* LevelProgressHolder() = 0;
    virtual engine::GameObject* Taptaptap() = 0;
    virtual engine::GameObject* HandPointerMovementDrag() = 0;
    virtual engine::GameObject* HandPointerMovementSwipe() = 0;
    virtual engine::GameObject* FillCountryBg() = 0;
};

/// Numbered sound effects.
class ISoundEffects
{
public:
    virtual ~ISoundEffects() = default;
    /// `number`: an entry of the effect table, named in Sfx.
    virtual void PlaySFX(int number) = 0;
    /// Silences every effect playing (the level-end navigations).
    virtual void StopAllSounds() = 0;
};

/// Sliding sounds.
class ISlideSounds
{
public:
    virtual ~ISlideSounds() = default;
    /// `number`: an entry of the sliding table, named in SlideSfx.
    virtual void PlaySFX(int number) = 0;
    virtual void StopAllSounds() = 0;
};

/// Stage music.
class IMusicPlayer
{
public:
    virtual ~IMusicPlayer() = default;
    virtual void PlayMusic(int stageMusicInd) = 0;
    virtual void SetMusicEnd(bool ended) = 0;
    /// Lets the current track fade out (the failure screen).
    virtual void EndMusic() = 0;
};

/// The store's in-app rating prompt.
class IRatePrompt
{
public:
    virtual ~IRatePrompt() = default;
    virtual void CallRateUs() = 0;
};

/// A floor tile of the country-fill mechanic: raised until the player presses it down.
class IFloorTile
{
public:
    virtual ~IFloorTile() = default;
    virtual bool IsUp() const = 0;
};

/// Voice lines of the player character.
class IPlayerVoice
{
public:
    virtual ~IPlayerVoice() = default;
    /// `line`: a voice line, named in VoiceLine.
    virtual void Speech(int line) = 0;
    virtual void StopTalking() = 0;
    virtual void SetPlayer(ZefaPlayerController* player) = 0;
};

/// The haptics front end on the persistent root.
class IHaptics
{
public:
    virtual ~IHaptics() = default;
    virtual void Vibrate(HapticKind kind) = 0;
    virtual void Vibrate(float intensity, float sharpness) = 0;
    virtual void Vibrate(float intensity, float sharpness, float duration) = 0;
    virtual void StopContinuousHaptic() = 0;
};

/// The stage camera follower.
class ICameraFollow
{
public:
    virtual ~ICameraFollow() = default;
    /// Binds the rig to the player; the level start calls it right after the player's own set-up.
    virtual void Setup(ZefaPlayerController* player) = 0;
    virtual void SetCamControlValues(const CamSetup& setup) = 0;
    virtual CamSetup& DefaultCamSetup() = 0;
};

/// Slow motion.
class ISlowMotion
{
public:
    virtual ~ISlowMotion() = default;
    virtual void SlowMotionEffect(float duration) = 0;
    virtual void EndMotionEffect() = 0;
    virtual void StartSlowMotionDelay(float duration) = 0;
};

/// Camera shake: Shake only arms the shake length, ShakeNew also starts a shake.
class ICameraShake
{
public:
    virtual ~ICameraShake() = default;
    virtual void Shake(float intensity, bool shakeY, float timme) = 0;
    virtual void ShakeNew(float intensity, bool shakeY, float timme) = 0;
};

/// The field-of-view transition; the level start finds it, and it runs on its own.
class IFovTransition
{
public:
    virtual ~IFovTransition() = default;
};

/// The camera mover used by the final camera moves.
class ICameraMover
{
public:
    virtual ~ICameraMover() = default;
    virtual void MoveTo(engine::Transform* target, float movementTime, float rotationSpeed) = 0;
};

/// Stage components the level start hands shared services to, and that event scripts trigger.
class IStagePlaySound
{
public:
    virtual ~IStagePlaySound() = default;
    virtual void SetSoundPlayer(ISoundEffects* player) = 0;
    virtual void PlayMySound() = 0;
};
class IStageVibrate
{
public:
    virtual ~IStageVibrate() = default;
    virtual void SetHaptics(IHaptics* haptics) = 0;
    virtual void VibrateMyHapticType() = 0;
};
class IStageShakeCamera
{
public:
    virtual ~IStageShakeCamera() = default;
    virtual void SetupSC() = 0;
    virtual void ShakeCamMyValue() = 0;
};

/// The sliding sections of the zipline mechanic.
class ISliderSection
{
public:
    virtual ~ISliderSection() = default;
    virtual void ActivateSlidingParticleFX(bool isActive) = 0;
    virtual void SetSliding(bool sliding) = 0;
};

/// A constant rotator (the spinning chain links).
class IConstantRotator
{
public:
    virtual ~IConstantRotator() = default;
    virtual void SetRotationSpeedX(float speed) = 0;
};

/// The make-up scene's character.
class IWomanBig
{
public:
    virtual ~IWomanBig() = default;
    virtual void EndTrigger() = 0;
};

/// The HUD's duel controls: the three sign buttons, the timing bar's stop button and the health bars.
class IDuelHud
{
public:
    virtual ~IDuelHud() = default;
    /// Shows or hides the whole duel panel (portrait, health bars, buttons).
    virtual void ShowDuelPanel(bool shown) = 0;
    virtual void HideOptionButtons() = 0;
    virtual void ActivateOptionButtons() = 0;
    virtual void SetButtons(bool option1Selected, bool option2Selected, bool option3Selected) = 0;
    virtual void ActivateDamageIndicatorButton(bool isActive) = 0;
    virtual void ChangeCharacterHealthBar(float fillAmount) = 0;
    virtual void ChangeOpponentHealthBar(float fillAmount) = 0;
    virtual void SetOpponentImage(int opponentId) = 0;
    /// The timing bar component, found under the (possibly hidden) duel panel; null without one.
    virtual engine::Component* FindDamageIndicator() = 0;
};

/// The duel's timing bar.
class IDamageIndicator
{
public:
    virtual ~IDamageIndicator() = default;
    virtual void ActivateDamageIndicator() = 0;
    virtual void HideDamageIndicator() = 0;
    /// Lets the needle swing again after a tap froze it.
    virtual void StartPlaying() = 0;
};
} // namespace game
