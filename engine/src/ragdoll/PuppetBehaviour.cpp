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
    if (value == PuppetState::Unpinned)
    {
        // Unpinning again still makes sure the ragdoll lets go (a dead one may still be kinematic).
        puppet->Unpin();
        LoseBalance();
        return true;
    }
    if (value == _state) return true;
    if (puppet->state() != RagdollState::Alive) return false;
    _state = value;
    _timer = 0.0f;
    if (value == PuppetState::GetUp)
    {
        // The character gets up where its body lies, not where it was knocked from.
        if (!puppet->muscles.empty() && puppet->mode == RagdollMode::Active)
            if (const Transform* pelvis = puppet->muscles.front().bone();
                pelvis && pelvis != puppet->transform())
            {
                Transform* root = puppet->transform();
                root->SetPosition({pelvis->position().x, root->position().y, pelvis->position().z});
            }
        // Getting up glides the body onto the animation; joints dragged up by pins would tangle.
        if (puppet->mode == RagdollMode::Active)
        {
            _resumeActive = true;
            puppet->SetMode(RagdollMode::Kinematic, getUpDuration);
        }
        puppet->Repin(getUpDuration);
        onGetUp.Invoke();
    }
    else
    {
        puppet->Repin(0.0f);
        if (_resumeActive) puppet->SetMode(RagdollMode::Active);
        _resumeActive = false;
    }
    return true;
}

void PuppetBehaviour::LoseBalance()
{
    if (_state == PuppetState::Unpinned) return;
    _state = PuppetState::Unpinned;
    _timer = 0.0f;
    onLoseBalance.Invoke();
}

void PuppetBehaviour::OnRagdollChanged(RagdollState from, RagdollState to)
{
    // Calls from the ragdoll itself: death knocks the puppet down, resurrection gets it up.
    if (to != RagdollState::Alive)
        LoseBalance();
    else if (from != RagdollState::Alive)
        SetState(PuppetState::GetUp);
}

void PuppetBehaviour::OnRagdollUnpinned()
{
    LoseBalance();
}

void PuppetBehaviour::Update()
{
    if (!puppet) Attach();
    if (!puppet) return;
    puppet->RestoreTargets(); // judge balance against the animation, not the bones mapped onto the bodies
    const float dt = world().time.deltaTime;
    _timer += dt;
    switch (_state)
    {
    case PuppetState::Puppet:
        if (knockOutDistance > 0.0f && puppet->mode == RagdollMode::Active && puppet->pinned())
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
        if (!autoGetUp || puppet->state() != RagdollState::Alive || _timer < getUpDelay) break;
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
