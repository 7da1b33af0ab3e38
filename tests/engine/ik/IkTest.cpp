// Inverse kinematics: weights blend from the pose (0 leaves it, 1 reaches the goal, out-of-range values
// clamp), repeated frames do not drift, and two-bone limbs reach, straighten and bend toward a pole.
#include "engine/ik/IK.h"
#include "engine/GameObject.h"
#include "engine/World.h"

#include <gtest/gtest.h>

namespace
{
using namespace engine;

float DegreesBetween(glm::vec3 a, glm::vec3 b)
{
    // Rounding can push the dot product of two nearly parallel unit vectors slightly past 1, where
    // acos gives NaN and the comparisons would fail. Neither vector may have zero length, as
    // normalize divides by it.
    return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

// A spine bone at the origin with an arm bone 0.5 m up and a barrel 0.3 m ahead of the arm, facing +z.
struct Shooter
{
    // Declared first because the initialisers below create their objects in it, and each parent
    // has to exist before its child.
    World world{{"", 1}};
    Transform* spine = world.CreateGameObject("Spine")->transform();
    Transform* arm = world.CreateGameObject("Arm", spine)->transform();
    Transform* barrel = world.CreateGameObject("Barrel", arm)->transform();
    Transform* target = world.CreateGameObject("Target")->transform();

    Shooter()
    {
        arm->SetLocalPosition({0, 0.5f, 0});
        barrel->SetLocalPosition({0, 0, 0.3f});
        // At rest the barrel sits at (0, 0.5, 0.3), so the target lies along (4, 1.5, 2.7), about
        // 58 degrees away from +z. That is the error the solvers have to close.
        target->SetPosition({4, 2, 3});
    }
    glm::vec3 BarrelDirection() const { return barrel->rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 ToTarget() const { return target->position() - barrel->position(); }
};

TEST(AimIKSolve, WeightBlendsFromThePoseToAimingAndClamps)
{
    struct Case
    {
        float weight;
        // 180 accepts any direction, so for the untouched cases the comparison of the rotations is
        // what counts.
        float maxError; // degrees between the barrel and the target direction
        bool untouched; // pose exactly as before
    };
    for (const Case& c : {Case{0.0f, 180.0f, true}, Case{-1.0f, 180.0f, true}, Case{1.0f, 0.5f, false},
                          Case{2.0f, 0.5f, false}})
    {
        SCOPED_TRACE(c.weight);
        Shooter s;
        const glm::quat spineBefore = s.spine->localRotation(), armBefore = s.arm->localRotation();
        auto* ik = s.spine->gameObject()->AddComponent<AimIK>();
        ik->target = s.target;
        ik->bones = {{s.spine, 0.5f}, {s.arm, 1.0f}};
        ik->aimTransform = s.barrel;
        // Written straight to the field, past the clamping setter, so -1 and 2 show that the
        // solver itself treats them as 0 and 1.
        ik->weight = c.weight;
        // Several frames, so that a pose which is right after one solve but drifts later would be
        // caught.
        for (int i = 0; i < 3; ++i)
            s.world.Step(1.0f / 60.0f);
        if (c.untouched)
        {
            EXPECT_EQ(s.spine->localRotation(), spineBefore);
            EXPECT_EQ(s.arm->localRotation(), armBefore);
        }
        EXPECT_LE(DegreesBetween(s.BarrelDirection(), s.ToTarget()), c.maxError);
    }
    // The bindable setter stores the clamped value.
    Shooter s;
    auto* ik = s.spine->gameObject()->AddComponent<AimIK>();
    ik->SetWeight(7.0f);
    EXPECT_EQ(ik->weight, 1.0f);
    ik->SetWeight(-3.0f);
    EXPECT_EQ(ik->weight, 0.0f);
}

TEST(AimIKSolve, PartialWeightIsStableOverFramesAndReturnsToThePose)
{
    Shooter s;
    auto* ik = s.spine->gameObject()->AddComponent<AimIK>();
    ik->target = s.target;
    ik->bones = {{s.arm, 1.0f}};
    ik->weight = 0.5f;
    s.world.Step(1.0f / 60.0f);
    const float half = DegreesBetween(s.BarrelDirection(), s.ToTarget());
    // The lower bound shows that half weight really stops part of the way instead of reaching the
    // target.
    EXPECT_GT(half, 5.0f);
    for (int i = 0; i < 30; ++i)
        s.world.Step(1.0f / 60.0f);
    // Blending from the previous result would shrink the remaining angle again on each frame,
    // bringing it close to 0 after 30 of them.
    EXPECT_NEAR(DegreesBetween(s.BarrelDirection(), s.ToTarget()), half, 0.01f)
        << "each frame blends from the pose, not from the last result";

    // A pose written by someone else (the animation) becomes the new base.
    const glm::quat animated = QuatFromEuler({0, -30, 0});
    s.arm->SetLocalRotation(animated);
    ik->weight = 0.0f;
    s.world.Step(1.0f / 60.0f);
    // Weight 0 has to hand back the rotation just written, not the older pose the solver started
    // from.
    EXPECT_EQ(s.arm->localRotation(), animated);
}

TEST(LookAtIKSolve, HeadPointsAtTheTargetAndSpineTakesItsShare)
{
    Shooter s;
    auto* ik = s.spine->gameObject()->AddComponent<LookAtIK>();
    ik->target = s.target;
    ik->head = s.arm;
    ik->spine = {s.spine};
    // The spine takes part of the turn and the head makes up the rest, so the head still ends
    // within 0.5 degrees.
    ik->bodyWeight = 0.4f;
    ik->weight = 1.0f;
    s.world.Step(1.0f / 60.0f);
    const glm::vec3 look = s.arm->rotation() * glm::vec3(0, 0, 1);
    // Measured after the step from the head's new position, because turning the spine also moves
    // the head.
    EXPECT_LT(DegreesBetween(look, s.target->position() - s.arm->position()), 0.5f);
    EXPECT_GT(DegreesBetween(s.spine->forward(), glm::vec3(0, 0, 1)), 5.0f) << "the spine turned too";

    ik->SetWeight(0.0f);
    s.world.Step(1.0f / 60.0f);
    // glm::quat takes w first, so this is the identity: the rotation both bones had before the
    // solve.
    EXPECT_EQ(s.spine->localRotation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(s.arm->localRotation(), glm::quat(1, 0, 0, 0));
}

// A right arm along +x: shoulder at the origin, elbow at 1 m, hand at 2 m; a pole behind the elbow.
struct Arm
{
    // The members below depend on this order: the world, then the bones from parent to child, then
    // the solver, which is added to the shoulder's object.
    World world{{"", 1}};
    Transform* shoulder = world.CreateGameObject("Shoulder")->transform();
    Transform* elbow = world.CreateGameObject("Elbow", shoulder)->transform();
    Transform* hand = world.CreateGameObject("Hand", elbow)->transform();
    Transform* target = world.CreateGameObject("Grip")->transform();
    Transform* pole = world.CreateGameObject("Pole")->transform();
    FullBodyIK* ik = shoulder->gameObject()->AddComponent<FullBodyIK>();

    Arm()
    {
        // Both bones are 1 m long, which gives the limb a reach of 2 m.
        elbow->SetLocalPosition({1, 0, 0});
        hand->SetLocalPosition({1, 0, 0});
        pole->SetPosition({1, 0, -3});
        ik->rightHand.target = target;
        ik->rightHand.bone = hand;
        ik->rightHand.upper = shoulder;
        ik->rightHand.middle = elbow;
        ik->rightHand.positionWeight = 1.0f;
    }
};

TEST(FullBodyIKSolve, TwoBoneLimbReachesStraightensAndBendsTowardThePole)
{
    struct Case
    {
        const char* name;
        glm::vec3 goal;
        bool pole;
    };
    // The goals lie about 1.37, 1.12, 1.5 and 5 m from the shoulder. The third is in line with the
    // resting arm, so the limb must fold although nothing says which way; the last is beyond the 2
    // m reach.
    const Case cases[] = {
        {"reachable in front", {1.2f, 0.3f, 0.6f}, false},
        {"reachable, bent toward the pole", {1.0f, 0.5f, 0.0f}, true},
        {"straight limb has to pick a bend", {1.5f, 0.0f, 0.0f}, false},
        {"out of reach", {0.0f, 5.0f, 0.0f}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Arm a;
        a.target->SetPosition(c.goal);
        if (c.pole) a.ik->rightHand.bendGoal = a.pole;
        a.world.Step(1.0f / 60.0f);
        EXPECT_NEAR(glm::distance(a.shoulder->position(), a.elbow->position()), 1.0f, 1e-4f)
            << "bones keep length";
        EXPECT_NEAR(glm::distance(a.elbow->position(), a.hand->position()), 1.0f, 1e-4f);
        // 2 m is the sum of the bone lengths: up to there the hand must arrive, beyond it only the
        // direction can be right.
        if (glm::length(c.goal) <= 2.0f)
        {
            EXPECT_LT(glm::distance(a.hand->position(), c.goal), 1e-3f);
        }
        else
        {
            // The shoulder is at the origin, so the hand's position is also the direction of the
            // limb.
            EXPECT_LT(DegreesBetween(a.hand->position(), c.goal), 0.5f) << "points straight at it";
        }
        if (c.pole)
        {
            // The pole is at z = -3. With the goal 1.12 m away, the folded elbow stands about 0.83
            // m off the line from shoulder to hand, so -0.1 leaves plenty of room.
            EXPECT_LT(a.elbow->position().z, -0.1f);
        }
    }
}

TEST(FullBodyIKSolve, WeightsBlendAndEffectorsWithoutLimbBonesMove)
{
    Arm a;
    a.target->SetPosition({1.0f, 1.0f, 0.0f});
    a.ik->rightHand.positionWeight = 0.0f;
    a.world.Step(1.0f / 60.0f);
    EXPECT_EQ(a.hand->position(), glm::vec3(2, 0, 0)) << "weight 0 leaves the pose";

    a.ik->rightHand.positionWeight = 1.0f;
    a.ik->SetWeight(5.0f);
    EXPECT_EQ(a.ik->weight, 1.0f);
    a.world.Step(1.0f / 60.0f);
    EXPECT_LT(glm::distance(a.hand->position(), glm::vec3(1, 1, 0)), 1e-3f);
    a.ik->SetWeight(0.0f);
    a.world.Step(1.0f / 60.0f);
    EXPECT_LT(glm::distance(a.hand->position(), glm::vec3(2, 0, 0)), 1e-5f) << "back to the pose";

    // A foot effector without limb bones moves its own bone halfway at weight 0.5, turning it too.
    Transform* foot = a.world.CreateGameObject("Foot")->transform();
    Transform* step = a.world.CreateGameObject("Step")->transform();
    step->SetPosition({0, 0, 2});
    step->SetEulerAngles({0, 90, 0});
    a.ik->SetWeight(1.0f);
    a.ik->leftFoot.target = step;
    a.ik->leftFoot.bone = foot;
    a.ik->leftFoot.positionWeight = 0.5f;
    a.ik->leftFoot.rotationWeight = 1.0f;
    // Half of the way from z = 0 to z = 2 is 1, and it must stay 1 over the frames. Adding up
    // would give 1, 1.5 and 1.75.
    for (int i = 0; i < 3; ++i)
        a.world.Step(1.0f / 60.0f);
    EXPECT_LT(glm::distance(foot->position(), glm::vec3(0, 0, 1)), 1e-5f);
    // The rotation has its own weight of 1, so the foot takes the full 90 degrees while its
    // position goes halfway.
    EXPECT_NEAR(foot->eulerAngles().y, 90.0f, 1e-2f);
}
} // namespace
