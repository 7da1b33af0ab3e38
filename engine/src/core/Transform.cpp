// Transform poses (world pose cached until something above changes) and the object tree.
#include "engine/Transform.h"
#include "engine/GameObject.h"
#include "engine/TransformJournal.h"
#include "engine/World.h"
#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/matrix_decompose.hpp>

namespace engine
{
// Composes yaw * pitch * roll, so a vector turns about z first, then x, then y. EulerFromQuat
// extracts in the same YXZ order; change one and the other must follow, or angles no longer
// survive a round trip.
glm::quat QuatFromEuler(glm::vec3 d)
{
    const glm::vec3 r = glm::radians(d);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 EulerFromQuat(glm::quat q)
{
    float y = 0, x = 0, z = 0;
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(q)), y, x, z);
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i)
    {
        // fmod keeps the sign, so -90 stays -90 and the next step lifts it to 270. Values within a
        // rounding error of a full turn, such as 359.99995, become 0 rather than flickering
        // between the two ends.
        deg[i] = std::fmod(deg[i], 360.0f);
        if (deg[i] < 0) deg[i] += 360.0f;
        if (deg[i] >= 359.9999f) deg[i] = 0.0f;
    }
    return deg;
}

Transform::~Transform()
{
    if (_journal) _journal->Forget(*this);
}

// Relies on a dirty transform having no clean descendants, which holds because reading a child's
// matrix cleans its ancestors too. That lets the walk stop at the first dirty node instead of
// visiting the whole subtree on each change.
void Transform::MarkDirty()
{
    if (_dirty) return; // children of a dirty transform are dirty already
    _dirty = true;
    ++_poseVersion;
    // Dirty means changed since the pose was last read, so a watcher hears of each change once.
    if (_journal && _journalSlot < 0) _journal->Push(*this);
    for (Transform* c : _children) c->MarkDirty();
}

const glm::mat4& Transform::localToWorldMatrix() const
{
    if (_dirty)
    {
        glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                          glm::scale(glm::mat4(1.0f), _localScale);
        // The recursion refreshes stale ancestors before this one. Scale applies first, then
        // rotation, then translation: with an unrotated, unscaled parent at x = 10, a local x of 2
        // lands at 12.
        _world = _parent ? _parent->localToWorldMatrix() * local : local;
        _dirty = false;
    }
    return _world;
}

glm::vec3 Transform::localEulerAngles() const { return EulerFromQuat(_localRotation); }
void Transform::SetLocalPosition(glm::vec3 p)
{
    _localPosition = p;
    // Clearing the flag gets past the early return in MarkDirty, so a second change before any
    // read still raises the pose version. Children that are already dirty end the walk one level
    // down.
    _dirty = false;
    MarkDirty();
}
void Transform::SetLocalRotation(glm::quat q)
{
    _localRotation = glm::normalize(q);
    _dirty = false;
    MarkDirty();
}
bool Transform::SetLocalPositionAndRotation(glm::vec3 p, glm::quat q)
{
    q = glm::normalize(q);
    // The comparison is exact and made after normalizing; q and -q describe the same rotation yet
    // count as a change.
    if (p == _localPosition && q == _localRotation) return false;
    _localPosition = p;
    _localRotation = q;
    if (!_dirty)
    {
        MarkDirty();
        return true;
    }
    // Dirty already (say its character moved this frame), so are its children: only the version and the
    // journal need to hear of it, and the children are not visited again.
    ++_poseVersion;
    if (_journal && _journalSlot < 0) _journal->Push(*this);
    return true;
}
void Transform::SetLocalScale(glm::vec3 s)
{
    _localScale = s;
    _dirty = false;
    MarkDirty();
}
void Transform::SetLocalEulerAngles(glm::vec3 degrees) { SetLocalRotation(QuatFromEuler(degrees)); }

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }

// Multiplies local rotations up the chain without touching the cached matrix, so scale never
// enters the result.
glm::quat Transform::rotation() const
{
    glm::quat q = _localRotation;
    for (Transform* p = _parent; p; p = p->_parent) q = p->_localRotation * q;
    return q;
}

glm::vec3 Transform::eulerAngles() const { return EulerFromQuat(rotation()); }

// A per-axis product that ignores rotation: under a parent scaled (2, 1, 1), a child turned 90
// degrees about z still reports (2, 1, 1), though the stretch runs along its own y axis.
glm::vec3 Transform::lossyScale() const
{
    glm::vec3 s = _localScale;
    for (Transform* p = _parent; p; p = p->_parent) s *= p->_localScale;
    return s;
}

void Transform::SetPosition(glm::vec3 p)
{
    // Converts the world point into the parent's space: with an unrotated, unscaled parent at x =
    // 10, a p.x of 12 is stored as 2.
    SetLocalPosition(_parent ? glm::vec3(glm::inverse(_parent->localToWorldMatrix()) * glm::vec4(p, 1.0f)) : p);
}

void Transform::SetRotation(glm::quat q) { SetLocalRotation(_parent ? glm::inverse(_parent->rotation()) * q : q); }
void Transform::SetEulerAngles(glm::vec3 degrees) { SetRotation(QuatFromEuler(degrees)); }

glm::vec3 Transform::TransformPoint(glm::vec3 p) const { return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f)); }
glm::vec3 Transform::InverseTransformPoint(glm::vec3 p) const
{
    return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(p, 1.0f));
}

// Multiplying on the right turns about the transform's own axes, not the parent's.
void Transform::Rotate(glm::vec3 degrees) { SetLocalRotation(_localRotation * QuatFromEuler(degrees)); }

void Transform::LookAt(glm::vec3 target, glm::vec3 worldUp)
{
    glm::vec3 dir = target - position();
    // A target at the transform's own position gives no direction, so the rotation is left alone.
    if (glm::length(dir) < 1e-6f) return;
    dir = glm::normalize(dir);
    // A view direction parallel to the up vector leaves the sideways axis undefined; looking
    // straight up with y as up therefore switches to z.
    if (std::abs(glm::dot(dir, glm::normalize(worldUp))) > 0.9999f) worldUp = glm::vec3(0, 0, 1);
    // quatLookAtLH looks down +z, the engine's forward.
    SetRotation(glm::quatLookAtLH(dir, worldUp));
}

Transform* Transform::root() const
{
    const Transform* t = this;
    while (t->_parent) t = t->_parent;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const
{
    return index >= 0 && index < childCount() ? _children[static_cast<std::size_t>(index)] : nullptr;
}

// A root answers 0 whatever its place among the scene's roots; for a child this is a linear
// search.
int Transform::GetSiblingIndex() const
{
    if (!_parent) return 0;
    auto it = std::find(_parent->_children.begin(), _parent->_children.end(), this);
    return static_cast<int>(it - _parent->_children.begin());
}

// Descends one name per slash, and an empty path returns this transform. The first child with a
// matching name wins without backtracking: "a/b" gives null if the first "a" has no "b", even when
// a second "a" does.
Transform* Transform::Find(std::string_view path) const
{
    const Transform* at = this;
    while (!path.empty() && at)
    {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->_children)
            if (c->gameObject()->name == part)
            {
                next = c;
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

bool Transform::IsChildOf(const Transform* ancestor) const
{
    for (const Transform* t = this; t; t = t->_parent)
        if (t == ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays)
{
    // IsChildOf counts the transform itself, so this refuses both self-parenting and a descendant
    // as parent, either of which would close a loop and hang the upward walks.
    if (newParent == _parent || (newParent && newParent->IsChildOf(this))) return;
    // The world pose and the scene are read while the old links still stand, since each is found
    // by walking up through _parent.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();
    World& w = world();
    GameObject* go = gameObject();
    Scene* scene = go->scene();
    if (_parent)
    {
        auto& siblings = _parent->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    else if (scene)
    {
        auto& roots = scene->_roots;
        roots.erase(std::remove(roots.begin(), roots.end(), go), roots.end());
    }
    _parent = newParent;
    if (newParent)
    {
        newParent->_children.push_back(this);
        // Only roots carry a scene pointer; GameObject::scene() asks the root for it.
        go->_scene = nullptr;
    }
    else
    {
        w.SetRootScene(go, scene ? scene : w.activeScene());
    }
    if (worldPositionStays)
    {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const glm::vec3 parentScale = newParent ? newParent->lossyScale() : glm::vec3(1.0f);
        glm::vec3 s = worldScale;
        // Undoes the new parent's scale: a world scale of 6 under a parent of 2 becomes 3 locally.
        // A zero parent axis keeps the world value to avoid dividing by zero.
        for (int i = 0; i < 3; ++i) s[i] = parentScale[i] != 0.0f ? worldScale[i] / parentScale[i] : worldScale[i];
        SetLocalScale(s);
    }
    else
    {
        // The local values stay, but the cached world matrix was built from the old parent and has
        // to be dropped.
        _dirty = false;
        MarkDirty();
    }
    // Runs once the links are final, because the inherited active state now comes from the new
    // parent; a root counts as having an active one.
    w.UpdateActivation(go, newParent ? newParent->gameObject()->activeInHierarchy() : true);
}
} // namespace engine
