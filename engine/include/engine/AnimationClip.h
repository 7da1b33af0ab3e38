// Animation clips as content: keyed curves that move the bones of a character (found by name under the
// animator's object) and events at clip times. Clips are shared assets ("type": "AnimationClip").
#pragma once
#include "engine/Animator.h"
#include <cstdint>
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

/// The clip's curves resampled once, when the clip is loaded, into a rotation and a position per bone at a
/// fixed rate: a frame blends two neighbouring samples per bone instead of searching six curves' keys and
/// turning Euler angles into a rotation.
struct BakedClip
{
    /// Samples per second of clip time: blending between samples strays at most about a fifth of a degree
    /// from the curves on the quickest shipped clip (the runner's knees), mostly far less.
    static constexpr float kSampleRate = 240.0f;
    /// A clip longer than about 17 seconds is sampled more sparsely rather than taking ever more memory.
    static constexpr std::size_t kMaxSamples = 4096;
    enum : uint8_t
    {
        kKeyedRotation = 1,
        kKeyedPosition = 2
    };
    struct Bone
    {
        std::string name;
        /// Which of the bone's channels the clip keys (kKeyedRotation, kKeyedPosition).
        uint8_t keyed = 0;
    };
    /// The bones the clip keys, in the order it first keys them.
    std::vector<Bone> bones;
    /// Seconds between samples; the first sample is at time 0 and the last at the clip's length. A clip
    /// that holds still has a single sample.
    float step = 0.0f;
    std::size_t sampleCount = 0;
    /// Offsets from the rest pose, sample by sample: all bones of the first sample, then the next.
    /// Neighbouring rotations of a bone lie on the same side, so they blend without a sign test.
    std::vector<BonePose> samples;

    /// The two samples around `time` (clamped to the clip) and the blend factor between them.
    struct Span
    {
        const BonePose* from;
        const BonePose* to;
        float f;
    };
    Span At(float time) const;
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

    /// The curves as per-bone samples, made by Prepare.
    BakedClip baked;

    /// Checks the keys, fills missing tangents and bakes the samples; an empty text when the clip is
    /// sound, else the fault.
    std::string Prepare();
};
} // namespace engine
