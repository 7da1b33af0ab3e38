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
    clip.eventTimes.clear();
    for (const AnimEvent& e : clip.events)
        clip.eventTimes.push_back(e.time);
    clip.bones.clear();
    if (!clip.motion) return;
    // A clip made in code rather than loaded is baked the first time it is bound.
    if (clip.motion->baked.sampleCount == 0 && !clip.motion->curves.empty()) clip.motion->Prepare();
    const BakedClip& baked = clip.motion->baked;
    for (std::size_t i = 0; i < baked.bones.size(); ++i)
    {
        const BakedClip::Bone& b = baked.bones[i];
        const int bone = BindBone(b.name);
        if (bone < 0)
        {
            if (gameObject())
                world().log.LogWarning("animation clip keys bone '" + b.name + "', which '" + name() +
                                       "' does not have");
            continue;
        }
        clip.bones.push_back({static_cast<uint16_t>(bone), static_cast<uint16_t>(i), b.keyed});
    }
    const std::size_t n = _bones.size();
    for (auto* v : {&_pose, &_layerPose, &_fromPose})
        v->resize(n);
    for (auto* v : {&_layerMask, &_fromMask})
        v->resize(n);
    _boneWeight.resize(n);
}

// A zero, negative, NaN or infinite parameter gives speed 0, so the clip stands still. Speed 2
// with parameter 0.5 gives 1.
float Animator::ClipSpeed(const Clip& clip) const
{
    if (!clip.speedParam) return clip.speed;
    const float factor = clip.speedParam->f;
    return clip.speed * (factor > 0.0f && std::isfinite(factor) ? factor : 0.0f);
}

void Animator::OverrideClip(const std::string& state, std::shared_ptr<AnimationClip> clip)
{
    if (!controller) return;
    for (std::size_t l = 0; l < _clips.size() && l < controller->layers.size(); ++l)
    {
        const int s = FindState(static_cast<int>(l), state);
        if (s < 0) continue;
        const AnimState& def = controller->layers[l].states[static_cast<std::size_t>(s)];
        Clip& target = _clips[l][static_cast<std::size_t>(s)];
        const std::shared_ptr<AnimationClip>& motion = clip ? clip : def.clip;
        // The clip it already plays (a variant drawn twice running) changes nothing, unless a bone it
        // drives has gone since it was bound.
        if (motion && target.motion == motion &&
            std::all_of(target.bones.begin(), target.bones.end(),
                        [&](const ClipBone& b) { return static_cast<bool>(_bones[b.bone].transform); }))
            continue;
        const float before = target.length;
        SetMotion(target, def, motion);
        BindClip(target);
        LayerState& ls = _layers[l];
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

void Animator::SampleMotion(const Clip& clip, float stateTime, BonePose* out, uint8_t* mask)
{
    if (!clip.motion || clip.bones.empty()) return;
    const float t = clip.length > 0.0f ? stateTime * clip.motion->length / clip.length : 0.0f;
    const BakedClip::Span span = clip.motion->baked.At(t);
    const float f = span.f;
    for (const ClipBone& b : clip.bones)
    {
        const BonePose& p = span.from[b.sample];
        const BonePose& q = span.to[b.sample];
        // Blended as a + (b - a) f, so a bone whose samples are equal (a held pose) gets the same bits
        // every frame and is not written again.
        out[b.bone] = {glm::normalize(p.rotation + (q.rotation - p.rotation) * f),
                       p.position + (q.position - p.position) * f};
        mask[b.bone] |= b.keyed;
    }
}

void Animator::SamplePose()
{
    const std::size_t n = _bones.size();
    if (n == 0 || !controller) return;
    std::fill(_pose.begin(), _pose.end(), BonePose{});
    bool any = false;
    for (std::size_t l = 0; l < _layers.size(); ++l)
    {
        const LayerState& ls = _layers[l];
        if (ls.state < 0) continue;
        const float weight = l == 0 ? 1.0f : ls.weight; // the base layer always plays in full
        if (weight <= 0.0f) continue;
        const Clip& current = ClipOf(l, ls.state);
        const bool fading = ls.fromState >= 0 && ls.fadeDuration > 0.0f && ClipOf(l, ls.fromState).motion;
        if (!current.motion && !fading) continue;
        const bool additive = controller->layers[l].blending == AnimLayerBlending::Additive;
        any = true;
        if (!fading && !additive && weight >= 1.0f)
        {
            // Nothing to blend: the clip's pose replaces what the layers below gave the bones it keys.
            SampleMotion(current, ls.time, _pose.data(), _layerMask.data());
            continue;
        }
        std::fill(_layerMask.begin(), _layerMask.end(), uint8_t{0});
        SampleMotion(current, ls.time, _layerPose.data(), _layerMask.data());
        for (std::size_t b = 0; b < n; ++b)
            _boneWeight[b] = 1.0f;
        if (fading)
        {
            // A bone keyed by both states blends between them; one keyed by one state only fades with that
            // state's share, toward whatever the layers below give it.
            std::fill(_fromMask.begin(), _fromMask.end(), uint8_t{0});
            SampleMotion(ClipOf(l, ls.fromState), ls.fromTime, _fromPose.data(), _fromMask.data());
            const float f = std::clamp(1.0f - ls.transitionLeft / ls.fadeDuration, 0.0f, 1.0f);
            for (std::size_t b = 0; b < n; ++b)
            {
                if (_fromMask[b] && _layerMask[b])
                    _layerPose[b] = {Blend(_fromPose[b].rotation, _layerPose[b].rotation, f),
                                     glm::mix(_fromPose[b].position, _layerPose[b].position, f)};
                else if (_fromMask[b])
                {
                    _layerPose[b] = _fromPose[b];
                    _boneWeight[b] = 1.0f - f;
                }
                else if (_layerMask[b])
                    _boneWeight[b] = f;
                _layerMask[b] |= _fromMask[b];
            }
        }
        for (std::size_t b = 0; b < n; ++b)
        {
            if (!_layerMask[b]) continue;
            BonePose& p = _pose[b];
            const BonePose& q = _layerPose[b];
            const float w = weight * _boneWeight[b];
            if (additive)
            {
                p.rotation = p.rotation * (w >= 1.0f ? q.rotation : Blend(kIdentity, q.rotation, w));
                p.position += q.position * w;
            }
            else if (w >= 1.0f)
                p = q;
            else
                p = {Blend(p.rotation, q.rotation, w), glm::mix(p.position, q.position, w)};
        }
    }
    if (!any) return; // states without clips (UI curves only) leave the bones alone
    for (std::size_t b = 0; b < n; ++b)
    {
        Transform* t = _bones[b].transform.Get();
        if (!t) continue;
        t->SetLocalPositionAndRotation(_bones[b].restPosition + _pose[b].position,
                                       _bones[b].restRotation * _pose[b].rotation);
    }
}
} // namespace engine
