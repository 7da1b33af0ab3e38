// Active ragdoll: the life and puppet state machines and their events, weight clamping, falling when
// unpinned, following when pinned, and getting up again after lying still.
#include "engine/ragdoll/ActiveRagdoll.h"
#include "engine/GameObject.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using namespace engine;

// A one-muscle zombie: the animated "Hips" target and the simulated "HipsBone", both 1 m up.
struct Zombie
{
    World world{{"", 1}};
    GameObject* go = world.CreateGameObject("Zombie");
    Transform* target = world.CreateGameObject("Hips", go->transform())->transform();
    Transform* bone = world.CreateGameObject("HipsBone")->transform();
    ActiveRagdoll* ragdoll = go->AddComponent<ActiveRagdoll>();
    PuppetBehaviour* puppet = nullptr;
    int lostBalance = 0;
    int gotUp = 0;

    Zombie()
    {
        target->SetPosition({0, 1, 0});
        bone->SetPosition({0, 1, 0});
        Muscle m;
        m.name = "Hips";
        m.target = target;
        m.joint = bone;
        ragdoll->muscles.push_back(m);
        puppet = go->AddComponent<PuppetBehaviour>();
        puppet->onLoseBalance.AddListener([this] { ++lostBalance; });
        puppet->onGetUp.AddListener([this] { ++gotUp; });
    }
    void Run(float seconds)
    {
        for (float t = 0.0f; t < seconds; t += 0.02f)
            world.Step(0.02f);
    }
};

TEST(ActiveRagdollStates, OperationsMoveBothStateMachinesAndRaiseEventsOnce)
{
    using Op = std::function<void(Zombie&)>;
    const Op kill = [](Zombie& z) { z.ragdoll->Kill(); };
    const Op resurrect = [](Zombie& z) { z.ragdoll->Resurrect(); };
    const Op unpin = [](Zombie& z) { z.ragdoll->Unpin(); };
    const Op getUp = [](Zombie& z) { z.puppet->SetState(PuppetState::GetUp); };
    const Op stand = [](Zombie& z) { z.puppet->SetState(PuppetState::Puppet); };
    const Op loseBalance = [](Zombie& z) { z.puppet->SetState(PuppetState::Unpinned); };
    struct Case
    {
        const char* name;
        std::vector<Op> ops;
        RagdollState life;
        PuppetState puppet;
        int lost, up;
        float pinBlend;
    };
    const Case cases[] = {
        {"unpin", {unpin}, RagdollState::Unpinned, PuppetState::Unpinned, 1, 0, 0.0f},
        {"behaviour loses balance", {loseBalance}, RagdollState::Unpinned, PuppetState::Unpinned, 1, 0, 0.0f},
        {"kill", {kill}, RagdollState::Dead, PuppetState::Unpinned, 1, 0, 0.0f},
        {"kill twice", {kill, kill}, RagdollState::Dead, PuppetState::Unpinned, 1, 0, 0.0f},
        {"unpinned then killed", {unpin, kill}, RagdollState::Dead, PuppetState::Unpinned, 1, 0, 0.0f},
        {"dead cannot be unpinned back",
         {kill, unpin},
         RagdollState::Dead,
         PuppetState::Unpinned,
         1,
         0,
         0.0f},
        {"dead cannot get up", {kill, getUp, stand}, RagdollState::Dead, PuppetState::Unpinned, 1, 0, 0.0f},
        {"resurrect gets up", {kill, resurrect}, RagdollState::Alive, PuppetState::GetUp, 1, 1, 0.0f},
        {"resurrect the living does nothing",
         {resurrect},
         RagdollState::Alive,
         PuppetState::Puppet,
         0,
         0,
         1.0f},
        {"unpinned stands at once", {unpin, stand}, RagdollState::Alive, PuppetState::Puppet, 1, 0, 1.0f},
        {"unpinned gets up", {unpin, getUp}, RagdollState::Alive, PuppetState::GetUp, 1, 1, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Zombie z;
        for (const Op& op : c.ops)
            op(z);
        EXPECT_EQ(z.ragdoll->state(), c.life);
        EXPECT_EQ(z.puppet->state(), c.puppet);
        EXPECT_EQ(z.lostBalance, c.lost);
        EXPECT_EQ(z.gotUp, c.up);
        EXPECT_EQ(z.ragdoll->pinBlend(), c.pinBlend);
    }
}

TEST(ActiveRagdollWeights, SettersAndStepsClampToTheUnitRange)
{
    Zombie z;
    z.ragdoll->SetPinWeight(2.0f);
    z.ragdoll->SetMuscleWeight(-1.0f);
    z.ragdoll->SetMappingWeight(NAN);
    EXPECT_EQ(z.ragdoll->pinWeight, 1.0f);
    EXPECT_EQ(z.ragdoll->muscleWeight, 0.0f);
    EXPECT_EQ(z.ragdoll->mappingWeight, 0.0f);

    // Weights written straight into the fields are clamped where they act: a pin of 5 pins like 1.
    z.ragdoll->pinWeight = 5.0f;
    z.ragdoll->muscles[0].props.pinWeight = 3.0f;
    z.target->SetPosition({2, 1, 0});
    z.Run(0.1f);
    EXPECT_EQ(z.ragdoll->pinWeight, 1.0f);
    EXPECT_NEAR(glm::distance(z.bone->position(), z.target->position()), 0.0f, 1e-5f);
}

TEST(ActiveRagdollMotion, PinnedFollowsKinematicCopiesUnpinnedFallsToTheGround)
{
    Zombie z;
    z.puppet->autoGetUp = false;
    z.target->SetPosition({1, 1.5f, 0});
    z.target->SetEulerAngles({0, 45, 0});
    z.Run(0.1f);
    EXPECT_NEAR(glm::distance(z.bone->position(), z.target->position()), 0.0f, 1e-5f);
    EXPECT_NEAR(z.bone->eulerAngles().y, 45.0f, 1e-2f);

    z.ragdoll->SetMode(RagdollMode::Kinematic);
    z.target->SetPosition({-1, 2, 0});
    z.Run(0.1f);
    EXPECT_EQ(z.bone->position(), z.target->position());

    // Killing a kinematic body switches its simulation on so that it falls, and rests on the ground.
    z.ragdoll->Kill();
    EXPECT_EQ(z.ragdoll->mode, RagdollMode::Active);
    z.Run(0.2f);
    const float falling = z.bone->position().y;
    EXPECT_LT(falling, 2.0f);
    z.Run(3.0f);
    EXPECT_FLOAT_EQ(z.bone->position().y, z.ragdoll->groundHeight);
    EXPECT_LT(glm::length(z.ragdoll->GetMuscle("Hips")->velocity), 0.01f);
    EXPECT_EQ(z.ragdoll->GetMuscle("Tail"), nullptr);
    EXPECT_NEAR(z.target->position().y, 0.0f, 1e-3f) << "the fallen pose is mapped onto the animated bone";

    z.ragdoll->SetMode(RagdollMode::Disabled);
    const glm::vec3 still = z.bone->position();
    z.target->SetPosition({5, 5, 5});
    z.Run(0.5f);
    EXPECT_EQ(z.bone->position(), still);
}

TEST(ActiveRagdollBalance, KnockedOutPuppetGetsUpAfterLyingStill)
{
    Zombie z;
    z.ragdoll->SetPinWeight(0.05f); // a weak pin lets a shove open a gap
    z.puppet->knockOutDistance = 0.5f;
    z.puppet->getUpDelay = 1.0f;
    z.puppet->getUpDuration = 0.5f;
    z.target->SetPosition({3, 1, 0});
    z.Run(0.1f);
    EXPECT_EQ(z.puppet->state(), PuppetState::Unpinned);
    EXPECT_EQ(z.lostBalance, 1);

    z.Run(0.5f);
    EXPECT_EQ(z.puppet->state(), PuppetState::Unpinned) << "not before getUpDelay";
    z.Run(1.5f);
    EXPECT_EQ(z.gotUp, 1);
    EXPECT_NE(z.puppet->state(), PuppetState::Unpinned);
    z.Run(1.0f);
    EXPECT_EQ(z.puppet->state(), PuppetState::Puppet);
    EXPECT_EQ(z.ragdoll->state(), RagdollState::Alive);
    EXPECT_EQ(z.ragdoll->pinBlend(), 1.0f);
    EXPECT_EQ(z.lostBalance, 1);
}
} // namespace
