// Position, rotation and scale of a GameObject, relative to its parent; holds the object tree.
#pragma once
#include "engine/Component.h"
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

namespace engine
{
class TransformJournal;

/// y up, z forward, x right; Euler angles in degrees (applied z, then x, then y).
class Transform final : public Component
{
public:
    ~Transform() override;
    glm::vec3 localPosition() const { return _localPosition; }
    glm::quat localRotation() const { return _localRotation; }
    glm::vec3 localScale() const { return _localScale; }
    glm::vec3 localEulerAngles() const;
    void SetLocalPosition(glm::vec3 p);
    void SetLocalRotation(glm::quat q);
    void SetLocalScale(glm::vec3 s);
    void SetLocalEulerAngles(glm::vec3 degrees);
    /// Sets local position and rotation (normalised) with a single dirty mark, for code that poses many
    /// objects a frame. When both already hold these values nothing is marked and it returns false.
    bool SetLocalPositionAndRotation(glm::vec3 p, glm::quat q);

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 eulerAngles() const;
    /// Approximate world scale (the product of local scales; exact without skewed rotations).
    glm::vec3 lossyScale() const;
    void SetPosition(glm::vec3 p);
    void SetRotation(glm::quat q);
    void SetEulerAngles(glm::vec3 degrees);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    const glm::mat4& localToWorldMatrix() const;
    /// Changes whenever the world pose may have changed since it was last read: a cheap "moved?"
    /// for code that keeps its own copy of the pose.
    uint64_t poseVersion() const { return _poseVersion; }
    glm::vec3 TransformPoint(glm::vec3 p) const;
    glm::vec3 InverseTransformPoint(glm::vec3 p) const;
    glm::vec3 TransformDirection(glm::vec3 d) const { return rotation() * d; }
    void Translate(glm::vec3 delta) { SetPosition(position() + delta); }
    /// Rotates by Euler degrees about the object's own axes.
    void Rotate(glm::vec3 degrees);
    void LookAt(glm::vec3 target, glm::vec3 worldUp = glm::vec3(0, 1, 0));

    Transform* parent() const { return _parent; }
    Transform* root() const;
    /// Re-parents; with worldPositionStays the world pose is kept, else the local one.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return _children; }
    int GetSiblingIndex() const;
    /// Finds a descendant by a path of child names ("Canvas/Black"), active or not.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;

private:
    friend class World;
    friend class GameObject;
    friend class TransformJournal;
    void MarkDirty();
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    mutable glm::mat4 _world{1.0f};
    mutable bool _dirty = true;
    uint64_t _poseVersion = 0;
    TransformJournal* _journal = nullptr; // who hears of pose changes, while watched
    int32_t _journalWatches = 0;
    int32_t _journalSlot = -1; // place in the journal's changed list, -1 when not in it
    int32_t _watchedSlot = -1; // place in the journal's watched list
};

/// Quaternion from Euler degrees in the engine's order (z, x, y).
glm::quat QuatFromEuler(glm::vec3 degrees);
glm::vec3 EulerFromQuat(glm::quat q);
} // namespace engine
