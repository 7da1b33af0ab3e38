// Active ragdoll: simulated bones (muscles) that follow an animated skeleton while alive and pinned, and
// fall under gravity when unpinned or dead. Includes the puppet behaviour that loses balance and gets up.
#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Registry.h"
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine
{
enum class RagdollMode
{
    Active,    // muscles are simulated: pinned to the targets by weight, else falling
    Kinematic, // muscles copy the targets exactly, no simulation
    Disabled,  // muscles are left alone
};

enum class RagdollState
{
    Alive,    // pinned to the animation (pins blend back in after Repin or Resurrect)
    Dead,     // no pins, muscles at deadMuscleWeight
    Unpinned, // no pins, muscles weakened by unpinnedMuscleWeight; can get up again
};

/// Per-muscle factors, each 0..1 (values outside are clamped where used).
struct MuscleProps
{
    /// How strongly the muscle's position is pinned to its target.
    float pinWeight = 1.0f;
    /// How strongly the muscle turns its bone toward the target's rotation.
    float muscleWeight = 1.0f;
    /// How much of the simulated pose is copied back onto the target while unpinned.
    float mappingWeight = 1.0f;
    /// Mapping copies the position too (else only the rotation).
    bool mapPosition = true;
};

struct Muscle
{
    std::string name;
    /// The animated bone this muscle follows.
    Ref<Transform> target;
    /// The simulated bone; when null, the transform of the rigidbody's object.
    Ref<Transform> joint;
    /// The physics body of this bone, assigned when the physics service's Rigidbody is present. The
    /// ragdoll integrates the bone's motion itself either way.
    Ref<Component> rigidbody;
    MuscleProps props;
    /// Metres per second of the simulated bone (run time).
    glm::vec3 velocity{0.0f};

    Transform* bone() const;
};

class PuppetBehaviour;

/// Simulates in FixedUpdate and maps the fallen pose back onto the targets in LateUpdate.
class ActiveRagdoll : public Component
{
  public:
    static void Register(TypeRegistry& r);

    RagdollMode mode = RagdollMode::Active;
    /// Master weights 0..1, multiplied with each muscle's props.
    float pinWeight = 1.0f;
    float muscleWeight = 1.0f;
    float mappingWeight = 1.0f;
    /// Muscle strength factor while dead and while unpinned.
    float deadMuscleWeight = 0.0f;
    float unpinnedMuscleWeight = 0.3f;
    /// Seconds the pins take to blend back in after Resurrect.
    float repinTime = 0.5f;
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    /// Velocity damping per second while falling.
    float damping = 0.5f;
    /// Falling bones rest on this height; horizontal sliding there is damped by groundFriction per second.
    float groundHeight = 0.0f;
    float groundFriction = 8.0f;
    std::vector<Muscle> muscles;

    RagdollState state() const { return _state; }
    /// 0 while unpinned or dead, rising to 1 while pins blend back in.
    float pinBlend() const { return _pinBlend; }

    /// Dies: pins off, muscles at deadMuscleWeight; simulation turns on if it was off.
    void Kill();
    /// Back to life from Dead; pins blend in over repinTime and puppet behaviours get up.
    void Resurrect();
    /// Loses the pins while alive (no effect when dead).
    void Unpin();
    /// Pins back in over `seconds` (0 = at once); false when dead.
    bool Repin(float seconds);
    void SetMode(RagdollMode value);
    /// Stored clamped to 0..1.
    void SetPinWeight(float weight);
    void SetMuscleWeight(float weight);
    void SetMappingWeight(float weight);
    /// The muscle of that name, or null.
    Muscle* GetMuscle(const std::string& name);

    void FixedUpdate() override;
    void LateUpdate() override;

  private:
    friend class PuppetBehaviour;
    void Notify(RagdollState from);
    void Simulate(float dt);
    RagdollState _state = RagdollState::Alive;
    float _pinBlend = 1.0f;
    float _repinRate = 0.0f; // pin blend per second while it rises
    std::vector<Ref<PuppetBehaviour>> _behaviours;
};
} // namespace engine

// The puppet behaviour, for code that names either.
#include "engine/ragdoll/PuppetBehaviour.h"
