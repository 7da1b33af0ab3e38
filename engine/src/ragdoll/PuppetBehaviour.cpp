// PuppetBehaviour: knocked out by a muscle pushed too far, gets up after lying still.
#include "engine/ragdoll/PuppetBehaviour.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include <algorithm>
#include <cmath>

namespace engine
{
void PuppetBehaviour::Awake()
{
    Attach();
}

void PuppetBehaviour::OnEnable()
{
    Attach();
}

void PuppetBehaviour::Attach()
{
    // The ragdoll may be added after the behaviour, so this also runs late, from Update.
    if (!puppet) puppet = GetComponent<ActiveRagdoll>();
    if (!puppet) return;
    auto& listeners = puppet->_behaviours;
    listeners.erase(std::remove_if(listeners.begin(), listeners.end(), [](const auto& r) { return !r; }),
                    listeners.end());
    if (std::find(listeners.begin(), listeners.end(), Ref<PuppetBehaviour>(this)) == listeners.end())
        listeners.push_back(this);
}

bool PuppetBehaviour::SetState(PuppetState value)
{
    if (!puppet) return false;
    if (value == _state) return true;
    if (value != PuppetState::Unpinned && puppet->state() == RagdollState::Dead) return false;
    const PuppetState from = _state;
    _state = value;
    _timer = 0.0f;
    Ref<PuppetBehaviour> self(this);
    switch (value)
    {
    case PuppetState::Unpinned:
        puppet->Unpin();
        if (from != PuppetState::Unpinned) onLoseBalance.Invoke();
        break;
    case PuppetState::GetUp:
        puppet->Repin(getUpDuration);
        onGetUp.Invoke();
        break;
    case PuppetState::Puppet:
        puppet->Repin(0.0f);
        break;
    }
    return true;
}

void PuppetBehaviour::OnRagdollChanged(RagdollState from, RagdollState to)
{
    // Calls from the ragdoll itself: death knocks the puppet down, resurrection gets it up.
    if (to == RagdollState::Dead || to == RagdollState::Unpinned)
        SetState(PuppetState::Unpinned);
    else if (from == RagdollState::Dead && to == RagdollState::Alive)
        SetState(PuppetState::GetUp);
}

void PuppetBehaviour::Update()
{
    if (!puppet) Attach();
    if (!puppet) return;
    const float dt = world().time.deltaTime;
    _timer += dt;
    switch (_state)
    {
    case PuppetState::Puppet:
        if (knockOutDistance > 0.0f && puppet->mode == RagdollMode::Active)
            for (const Muscle& m : puppet->muscles)
            {
                const Transform* b = m.bone();
                if (b && m.target && glm::distance(b->position(), m.target->position()) > knockOutDistance)
                {
                    SetState(PuppetState::Unpinned);
                    return;
                }
            }
        break;
    case PuppetState::Unpinned:
    {
        if (!autoGetUp || puppet->state() == RagdollState::Dead || _timer < getUpDelay) break;
        float fastest = 0.0f;
        for (const Muscle& m : puppet->muscles)
            fastest = std::max(fastest, glm::length(m.velocity));
        if (fastest <= maxGetUpVelocity) SetState(PuppetState::GetUp);
        break;
    }
    case PuppetState::GetUp:
        if (_timer >= getUpDuration) SetState(PuppetState::Puppet);
        break;
    }
}

void PuppetBehaviour::Register(TypeRegistry& r)
{
    r.Enum<PuppetState>("PuppetState", {{"Puppet", 0}, {"Unpinned", 1}, {"GetUp", 2}});
    r.Component<PuppetBehaviour>("PuppetBehaviour")
        .Field("puppet", &PuppetBehaviour::puppet)
        .Field("knockOutDistance", &PuppetBehaviour::knockOutDistance)
        .Field("autoGetUp", &PuppetBehaviour::autoGetUp)
        .Field("getUpDelay", &PuppetBehaviour::getUpDelay)
        .Field("maxGetUpVelocity", &PuppetBehaviour::maxGetUpVelocity)
        .Field("getUpDuration", &PuppetBehaviour::getUpDuration)
        .Field("onLoseBalance", &PuppetBehaviour::onLoseBalance)
        .Field("onGetUp", &PuppetBehaviour::onGetUp)
        .Op("SetState", &PuppetBehaviour::SetState);
}
} // namespace engine
