// Active ragdoll on the real physics: the life and puppet state machines and their events, the bodies
// built from a skeleton, falling and resting on the ground, torn limbs, kills that fade, kinematic
// copies, freezing, and the drawn bones following the bodies.
#include "HumanoidFixture.h"

#include <functional>

namespace ragdoll_test
{
namespace
{
// Checks the built body list as a whole: names and order, link to the drawn bone, layer, start
// position, joints and mass. The index carries meaning, because entry 0 is the pelvis and the only
// body without a joint. Code that changes the build order breaks this test even if the bodies
// themselves are right.
TEST(ActiveRagdollBuild, MakesFifteenJoinedBodiesOnTheRagdollLayerInTheHumanoidOrder)
{
    Humanoid h;
    const char* order[] = {"Pelvis",        "LeftUpperLeg",  "LeftLowerLeg",  "LeftFoot",     "RightUpperLeg",
                           "RightLowerLeg", "RightFoot",     "Spine",         "LeftUpperArm", "LeftLowerArm",
                           "LeftHand",      "RightUpperArm", "RightLowerArm", "RightHand",    "Head"};
    // An assertion rather than an expectation, because the loop below indexes up to 14 and would
    // read past the end of a shorter list.
    ASSERT_EQ(h.ragdoll->muscles.size(), 15u);
    float mass = 0.0f;
    for (std::size_t i = 0; i < 15; ++i)
    {
        const Muscle& m = h.ragdoll->muscles[i];
        SCOPED_TRACE(order[i]);
        EXPECT_EQ(m.name, order[i]);
        EXPECT_EQ(m.target.Get(), h.Bone(order[i]));
        // Stops the test here if a body is missing, since the lines that follow dereference it.
        ASSERT_TRUE(m.rigidbody);
        EXPECT_EQ(m.bone(), m.rigidbody->transform());
        EXPECT_NE(m.bone(), m.target.Get());
        EXPECT_FALSE(m.bone()->IsChildOf(h.character->transform())) << "bodies move on their own";
        EXPECT_EQ(m.bone()->gameObject()->layer, LayerMask::NameToLayer("Ragdoll"));
        EXPECT_NEAR(glm::distance(m.bone()->position(), m.target->position()), 0.0f, 1e-5f);
        // Compares two truth values, so it covers both directions: the pelvis must have no joint,
        // and each of the other fourteen must have one.
        EXPECT_EQ(m.connection() == nullptr, i == 0) << "every body but the pelvis hangs from a joint";
        mass += m.rigidbody->mass;
    }
    // The body masses have to add up to the configured total within five percent, so a changed
    // split between limbs passes as long as the sum holds.
    EXPECT_NEAR(mass, h.ragdoll->totalMass, 0.05f * h.ragdoll->totalMass);
    EXPECT_EQ(h.M("LeftLowerLeg").connection()->kind, JointKind::Hinge);
    EXPECT_EQ(h.M("RightLowerArm").connection()->kind, JointKind::Hinge);
    EXPECT_EQ(h.M("LeftUpperLeg").connection()->kind, JointKind::ConeTwist);
    EXPECT_EQ(h.M("Head").connection()->connectedBody, h.M("Spine").rigidbody);
    EXPECT_EQ(h.M("LeftHand").connection()->connectedBody, h.M("LeftLowerArm").rigidbody);
    PhysicsSystem& physics = h.world.GetSystem<PhysicsSystem>();
    // The ignore flag belongs to a pair of layers in this world's physics system, not to one
    // ragdoll, so it affects everything on those two layers.
    EXPECT_TRUE(
        physics.GetIgnoreLayerCollision(LayerMask::NameToLayer("Ragdoll"), LayerMask::NameToLayer("Player")));
}

// The skeleton has a pelvis and nothing else, so the first missing bone in the humanoid order is
// LeftUpperLeg, and that is the name the log must contain. The build is all or nothing: the pelvis
// that was found gets no body either.
TEST(ActiveRagdollBuild, ASkeletonWithoutTheHumanoidBonesBuildsNothingAndSaysWhich)
{
    World world{{ZEFA_CONTENT_DIR, 1}};
    world.MakeCurrent();
    GameObject* go = world.CreateGameObject("Blob");
    world.CreateGameObject("Pelvis", go->transform());
    auto* ragdoll = go->AddComponent<ActiveRagdoll>();
    EXPECT_TRUE(ragdoll->muscles.empty());
    EXPECT_EQ(ragdoll->bodiesRoot(), nullptr);
    EXPECT_TRUE(world.log.Contains("no bone \"LeftUpperLeg\""));
    // The calls must cope with an empty muscle list and no bodies root. The life state still moves
    // to Dead, because it does not depend on bodies being there.
    ragdoll->Kill();
    ragdoll->Unpin();
    world.Step(0.02f);
    EXPECT_EQ(ragdoll->state(), RagdollState::Dead);
}

// Table test over sequences of operations. Each case starts from a fresh character in the given
// mode and runs its operations back to back with no world step between them, so the expected
// results must come from the calls themselves and not from a later update.
TEST(ActiveRagdollStates, OperationsMoveBothStateMachinesAndRaiseEventsOnce)
{
    using Op = std::function<void(Humanoid&)>;
    // The operations enter from two sides: life changes and Unpin go through the ragdoll, balance
    // changes go straight to the puppet. Either entry must leave both state machines in agreement.
    const Op kill = [](Humanoid& h) { h.ragdoll->Kill(); };
    const Op resurrect = [](Humanoid& h) { h.ragdoll->Resurrect(); };
    const Op unpin = [](Humanoid& h) { h.ragdoll->Unpin(); };
    const Op freeze = [](Humanoid& h) { h.ragdoll->Freeze(); };
    const Op getUp = [](Humanoid& h) { h.puppet->SetState(PuppetState::GetUp); };
    const Op stand = [](Humanoid& h) { h.puppet->SetState(PuppetState::Puppet); };
    const Op loseBalance = [](Humanoid& h) { h.puppet->SetState(PuppetState::Unpinned); };
    struct Case
    {
        const char* name;
        RagdollMode mode;
        std::vector<Op> ops;
        RagdollState life;
        PuppetState puppet;
        // Follows the puppet state in every row: true for Puppet and GetUp, false for Unpinned.
        bool pinned;
        // Losing balance turns a disabled ragdoll Active, and entering GetUp turns an active one
        // Kinematic. Kill alone leaves a kinematic ragdoll kinematic.
        RagdollMode modeAfter;
        // Event totals over the whole sequence, not a final state. The get-up event counts on
        // entering GetUp, so going straight from Unpinned to Puppet gives 1 lost and 0 up.
        int lost, up;
    };
    constexpr auto A = RagdollMode::Active, K = RagdollMode::Kinematic, D = RagdollMode::Disabled;
    // Repeats are where the rules show. In "killed then unpinned falls" the kill already unpins
    // the puppet and raises the one lost-balance event; the second Unpinned request still switches
    // the mode from Kinematic to Active but raises no further event. An early return for an
    // unchanged state would break that row.
    const Case cases[] = {
        {"unpin", A, {unpin}, RagdollState::Alive, PuppetState::Unpinned, false, A, 1, 0},
        {"behaviour loses balance",
         A,
         {loseBalance},
         RagdollState::Alive,
         PuppetState::Unpinned,
         false,
         A,
         1,
         0},
        {"a disabled puppet that loses balance falls",
         D,
         {loseBalance},
         RagdollState::Alive,
         PuppetState::Unpinned,
         false,
         A,
         1,
         0},
        {"kill", A, {kill}, RagdollState::Dead, PuppetState::Unpinned, false, A, 1, 0},
        {"a kinematic body killed stays kinematic",
         K,
         {kill},
         RagdollState::Dead,
         PuppetState::Unpinned,
         false,
         K,
         1,
         0},
        {"killed then unpinned falls",
         K,
         {kill, loseBalance},
         RagdollState::Dead,
         PuppetState::Unpinned,
         false,
         A,
         1,
         0},
        {"kill twice", A, {kill, kill}, RagdollState::Dead, PuppetState::Unpinned, false, A, 1, 0},
        {"unpinned then killed", A, {unpin, kill}, RagdollState::Dead, PuppetState::Unpinned, false, A, 1, 0},
        {"dead cannot get up",
         A,
         {kill, getUp, stand},
         RagdollState::Dead,
         PuppetState::Unpinned,
         false,
         A,
         1,
         0},
        {"freeze while alive does nothing",
         A,
         {freeze},
         RagdollState::Alive,
         PuppetState::Puppet,
         true,
         A,
         0,
         0},
        {"dead then frozen", A, {kill, freeze}, RagdollState::Frozen, PuppetState::Unpinned, false, A, 1, 0},
        {"resurrect gets up (gliding back)",
         A,
         {kill, resurrect},
         RagdollState::Alive,
         PuppetState::GetUp,
         true,
         K,
         1,
         1},
        {"resurrect the frozen",
         A,
         {kill, freeze, resurrect},
         RagdollState::Alive,
         PuppetState::GetUp,
         true,
         K,
         1,
         1},
        {"resurrect the living does nothing",
         A,
         {resurrect},
         RagdollState::Alive,
         PuppetState::Puppet,
         true,
         A,
         0,
         0},
        {"unpinned stands at once",
         A,
         {unpin, stand},
         RagdollState::Alive,
         PuppetState::Puppet,
         true,
         A,
         1,
         0},
        {"unpinned gets up", A, {unpin, getUp}, RagdollState::Alive, PuppetState::GetUp, true, K, 1, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Humanoid h(c.mode);
        for (const Op& op : c.ops)
            op(h);
        EXPECT_EQ(h.ragdoll->state(), c.life);
        EXPECT_EQ(h.puppet->state(), c.puppet);
        EXPECT_EQ(h.ragdoll->pinned(), c.pinned);
        EXPECT_EQ(h.ragdoll->mode, c.modeAfter);
        EXPECT_EQ(h.lostBalance, c.lost);
        EXPECT_EQ(h.gotUp, c.up);
    }
}

TEST(ActiveRagdollWeights, SettersClampToTheUnitRange)
{
    Humanoid h;
    h.ragdoll->SetPinWeight(2.0f);
    h.ragdoll->SetMuscleWeight(-1.0f);
    // NaN needs its own handling, because it fails both comparisons of an ordinary clamp and would
    // come out unchanged. It must end up as 0, so that it cannot spread into the drawn bones.
    h.ragdoll->SetMappingWeight(NAN);
    EXPECT_EQ(h.ragdoll->pinWeight, 1.0f);
    EXPECT_EQ(h.ragdoll->muscleWeight, 0.0f);
    EXPECT_EQ(h.ragdoll->mappingWeight, 0.0f);
}

TEST(ActiveRagdollMotion, PinnedBodiesFollowTheAnimatedBonesAsTheyMove)
{
    Humanoid h;
    // Keeps distance from knocking the puppet out here, so that bodies lagging a little behind the
    // walk stay pinned for the whole second.
    h.puppet->knockOutDistance = 0.0f;
    for (int i = 0; i < 50; ++i)
    {
        h.character->transform()->Translate({0, 0, 0.02f}); // 1 m/s forward
        h.world.Step(0.02f);
    }
    for (const Muscle& m : h.ragdoll->muscles)
    {
        SCOPED_TRACE(m.name);
        // The bones move 2 cm per step, so 5 cm allows the bodies to trail by about two and a half
        // steps.
        EXPECT_LT(glm::distance(m.bone()->position(), m.target->position()), 0.05f);
    }
}

// Runs the fall in stages: stand, unpin, check that it is falling, wait, then check that it rests.
// Once unpinned, the copying runs the other way from the pinned case: the bones take their place
// from the bodies, which is why the last loop allows only 0.1 mm.
TEST(ActiveRagdollMotion, StandingRagdollUnpinnedFallsAndRestsOnTheGroundWithTheBonesOnTheBodies)
{
    Humanoid h;
    // Without this the puppet could stand up again during the long wait, and the resting checks
    // would measure the wrong pose.
    h.puppet->autoGetUp = false;
    h.Run(0.2f);
    h.ragdoll->Unpin();
    // Forward is +z, so this tips the body backwards. It is set after Unpin, when pins no longer
    // pull the spine back to the animation.
    h.M("Spine").rigidbody->velocity = {0, 0, -0.5f}; // a nudge off balance
    h.Run(0.5f);
    EXPECT_LT(h.Body("Pelvis").position().y, 0.9f) << "falling";
    h.Run(4.0f);
    std::vector<glm::vec3> before;
    for (const Muscle& m : h.ragdoll->muscles)
        before.push_back(m.bone()->position());
    h.Run(0.5f);
    // Rest is measured as drift: less than 2 cm in half a second for every body, which leaves room
    // for slight contact jitter.
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_LT(glm::distance(before[i], h.ragdoll->muscles[i].bone()->position()), 0.02f)
            << h.ragdoll->muscles[i].name << " at rest";
    EXPECT_LT(h.Body("Pelvis").position().y, 0.35f) << "lying down";
    EXPECT_LT(h.Body("Head").position().y, 0.45f);
    // The 3 cm below zero is room for contact penetration, not for a limb sinking through the
    // ground.
    EXPECT_GT(h.LowestBody(), -0.03f) << "every body rests above the ground";
    for (const Muscle& m : h.ragdoll->muscles)
    {
        SCOPED_TRACE(m.name);
        EXPECT_NEAR(glm::distance(m.target->position(), m.bone()->position()), 0.0f, 1e-4f)
            << "the drawn bone lies where its body lies";
    }
    // Limbs keep their joints: each body stays at its place on its parent.
    EXPECT_LT(glm::distance(h.Body("LeftLowerArm").position(),
                            h.Body("LeftUpperArm").TransformPoint({0, -0.28f, 0})),
              0.05f);
}

TEST(ActiveRagdollMotion, ARagdollWokenMidStrideKeepsItsLimbsOnTheirJoints)
{
    // Disabled while the animation bends knees and elbows, then thrown: the joints count from the
    // bind pose and must keep every pivot where it was, not tear the bent limbs apart.
    Humanoid h(RagdollMode::Disabled);
    h.puppet->autoGetUp = false;
    // Distance between the origins of a body and its parent. It stays the same however the joint
    // turns, because the pivot sits at the child's origin, so a change means the joint has been
    // pulled apart. It needs a joint, so callers must leave out the pelvis.
    auto span = [&](const Muscle& m)
    { return glm::distance(m.bone()->position(), m.connection()->connectedBody->transform()->position()); };
    // Taken before the bones are bent, so these are the bind pose lengths. The pelvis gets a 0 to
    // keep the indices in step with the muscle list.
    std::vector<float> bind;
    for (const Muscle& m : h.ragdoll->muscles)
        bind.push_back(m.connection() ? span(m) : 0.0f);
    h.Bone("LeftLowerArm")->SetLocalEulerAngles({-80, 0, 0});
    h.Bone("RightUpperArm")->SetLocalEulerAngles({40, 0, 20});
    h.Bone("LeftLowerLeg")->SetLocalEulerAngles({60, 0, 0});
    h.Bone("RightUpperLeg")->SetLocalEulerAngles({-35, 0, 0});
    for (int i = 0; i < 10; ++i)
    {
        h.character->transform()->Translate({0, 0, 0.15f}); // running at 7.5 m/s
        h.world.Step(0.02f);
    }
    // Kill by itself need not make the bodies dynamic, as the state table shows for a kinematic
    // ragdoll, so Unpin follows to let them fall.
    h.ragdoll->Kill();
    h.ragdoll->Unpin();
    h.Run(2.0f);
    for (std::size_t i = 0; i < h.ragdoll->muscles.size(); ++i)
    {
        if (const Muscle& m = h.ragdoll->muscles[i]; m.connection())
        {
            EXPECT_NEAR(span(m), bind[i], 0.03f) << m.name;
        }
    }
    EXPECT_GT(h.LowestBody(), -0.03f);
}

// Spins a shin or forearm both ways about the right axis and checks that the hinge gives way in
// one direction only. The measured angle has no sign, so the direction comes purely from the spin
// applied.
TEST(ActiveRagdollMotion, HingesFoldKneesBackAndElbowsForwardOnly)
{
    struct Case
    {
        const char* limb;
        float towardFront; // sign of the shove of the limb's far end along +z
        bool folds;
    };
    const Case cases[] = {
        {"LeftLowerLeg", -1, true},
        {"LeftLowerLeg", 1, false},
        {"RightLowerArm", 1, true},
        {"RightLowerArm", -1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.limb) + (c.towardFront > 0 ? " forward" : " back"));
        Humanoid h(RagdollMode::Kinematic);
        Transform& limb = h.Body(c.limb);
        Transform& parent = *h.M(c.limb).connection()->connectedBody->transform();
        h.ragdoll->Unpin();
        // With muscles on, they would pull the limb back towards the animated pose and hide what
        // the hinge limit does.
        h.ragdoll->muscleWeight = 0.0f;
        // Hold the parent still in the air and spin the limb about the character's right axis.
        h.M(c.limb).connection()->connectedBody->isKinematic = true;
        for (int i = 0; i < 15; ++i)
        {
            // The limb hangs along -y, so a turn rate of x about the right axis moves its far end
            // at -x along z. For towardFront = -1 the rate is +8 and the shin swings back. It is
            // set again before each step because gravity and the joint change it. Unhindered, 15
            // steps of 0.02 s at 8 rad/s give 2.4 rad, about 137 degrees, far beyond the 45 asked
            // for.
            h.M(c.limb).rigidbody->angularVelocity = {-8.0f * c.towardFront, 0, 0};
            h.world.Step(0.02f);
        }
        const glm::vec3 along = limb.TransformDirection({0, -1, 0});
        const glm::vec3 parentAlong = parent.TransformDirection({0, -1, 0});
        // Rounding can push the dot product of two unit vectors slightly past 1, where acos
        // returns NaN and both comparisons below would fail.
        const float angle = glm::degrees(std::acos(std::clamp(glm::dot(along, parentAlong), -1.0f, 1.0f)));
        if (c.folds)
            EXPECT_GT(angle, 45.0f);
        else
            EXPECT_LT(angle, 12.0f);
    }
}

// Breaks one elbow and throws both forearms outward at the same speed, so the right arm serves as
// the control: the blow alone must not separate a joint that is whole. The joints further down the
// torn limb must also hold.
TEST(ActiveRagdollMotion, ALimbJointBrokenAtRunTimeDetachesTheLimb)
{
    Humanoid h;
    h.puppet->autoGetUp = false;
    Muscle& arm = h.M("LeftLowerArm");
    // Fetched while the joint is whole and checked at once, since the test later calls Break
    // through this pointer.
    Joint* elbow = arm.connection();
    ASSERT_NE(elbow, nullptr);
    h.ragdoll->Kill();
    h.ragdoll->Unpin();
    h.Run(0.1f);
    elbow->Break();
    arm.rigidbody->velocity = {-4, 2, 0}; // the blow that tears it off
    h.M("RightLowerArm").rigidbody->velocity = {4, 2, 0};
    h.Run(2.0f);
    // Distance from the lower arm's origin to the elbow point on the upper arm, 0.28 below that
    // arm's origin. Near 0 means the elbow holds.
    auto gap = [&](const char* upper, const char* lower) {
        return glm::distance(h.Body(lower).position(), h.Body(upper).TransformPoint({0, -0.28f, 0}));
    };
    EXPECT_GT(gap("LeftUpperArm", "LeftLowerArm"), 0.3f) << "the torn forearm flew off";
    EXPECT_LT(gap("RightUpperArm", "RightLowerArm"), 0.05f) << "the other arm holds";
    EXPECT_LT(
        glm::distance(h.Body("LeftHand").position(), h.Body("LeftLowerArm").TransformPoint({0, -0.26f, 0})),
        0.05f)
        << "the hand stays on the torn forearm";
    EXPECT_NEAR(glm::distance(h.Bone("LeftLowerArm")->position(), h.Body("LeftLowerArm").position()), 0.0f,
                1e-4f)
        << "the drawn forearm goes with it";

    // The damage scales of a broken limb stay as set: the drawn limb hidden, the body halved.
    h.Bone("LeftLowerArm")->SetLocalScale(glm::vec3(0.01f));
    h.Body("LeftLowerArm").SetLocalScale(glm::vec3(0.5f));
    h.Run(0.5f);
    // The hand is a child of the forearm, so it inherits the 0.01. The bones are still being
    // placed from the bodies during this run, and that must write position and rotation without
    // resetting either scale.
    EXPECT_NEAR(h.Bone("LeftHand")->lossyScale().x, 0.01f, 1e-5f);
    EXPECT_NEAR(h.Body("LeftLowerArm").lossyScale().x, 0.5f, 1e-5f);
    EXPECT_GT(h.LowestBody(), -0.03f);
}

// Muscle strength fades evenly from 1 to the dead weight over the kill duration. Halfway through 1
// s that is 1 - 0.99 * 0.5 = 0.505, within the 0.03 allowed around 0.5. A duration of 0 must reach
// 0.01 directly, without dividing by the duration.
TEST(ActiveRagdollMotion, KillWithADurationFadesTheMusclesToTheDeadWeight)
{
    struct Case
    {
        float duration;
        float atHalf; // muscle strength halfway
    };
    for (const Case c : {Case{1.0f, 0.5f}, Case{0.0f, 0.01f}})
    {
        SCOPED_TRACE(c.duration);
        Humanoid h;
        EXPECT_EQ(h.ragdoll->muscleStrength(), 1.0f);
        StateSettings settings;
        settings.killDuration = c.duration;
        settings.deadMuscleWeight = 0.01f;
        h.ragdoll->Kill(settings);
        EXPECT_EQ(h.ragdoll->stateSettings.killDuration, c.duration);
        // Checked before any step: the pins drop at the moment of the kill, and only the muscles
        // fade.
        EXPECT_EQ(h.ragdoll->pinBlend(), 0.0f) << "a dead body holds no pins";
        h.Run(0.5f);
        EXPECT_NEAR(h.ragdoll->muscleStrength(), c.atHalf, 0.03f);
        // Brings the total to 1.1 s, past the longer duration, where the strength must stay at the
        // dead weight and not run below it.
        h.Run(0.6f);
        EXPECT_NEAR(h.ragdoll->muscleStrength(), 0.01f, 1e-4f);
    }
}

TEST(ActiveRagdollMotion, KinematicBodiesCopyTheTargetsAndDisabledOnesLeaveThePhysicsWorld)
{
    Humanoid h(RagdollMode::Kinematic);
    PhysicsSystem& physics = h.world.GetSystem<PhysicsSystem>();
    h.Run(0.1f);
    // A baseline taken with the bodies in the world. It includes whatever else the scene holds, so
    // the later checks compare against it instead of a fixed number.
    const std::size_t withBodies = physics.bodyCount();
    h.character->transform()->SetPosition({1, 0, 2});
    h.Bone("LeftUpperArm")->SetLocalEulerAngles({0, 0, -60});
    h.Run(0.04f);
    for (const Muscle& m : h.ragdoll->muscles)
    {
        SCOPED_TRACE(m.name);
        EXPECT_TRUE(m.rigidbody->isKinematic);
        EXPECT_NEAR(glm::distance(m.bone()->position(), m.target->position()), 0.0f, 1e-5f);
        // A quaternion and its negative describe the same rotation, so the absolute value of the
        // dot product is compared with 1.
        EXPECT_NEAR(std::abs(glm::dot(m.bone()->rotation(), m.target->rotation())), 1.0f, 1e-5f);
    }
    EXPECT_NEAR(std::abs(glm::dot(h.Bone("LeftUpperArm")->localRotation(), QuatFromEuler({0, 0, -60}))), 1.0f,
                1e-5f)
        << "bones keep the animation";

    h.ragdoll->SetMode(RagdollMode::Disabled);
    h.Run(0.04f);
    EXPECT_FALSE(h.ragdoll->bodiesRoot()->activeSelf());
    EXPECT_EQ(physics.bodyCount(), withBodies - 15);

    // Out of a run, an unpinned body keeps the runner's speed as it starts to fall.
    for (int i = 0; i < 5; ++i)
    {
        h.character->transform()->Translate({0, 0, 0.1f}); // 5 m/s
        h.world.Step(0.02f);
    }
    h.puppet->SetState(PuppetState::Unpinned);
    EXPECT_EQ(h.ragdoll->mode, RagdollMode::Active);
    EXPECT_NEAR(h.M("Pelvis").rigidbody->velocity.z, 5.0f, 0.1f);
    // No step has run since the state change, so the bodies must have been put on the current pose
    // within that call, not left where they were when disabled.
    EXPECT_NEAR(glm::distance(h.Body("Head").position(), h.Bone("Head")->position()), 0.0f, 1e-5f);
}

// Covers the third way of being kinematic: the mode stays Kinematic, but with kinematicCollides
// off the bodies leave the physics world as they do when disabled, and losing balance has to bring
// them back.
TEST(ActiveRagdollMotion, AKinematicRagdollThatDoesNotCollideStaysOutOfTheWorldUntilItTurnsActive)
{
    Humanoid h(RagdollMode::Kinematic);
    PhysicsSystem& physics = h.world.GetSystem<PhysicsSystem>();
    h.Run(0.1f);
    const std::size_t withBodies = physics.bodyCount();
    h.ragdoll->kinematicCollides = false;
    h.Run(0.04f);
    EXPECT_FALSE(h.ragdoll->bodiesRoot()->activeSelf());
    EXPECT_EQ(physics.bodyCount(), withBodies - 15);

    // Out of the world the bodies wait where they left it, however the character walks and poses.
    const glm::vec3 left = h.Body("Pelvis").position();
    h.Bone("LeftUpperArm")->SetLocalEulerAngles({0, 0, -60});
    for (int i = 0; i < 10; ++i)
    {
        h.character->transform()->SetPosition({0.1f * static_cast<float>(i + 1), 0, 0});
        h.world.Step(0.02f);
    }
    // Exact equality is intended: the bodies must not be moved at all while out of the world, so
    // there is no rounding to allow for.
    EXPECT_EQ(h.Body("Pelvis").position(), left);

    // Thrown, it is back in the world on the drawn pose at once, every body carried along with the
    // character's walk, and falls.
    h.puppet->SetState(PuppetState::Unpinned);
    EXPECT_EQ(h.ragdoll->mode, RagdollMode::Active);
    for (const Muscle& m : h.ragdoll->muscles)
    {
        SCOPED_TRACE(m.name);
        EXPECT_NEAR(glm::distance(m.bone()->position(), m.target->position()), 0.0f, 1e-5f);
        // The walk covers 0.1 m per 0.02 s step along x, hence 5 m/s. The arm was posed before the
        // ten steps and then held, so by now it has no motion of its own and every body shares the
        // same speed.
        EXPECT_NEAR(m.rigidbody->velocity.x, 5.0f, 1e-3f);
    }
    const float pelvis = h.Body("Pelvis").position().y;
    h.world.Step(0.02f);
    EXPECT_TRUE(h.ragdoll->bodiesRoot()->activeSelf());
    // Counted after one step, when all fifteen bodies must be back and none added twice.
    EXPECT_EQ(physics.bodyCount(), withBodies);
    EXPECT_LT(glm::distance(h.Body("Head").position(), h.Bone("Head")->position()), 0.05f);
    h.Run(1.0f);
    EXPECT_LT(h.Body("Pelvis").position().y, pelvis - 0.3f);
}

// Follows a dead body from falling to Frozen and back to Dead. Nothing calls Freeze or resets the
// state: the ragdoll freezes itself after lying still, and leaves Frozen by itself once its bodies
// have been made dynamic.
TEST(ActiveRagdollMotion, ADeadRagdollAtRestFreezesAndWakesWhenThrownAgain)
{
    Humanoid h;
    h.ragdoll->stateSettings.freezeDelay = 0.5f;
    h.ragdoll->Kill();
    h.M("Spine").rigidbody->velocity = {0, 0, -1};
    // Long enough to fall, settle and then lie still for the half second of freezeDelay.
    h.Run(6.0f);
    ASSERT_EQ(h.ragdoll->state(), RagdollState::Frozen);
    const glm::vec3 lying = h.Body("Pelvis").position();
    h.Run(0.5f);
    EXPECT_EQ(h.Body("Pelvis").position(), lying);
    for (const Muscle& m : h.ragdoll->muscles)
        EXPECT_TRUE(m.rigidbody->isKinematic);

    // A throw makes the bodies dynamic again and adds its force.
    for (Muscle& m : h.ragdoll->muscles)
    {
        // Has to come before the force, because a kinematic body does not respond to forces.
        m.rigidbody->isKinematic = false;
        m.rigidbody->AddForce({0, 1500, 2500}, ForceMode::Force);
    }
    h.Run(0.1f);
    EXPECT_EQ(h.ragdoll->state(), RagdollState::Dead);
    EXPECT_GT(h.Body("Pelvis").position().z, lying.z + 0.01f);
}

// Walks through the whole balance cycle: a gap beyond the knock-out distance, lying still, getting
// up and standing pinned again, with each event raised once.
TEST(ActiveRagdollBalance, KnockedOutPuppetGetsUpAfterLyingStill)
{
    Humanoid h;
    h.ragdoll->SetPinWeight(0.02f); // a weak pin lets a shove open a gap
    h.puppet->knockOutDistance = 0.3f;
    h.puppet->getUpDelay = 1.0f;
    h.puppet->getUpDuration = 0.5f;
    // Opens a gap of 1 m against a limit of 0.3 m. At the weak pin weight the bodies cannot close
    // it before the puppet notices.
    h.character->transform()->Translate({0, 0, 1}); // the animation moved on, the body did not
    h.Run(0.1f);
    EXPECT_EQ(h.puppet->state(), PuppetState::Unpinned);
    EXPECT_EQ(h.lostBalance, 1);
    // Restored while the puppet is down. Were it left at 0.02, the pins could not hold the body on
    // the animation after it stands, and it might be knocked out again.
    h.ragdoll->SetPinWeight(1.0f);
    h.Run(0.5f);
    // About 0.6 s have passed since the shove, less than the 1 s delay even if the puppet had lain
    // still from the start.
    EXPECT_EQ(h.puppet->state(), PuppetState::Unpinned) << "not before getUpDelay";
    // Leaves time to settle, wait 1 s and rise for 0.5 s, so the puppet must have gone through
    // GetUp and reached Puppet by the end.
    h.Run(5.0f);
    EXPECT_EQ(h.gotUp, 1);
    EXPECT_EQ(h.puppet->state(), PuppetState::Puppet);
    EXPECT_EQ(h.ragdoll->state(), RagdollState::Alive);
    EXPECT_EQ(h.ragdoll->pinBlend(), 1.0f);
    EXPECT_EQ(h.ragdoll->mode, RagdollMode::Active);
    // Still one: rising from the ground to the animated pose must not count as a new knock-out,
    // although the bodies start far from the bones.
    EXPECT_EQ(h.lostBalance, 1);
    EXPECT_NEAR(glm::distance(h.Body("Head").position(), h.Bone("Head")->position()), 0.0f, 0.05f)
        << "standing";
}
} // namespace
} // namespace ragdoll_test
