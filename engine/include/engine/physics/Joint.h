// A joint holding this object's Rigidbody to another body (or to the world): fixed, hinge or
// cone-twist, with limits, and breakable at run time.
#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>

namespace engine
{
class TypeRegistry;
class Rigidbody;
struct PhysicsState;
class PhysicsSystem;

enum class JointKind
{
    Fixed,    ///< no relative motion
    Hinge,    ///< turns about `axis` between lowLimit and highLimit
    ConeTwist ///< swings inside a cone about `axis` and twists about it (shoulders, hips, neck)
};

class Joint final : public Component
{
  public:
    static void Register(TypeRegistry& r);

    JointKind kind = JointKind::Fixed;
    /// The other body; null holds this body to the world at the anchor.
    Ref<Rigidbody> connectedBody;
    /// Pivot in this object's local space (metres before scaling).
    glm::vec3 anchor{0.0f};
    /// Hinge axis, or the cone's (twist) axis, in this object's local space.
    glm::vec3 axis{1.0f, 0.0f, 0.0f};
    /// Hinge limits in degrees about `axis` (low above high leaves the hinge free).
    float lowLimit = -180.0f;
    float highLimit = 180.0f;
    /// Cone-twist limits in degrees: the two swing half-angles and the twist half-angle.
    float swingLimit1 = 45.0f;
    float swingLimit2 = 45.0f;
    float twistLimit = 30.0f;
    /// Force in newtons above which the joint breaks (as an impulse over one fixed step); infinite
    /// never breaks.
    float breakForce = std::numeric_limits<float>::infinity();
    /// Whether the two joined bodies still collide with each other.
    bool enableCollision = false;

    /// True once the joint broke, by force or by Break(); a broken joint holds nothing.
    bool broken() const { return _broken; }
    /// Breaks the joint now: the bodies move apart freely from the next fixed step.
    void Break();
    /// Holds the two bodies' present relative pose as the joint's rest pose: whenever the constraint
    /// is (re)made, its pivot and limits measure from that pose, however the bodies lie then (a
    /// ragdoll switched on mid-stride keeps its knees' natural range). Without it they measure from
    /// the pose at the moment the constraint is made. Needs a connected body.
    void CaptureReferencePose();
    bool hasReferencePose() const { return _hasReference; }
    /// The pivot in the connected body's space, and this body's rotation in it, at the rest pose.
    glm::vec3 referencePivot() const { return _referencePivot; }
    glm::quat referenceRotation() const { return _referenceRotation; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend struct PhysicsState;
    friend class PhysicsSystem;
    int32_t _index = -1; // slot in the system's joint list while registered
    bool _broken = false;
    bool _hasReference = false;
    glm::vec3 _referencePivot{0.0f};
    glm::quat _referenceRotation{1.0f, 0.0f, 0.0f, 0.0f};
};
} // namespace engine
