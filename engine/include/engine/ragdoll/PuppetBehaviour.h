// A puppet's balance on top of an active ragdoll: it loses balance when pushed and gets up again.
#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Registry.h"
#include "engine/ragdoll/ActiveRagdoll.h"

namespace engine
{
enum class PuppetState
{
    Puppet,   // standing, pinned to the animation
    Unpinned, // lost balance (or dead)
    GetUp,    // pins blending back in
};

/// Balance logic on top of an ActiveRagdoll: knocked out when a muscle is pushed too far from its
/// target, gets up after lying still for a while (never while dead).
class PuppetBehaviour : public Component
{
  public:
    static void Register(TypeRegistry& r);

    /// The ragdoll it drives; when null, the one on the same object.
    Ref<ActiveRagdoll> puppet;
    /// Metres between a muscle and its target that make it lose balance; 0 turns this off.
    float knockOutDistance = 1.0f;
    bool autoGetUp = true;
    /// Seconds lying unpinned before getting up, once the muscles move slower than maxGetUpVelocity.
    float getUpDelay = 1.5f;
    float maxGetUpVelocity = 0.5f;
    /// Seconds the pins take to blend back in while getting up.
    float getUpDuration = 0.6f;
    Event onLoseBalance;
    Event onGetUp;

    PuppetState state() const { return _state; }
    /// Changes state: Unpinned unpins the ragdoll, making it active (onLoseBalance once), GetUp repins
    /// over getUpDuration (onGetUp), Puppet repins at once. GetUp and Puppet are refused while the
    /// ragdoll is dead. A ragdoll that dies knocks its puppet down without changing its mode.
    bool SetState(PuppetState value);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    friend class ActiveRagdoll;
    void Attach();
    void OnRagdollChanged(RagdollState from, RagdollState to);
    void OnRagdollUnpinned();
    void LoseBalance();
    PuppetState _state = PuppetState::Puppet;
    float _timer = 0.0f;
    bool _resumeActive = false; // back to active once up
};
} // namespace engine
