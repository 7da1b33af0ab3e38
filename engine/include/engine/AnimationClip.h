// Animation clips as content: keyed curves that move the bones of a character (found by name under the
// animator's object) and events at clip times. Clips are shared assets ("type": "AnimationClip").
#pragma once
#include "engine/Animator.h"
#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace engine
{
class TypeRegistry;

/// What a curve drives on its bone, as an offset from the bone's rest pose (its pose in the template):
/// Euler degrees about the bone's own axes (applied z, x, y like every rotation) or metres of position.
enum class ClipChannel
{
    RotationX,
    RotationY,
    RotationZ,
    PositionX,
    PositionY,
    PositionZ,
};

/// One channel of one bone over the clip's time.
struct ClipCurve
{
    /// Name of a bone (an object) below the animator's object; the first match in tree order is used.
    std::string bone;
    ClipChannel channel = ClipChannel::RotationX;
    /// [time in seconds, value], in time order. Before the first key the first value holds, after the
    /// last the last (a looping clip's last key should equal its first).
    std::vector<glm::vec2> keys;
    /// [in slope, out slope] per key in value units per second (a Hermite curve). Left empty, slopes are
    /// made smooth at load: flat at a key that is a peak or a valley, else the slope through its
    /// neighbours (wrapping round for a looping clip), so authored extremes are never overshot.
    std::vector<glm::vec2> tangents;

    /// The value at `time` seconds (tangents must be filled, as loading does).
    float Evaluate(float time) const;
};

struct AnimationClip
{
    static void Register(TypeRegistry& r);

    /// Seconds at speed 1; a state playing the clip takes this as its length.
    float length = 1.0f;
    /// Whether the clip is made to repeat: smooth tangents wrap round its end.
    bool loop = false;
    std::vector<ClipCurve> curves;
    /// Events of the clip, fired by every state that plays it, together with the state's own events.
    std::vector<AnimEvent> events;

    /// Checks the keys and fills missing tangents; an empty text when the clip is sound, else the fault.
    std::string Prepare();
};
} // namespace engine
