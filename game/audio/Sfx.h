// The sound numbers the code plays, named for the moment they mark. The numbers index the clip
// tables authored in content, so a number here and its table entry change together.
#pragma once
#include <cstdint>

namespace game
{
/// Effects of the general effect player (MakeNoiseZefa). 0 plays nothing.
namespace Sfx
{
enum Number : int32_t
{
    None = 0,
    GemPickup = 3,
    KeyPickup = 4,
    /// A stage event starts slow motion; played together with SlowMotionStartLayer.
    SlowMotionStart = 11,
    /// An enemy is thrown as a ragdoll, dies or is blown apart.
    EnemyKnockdown = 18,
    /// The character falls (either fall sequence) or finishes the level successfully.
    PlayerRunEnd = 26,
    /// A new stage is set up, or the character stays in a checkpoint trigger ("CP").
    Checkpoint = 35,
    /// A settings toggle (sound, haptics) is switched.
    SettingToggle = 43,
    FeedbackClose = 45,
    /// A level-end navigation starts: next level, retry, continue, menu.
    Transition = 50,
    Thunder = 53,
    /// The second layer of the slow-motion start.
    SlowMotionStartLayer = 65,
    DollarPickup = 67,
    EnemyDeath = 101,
    BreakableHit = 102,
    /// A breakable carrying a coin is destroyed; played before BreakableHit.
    BreakableCoin = 104,
    /// The success panel opens: the victory jingle.
    LevelWon = 110,
    /// The failure panel opens: the failure sting.
    LevelLost = 111,
};
} // namespace Sfx

/// Effects of the sliding sound player (SlideNoise), a table of its own.
namespace SlideSfx
{
enum Number : int32_t
{
    /// A sliding section starts (both kinds).
    SlideStart = 1,
};
} // namespace SlideSfx

/// Lines of the player character's voice (PlayerVoice).
namespace VoiceLine
{
enum Number : int32_t
{
    /// The character starts talking.
    Talk = 0,
    SlideStart = 1,
    SlideEnd = 2,
    /// The character's "Drop" animation event.
    Drop = 3,
};
} // namespace VoiceLine
} // namespace game
