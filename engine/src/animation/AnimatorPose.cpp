// Bone poses of the animator: clips bound to bones by name when the animator starts, then sampled each
// frame, cross-faded within a layer and blended across layers before the bones are written.
#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{
// Searches depth-first below root, never testing root itself. Each child is checked before its own
// subtree, so when names repeat the first match in that order wins. Returns null when nothing
// matches.
Transform* FindDescendant(const Transform& root, const std::string& name)
{
    for (Transform* child : root.children())
    {
        if (child->gameObject()->name == name) return child;
        if (Transform* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}

// Normalised blend of two rotations along the shorter way; plenty for poses a few degrees to a
// quarter turn apart, and cheaper than a slerp.
glm::quat Blend(const glm::quat& a, glm::quat b, float f)
{
    // A quaternion and its negative are the same rotation. Without the flip, a negative dot
    // product would send the blend the long way round, and nearly opposite inputs could sum close
    // to zero before the normalise.
    if (glm::dot(a, b) < 0.0f) b = -b;
    return glm::normalize(a * (1.0f - f) + b * f);
}

constexpr glm::quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};
} // namespace

// Merges a state with its motion. With a motion, the motion's length replaces the state's and both
// event lists are joined; without one, the state's values stand.
Animator::Clip Animator::MakeClip(const AnimState& state, std::shared_ptr<AnimationClip> motion) const
{
    Clip clip;
    clip.speed = state.speed;
    clip.length = state.length;
    clip.events = state.events;
    if (motion)
    {
        clip.length = motion->length;
        clip.events.insert(clip.events.end(), motion->events.begin(), motion->events.end());
        // Stable, so at equal times the state's events stay ahead of the motion's.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
        // Must come last: the move empties motion, which is read above.
        clip.motion = std::move(motion);
    }
    return clip;
}

void Animator::SetMotion(Clip& clip, const AnimState& state, std::shared_ptr<AnimationClip> motion)
{
    // Both are read before the rebuild, which takes its speed from the state and sets no
    // speedParam. The values currently on the clip are carried over instead.
    const float speed = clip.speed;
    const float before = clip.length;
    Clip fresh = MakeClip(state, std::move(motion));
    // The state's own events keep their place in the clip, as with a length override.
    const float scale = state.clip && before > 0.0f ? fresh.length / before : 1.0f;
    if (scale != 1.0f)
        for (AnimEvent& e : fresh.events)
            e.time *= scale;
    fresh.speed = speed;
    fresh.speedParam = clip.speedParam;
    clip = std::move(fresh);
}

// Returns the index of a bone in _bones, adding it on first use, or -1 if it can't be found or the
// table is full. The rest pose is captured at that moment, and SamplePose applies its offsets to
// it.
int Animator::BindBone(const std::string& name)
{
    for (std::size_t i = 0; i < _bones.size(); ++i)
        if (_bones[i].name == name && _bones[i].transform) return static_cast<int>(i);
    Transform* found = gameObject() ? FindDescendant(*transform(), name) : nullptr;
    if (!found) return -1;
    // Reusing the slot keeps the index valid for curves of other clips already bound to this name.
    for (std::size_t i = 0; i < _bones.size(); ++i)
        if (_bones[i].name == name)
        {
            // The bone was replaced (say a new skin): its rest pose is the new one's.
            _bones[i] = {name, found, found->localPosition(), found->localRotation()};
            return static_cast<int>(i);
        }
    // Indices are stored as uint16_t in BoundCurve, so the highest one handed out is 0xfffe.
    if (_bones.size() >= 0xffff) return -1;
    _bones.push_back({name, found, found->localPosition(), found->localRotation()});
    return static_cast<int>(_bones.size() - 1);
}

void Animator::BindClip(Clip& clip)
{
    clip.curves.clear();
    if (!clip.motion) return;
    for (const ClipCurve& curve : clip.motion->curves)
    {
        const int bone = BindBone(curve.bone);
        if (bone < 0)
        {
            if (gameObject())
                world().log.LogWarning("animation clip keys bone '" + curve.bone + "', which '" + name() +
                                       "' does not have");
            continue;
        }
        // Points into the motion's own curve list, which stays alive because the clip holds the
        // motion.
        clip.curves.push_back({&curve, static_cast<uint16_t>(bone), static_cast<uint8_t>(curve.channel)});
    }
    // SampleMotion relies on this grouping to spot a bone's last curve.
    std::stable_sort(clip.curves.begin(), clip.curves.end(),
                     [](const BoundCurve& a, const BoundCurve& b) { return a.bone < b.bone; });
    // Read after the loop, since BindBone may have added bones. Every buffer is indexed by bone,
    // so all must grow together.
    const std::size_t n = _bones.size();
    for (auto* v : {&_pose, &_layerPose, &_fromPose})
        v->resize(n);
    for (auto* v : {&_layerMask, &_fromMask})
        v->resize(n);
    _euler.resize(n);
}

// A zero, negative, NaN or infinite parameter gives speed 0, so the clip stands still. Speed 2
// with parameter 0.5 gives 1.
float Animator::ClipSpeed(const Clip& clip) const
{
    if (!clip.speedParam) return clip.speed;
    const float factor = clip.speedParam->f;
    return clip.speed * (factor > 0.0f && std::isfinite(factor) ? factor : 0.0f);
}

// Swaps the motion of the named state in each layer that has it; a null clip brings back the
// state's own.
void Animator::OverrideClip(const std::string& state, std::shared_ptr<AnimationClip> clip)
{
    if (!controller) return;
    for (std::size_t l = 0; l < _clips.size() && l < controller->layers.size(); ++l)
    {
        const int s = FindState(static_cast<int>(l), state);
        if (s < 0) continue;
        const AnimState& def = controller->layers[l].states[static_cast<std::size_t>(s)];
        Clip& target = _clips[l][static_cast<std::size_t>(s)];
        const float before = target.length;
        SetMotion(target, def, clip ? clip : def.clip);
        BindClip(target);
        LayerState& ls = _layers[l];
        // Keeps the same relative progress: 0.5 s into a 2 s clip becomes 0.75 s in a 3 s one.
        if (ls.state == s && before > 0.0f)
            ls.time = std::min(ls.time / before * target.length, target.length);
        if (ls.fromState == s && before > 0.0f)
            ls.fromTime = std::min(ls.fromTime / before * target.length, target.length);
    }
}

Transform* Animator::BoundBone(const std::string& name) const
{
    for (const Bone& b : _bones)
        if (b.name == name) return b.transform.Get();
    return nullptr;
}

// Writes only the bones this clip keys, and only adds bits to mask. The caller must clear mask
// first and ignore out wherever it is zero.
void Animator::SampleMotion(const Clip& clip, float stateTime, BonePose* out, uint8_t* mask)
{
    if (!clip.motion || clip.curves.empty()) return;
    // Maps state time onto the motion's timeline: with a 2 s motion in a 4 s clip, 1 s samples at
    // 0.5 s.
    const float t = clip.length > 0.0f ? stateTime * clip.motion->length / clip.length : 0.0f;
    // Axes without a curve must read as zero, not as leftovers from an earlier sample.
    for (const BoundCurve& c : clip.curves)
    {
        _euler[c.bone] = glm::vec3(0.0f);
        out[c.bone].position = glm::vec3(0.0f);
    }
    const std::size_t count = clip.curves.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        const BoundCurve& c = clip.curves[i];
        const float v = c.curve->Evaluate(t);
        // Channels 0 to 2 are rotation angles and those from 3 up are position axes, so channel 4
        // writes position[1].
        if (c.channel < 3)
        {
            _euler[c.bone][c.channel] = v;
            mask[c.bone] |= kKeyedRotation;
        }
        else
        {
            out[c.bone].position[c.channel - 3] = v;
            mask[c.bone] |= kKeyedPosition;
        }
        // Curves are grouped by bone: turn the bone's angles into a rotation after its last curve.
        const bool lastOfBone = i + 1 == count || clip.curves[i + 1].bone != c.bone;
        if (lastOfBone)
            out[c.bone].rotation =
                (mask[c.bone] & kKeyedRotation) ? QuatFromEuler(_euler[c.bone]) : kIdentity;
    }
}

void Animator::SamplePose()
{
    const std::size_t n = _bones.size();
    if (n == 0 || !controller) return;
    // Starts afresh on each call, so additive layers don't pile up from frame to frame.
    std::fill(_pose.begin(), _pose.end(), BonePose{});
    bool any = false;
    for (std::size_t l = 0; l < _layers.size(); ++l)
    {
        const LayerState& ls = _layers[l];
        if (ls.state < 0) continue;
        const float weight = l == 0 ? 1.0f : ls.weight; // the base layer always plays in full
        if (weight <= 0.0f) continue;
        const Clip& current = ClipOf(l, ls.state);
        // A source state without motion doesn't count as a fade, so the current clip shows in full
        // at once.
        const bool fading = ls.fromState >= 0 && ls.fadeDuration > 0.0f && ClipOf(l, ls.fromState).motion;
        if (!current.motion && !fading) continue;
        std::fill(_layerMask.begin(), _layerMask.end(), uint8_t{0});
        SampleMotion(current, ls.time, _layerPose.data(), _layerMask.data());
        if (fading)
        {
            std::fill(_fromMask.begin(), _fromMask.end(), uint8_t{0});
            SampleMotion(ClipOf(l, ls.fromState), ls.fromTime, _fromPose.data(), _fromMask.data());
            // Runs from 0 to 1 as the time left shrinks: 0.05 s left of 0.2 s gives 0.75.
            const float f = std::clamp(1.0f - ls.transitionLeft / ls.fadeDuration, 0.0f, 1.0f);
            for (std::size_t b = 0; b < n; ++b)
            {
                if (!(_fromMask[b] | _layerMask[b])) continue;
                // A bone keyed on one side only fades to or from the default pose.
                const BonePose to = _layerMask[b] ? _layerPose[b] : BonePose{};
                const BonePose from = _fromMask[b] ? _fromPose[b] : BonePose{};
                _layerPose[b] = {Blend(from.rotation, to.rotation, f),
                                 glm::mix(from.position, to.position, f)};
                _layerMask[b] |= _fromMask[b];
            }
        }
        const bool additive = controller->layers[l].blending == AnimLayerBlending::Additive;
        for (std::size_t b = 0; b < n; ++b)
        {
            if (!_layerMask[b]) continue;
            BonePose& p = _pose[b];
            const BonePose& q = _layerPose[b];
            if (additive)
            {
                // Multiplied on the right, so the layer's turn happens in the frame the lower
                // layers have already posed.
                p.rotation =
                    p.rotation * (weight >= 1.0f ? q.rotation : Blend(kIdentity, q.rotation, weight));
                p.position += q.position * weight;
            }
            else if (weight >= 1.0f)
                p = q;
            else
                p = {Blend(p.rotation, q.rotation, weight), glm::mix(p.position, q.position, weight)};
        }
        any = true;
    }
    if (!any) return; // states without clips (UI curves only) leave the bones alone
    for (std::size_t b = 0; b < n; ++b)
    {
        Transform* t = _bones[b].transform.Get();
        if (!t) continue;
        // Built from the stored rest pose rather than the current transform, so offsets don't
        // accumulate. Bones that no layer keyed are written too, from the default pose.
        t->SetLocalRotation(_bones[b].restRotation * _pose[b].rotation);
        t->SetLocalPosition(_bones[b].restPosition + _pose[b].position);
    }
}
} // namespace engine
