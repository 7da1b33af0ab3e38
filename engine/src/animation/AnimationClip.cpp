// Clip curves: Hermite segments between keys, smooth slopes made once at load, and the clip asset's
// registration with its load check.
#include "engine/AnimationClip.h"
#include "engine/Registry.h"
#include "engine/Transform.h"
#include <algorithm>
#include <cmath>

namespace engine
{
// Turns authored key curves into evenly spaced bone samples that playback can look up cheaply.
// Loading an asset runs Prepare, which rejects malformed curves, fills in missing slopes through
// SmoothSlope, sorts the events and then lets Bake call Evaluate for each curve at each sample
// time. At reads just the baked table, so a change to keys or length shows there only after
// Prepare has run again. Evaluate needs one tangent pair per key, which Prepare establishes before
// baking.
float ClipCurve::Evaluate(float time) const
{
    if (keys.empty()) return 0.0f;
    // Written as a negated test so that a NaN time also lands here and holds the first value.
    if (!(time > keys.front().x)) return keys.front().y;
    if (time >= keys.back().x) return keys.back().y;
    // The first key after `time`; curves hold a handful of keys, the search is a few compares.
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const glm::vec2& k) { return t < k.x; });
    // Time is strictly between the first and last key here, so the search finds neither the first
    // key nor the end, and both i and i + 1 are valid. Among keys sharing a time, the last one
    // becomes the start of the segment, which makes duplicates act as a step.
    const std::size_t i = static_cast<std::size_t>(next - keys.begin()) - 1;
    const glm::vec2 a = keys[i];
    const glm::vec2 b = keys[i + 1];
    const float span = b.x - a.x;
    if (span <= 1e-6f) return b.y;
    const float s = (time - a.x) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per second, x arriving at a key and y leaving it, so span scales them to
    // the 0..1 segment. With flat slopes and keys (0, 0) and (1, 10), time 0.5 gives h00 = h01 =
    // 0.5 and a value of 5.
    return h00 * a.y + h10 * span * tangents[i].y + h01 * b.y + h11 * span * tangents[i + 1].x;
}

namespace
{
// The slope at key i through its neighbours; flat where the key is an extreme so poses are not overshot.
float SmoothSlope(const std::vector<glm::vec2>& keys, std::size_t i, bool loop, float length)
{
    const std::size_t n = keys.size();
    if (n < 2) return 0.0f;
    glm::vec2 prev, next;
    const bool first = i == 0, last = i + 1 == n;
    // Two keys are not enough to look across the seam, because the neighbour found there would be
    // the other end key itself. With length 1 and a middle key at 0.5, the first key sees
    // neighbours at -0.5 and 0.5, the last sees 0.5 and 1.5, so both measure over the same
    // distance.
    if (loop && n > 2 && (first || last))
    {
        // The first and last keys of a loop are the same moment: look across the seam.
        const glm::vec2 shift(length, 0.0f);
        prev = first ? keys[n - 2] - shift : keys[n - 2];
        next = first ? keys[1] : keys[1] + shift;
    }
    else
    {
        if (first || last) return 0.0f; // ends of a one-shot clip ease in and out
        prev = keys[i - 1];
        next = keys[i + 1];
    }
    const float v = keys[i].y;
    // Equality counts as an extreme, so a plateau stays level: for values 0, 5, 5 the middle key
    // gets slope 0 and the curve does not bulge above 5.
    if ((v >= prev.y && v >= next.y) || (v <= prev.y && v <= next.y)) return 0.0f;
    const float dt = next.x - prev.x;
    return dt > 1e-6f ? (next.y - prev.y) / dt : 0.0f;
}

// Samples every curve at evenly spaced times over the clip. Curves of a bone are applied in clip
// order, so a later curve of the same channel wins, and Euler angles become a rotation once per sample.
BakedClip Bake(const AnimationClip& clip)
{
    BakedClip baked;
    std::vector<std::size_t> boneOf(clip.curves.size());
    for (std::size_t c = 0; c < clip.curves.size(); ++c)
    {
        const ClipCurve& curve = clip.curves[c];
        // Bones are listed in order of first appearance, and boneOf remembers each curve's index
        // so the sampling loop needs no name search.
        auto it = std::find_if(baked.bones.begin(), baked.bones.end(),
                               [&](const BakedClip::Bone& b) { return b.name == curve.bone; });
        if (it == baked.bones.end())
        {
            baked.bones.push_back({curve.bone, 0});
            it = baked.bones.end() - 1;
        }
        // Relies on the rotation channels being numbered below the position channels, as do the
        // channel tests in the sampling loop.
        it->keyed |=
            curve.channel <= ClipChannel::RotationZ ? BakedClip::kKeyedRotation : BakedClip::kKeyedPosition;
        boneOf[c] = static_cast<std::size_t>(it - baked.bones.begin());
    }
    // Curves with one key are constant, so a single sample describes the whole clip. A clip
    // without curves also takes this path.
    const bool still = std::all_of(clip.curves.begin(), clip.curves.end(),
                                   [](const ClipCurve& c) { return c.keys.size() < 2; });
    // The extra sample puts one at both ends of the clip. Clamping happens while the count is
    // still a float, before the cast, and a clip that hits the maximum gets a wider step instead
    // of losing its tail.
    const float wanted = std::ceil(clip.length * BakedClip::kSampleRate) + 1.0f;
    const std::size_t count =
        still
            ? 1
            : static_cast<std::size_t>(std::clamp(wanted, 2.0f, static_cast<float>(BakedClip::kMaxSamples)));
    baked.sampleCount = count;
    baked.step = count > 1 ? clip.length / static_cast<float>(count - 1) : 0.0f;
    const std::size_t n = baked.bones.size();
    baked.samples.resize(count * n);
    std::vector<glm::vec3> euler(n);
    for (std::size_t s = 0; s < count; ++s)
    {
        // Computed afresh from the index, so rounding errors do not add up over the samples as
        // they would when repeatedly adding step.
        const float time =
            count > 1 ? clip.length * static_cast<float>(s) / static_cast<float>(count - 1) : 0.0f;
        BonePose* row = &baked.samples[s * n];
        // Cleared for each sample so that a rotation axis without a curve counts as 0.
        std::fill(euler.begin(), euler.end(), glm::vec3(0.0f));
        for (std::size_t c = 0; c < clip.curves.size(); ++c)
        {
            const ClipCurve& curve = clip.curves[c];
            const float v = curve.Evaluate(time);
            const int channel = static_cast<int>(curve.channel);
            if (channel < 3)
                euler[boneOf[c]][channel] = v;
            else
                row[boneOf[c]].position[channel - 3] = v;
        }
        for (std::size_t b = 0; b < n; ++b)
        {
            // A bone with only position curves keeps the rotation a new BonePose starts with.
            if (!(baked.bones[b].keyed & BakedClip::kKeyedRotation)) continue;
            glm::quat q = QuatFromEuler(euler[b]);
            // q and -q are the same rotation. Choosing the sign nearer to the previous sample
            // keeps a blend between two neighbouring rows on the short way round.
            if (s > 0 && glm::dot(q, baked.samples[(s - 1) * n + b].rotation) < 0.0f) q = -q;
            row[b].rotation = q;
        }
    }
    return baked;
}
} // namespace

// Finds the two rows around a time and the blend factor between them. With 5 samples and step
// 0.25, time 0.6 gives u = 2.4, hence rows 2 and 3 with factor 0.4. The pointers lead into samples
// and stay good only until it is rebuilt.
BakedClip::Span BakedClip::At(float time) const
{
    const std::size_t n = bones.size();
    if (sampleCount < 2) return {samples.data(), samples.data(), 0.0f};
    const float u = time > 0.0f ? time / step : 0.0f; // NaN and negative times hold the first sample
    const std::size_t last = sampleCount - 2;
    // The comparison is made in float so that an oversized u is not cast. Past the end, i stays on
    // the last pair and the factor is capped at 1, which holds the final row.
    const std::size_t i = u < static_cast<float>(last) ? static_cast<std::size_t>(u) : last;
    const float f = std::min(u - static_cast<float>(i), 1.0f);
    return {&samples[i * n], &samples[(i + 1) * n], f};
}

// Returns an empty string on success, otherwise the first problem found. An error return leaves
// the previous bake in place, though earlier curves may already have received slopes.
std::string AnimationClip::Prepare()
{
    if (!(length > 0.0f)) return "a clip needs a length above 0";
    for (std::size_t c = 0; c < curves.size(); ++c)
    {
        ClipCurve& curve = curves[c];
        const std::string where = "curve " + std::to_string(c) + " (bone \"" + curve.bone + "\")";
        if (curve.bone.empty()) return "curve " + std::to_string(c) + " names no bone";
        if (curve.keys.empty()) return where + " has no keys";
        // Equal times pass, since Evaluate treats them as a step; only going backwards would break
        // its binary search.
        for (std::size_t k = 1; k < curve.keys.size(); ++k)
            if (curve.keys[k].x < curve.keys[k - 1].x) return where + ": keys are not in time order";
        if (!curve.tangents.empty() && curve.tangents.size() != curve.keys.size())
            return where + ": " + std::to_string(curve.tangents.size()) + " tangents for " +
                   std::to_string(curve.keys.size()) + " keys";
        // Supplied tangents are kept. Slopes filled in here look the same as supplied ones on a
        // later run, so they must be emptied to be worked out again after a key changes.
        if (curve.tangents.empty())
        {
            curve.tangents.resize(curve.keys.size());
            for (std::size_t k = 0; k < curve.keys.size(); ++k)
            {
                const float slope = SmoothSlope(curve.keys, k, loop, length);
                curve.tangents[k] = {slope, slope};
            }
        }
    }
    std::sort(events.begin(), events.end(),
              [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
    // Must come last, because Evaluate indexes the tangents that the loop above fills in.
    baked = Bake(*this);
    return {};
}

void AnimationClip::Register(TypeRegistry& r)
{
    // Bake does arithmetic on these numbers: 0 to 2 index the Euler axes, and 3 to 5 minus 3 index
    // the position axes.
    r.Enum<ClipChannel>("ClipChannel", {{"RotationX", 0},
                                        {"RotationY", 1},
                                        {"RotationZ", 2},
                                        {"PositionX", 3},
                                        {"PositionY", 4},
                                        {"PositionZ", 5}});
    r.Record<ClipCurve>("ClipCurve")
        .Field("bone", &ClipCurve::bone)
        .Field("channel", &ClipCurve::channel)
        .Field("keys", &ClipCurve::keys)
        .Field("tangents", &ClipCurve::tangents);
    r.Record<AnimationClip>("AnimationClip")
        .Field("length", &AnimationClip::length)
        .Range(0.0, 3600.0)
        .Field("loop", &AnimationClip::loop)
        .Field("curves", &AnimationClip::curves)
        .Field("events", &AnimationClip::events)
        .info()
        .assetLoaded = [](void* asset, std::string_view, const std::filesystem::path&)
    { return static_cast<AnimationClip*>(asset)->Prepare(); };
}
} // namespace engine
