// Joints on Bullet: a hinge holds a swinging limb at its pivot, a cone keeps its swing limit, joints
// break by force or on request and the limb falls away.
#include "engine/physics/Joint.h"
#include "PhysicsFixture.h"

namespace physics_test
{
namespace
{
class PhysicsJointTest : public PhysicsFixture
{
  protected:
    /// A kinematic 1 m block at (0, 5, 0) and a 1 m limb hanging under it, joined at the block's
    /// bottom face (the limb's top, local (0, 0.5, 0)).
    Joint* Hang(JointKind kind, bool toWorld = false)
    {
        if (!toWorld) anchorBody = AddBody(Make<BoxCollider>("Anchor", {0, 5, 0}), true);
        auto* limbBox = Make<BoxCollider>("Limb", {0, 4, 0});
        limbBox->size = {0.3f, 1, 0.3f};
        limb = AddBody(limbBox, false, true);
        Joint* j = limb->gameObject()->AddComponent<Joint>();
        j->kind = kind;
        j->anchor = {0, 0.5f, 0};
        j->axis = {0, 0, 1};
        if (!toWorld) j->connectedBody = anchorBody;
        return j;
    }

    float PivotGap() const
    {
        return glm::distance(limb->transform()->TransformPoint({0, 0.5f, 0}), {0, 4.5f, 0});
    }
    /// Degrees between the limb's long axis and straight down.
    float Swing() const
    {
        const glm::vec3 down = limb->transform()->TransformDirection({0, -1, 0});
        return glm::degrees(std::acos(std::clamp(-down.y, -1.0f, 1.0f)));
    }

    void Run(int steps)
    {
        for (int i = 0; i < steps; ++i)
            StepOnce();
    }

    Rigidbody* anchorBody = nullptr;
    Rigidbody* limb = nullptr;
};

TEST_F(PhysicsJointTest, HingeHoldsTheLimbAtItsPivotWhileItSwingsAboutTheAxis)
{
    Hang(JointKind::Hinge);
    limb->velocity = {3, 0, 1};
    float maxSwing = 0.0f, maxGap = 0.0f;
    for (int i = 0; i < 100; ++i)
    {
        StepOnce();
        maxSwing = std::max(maxSwing, Swing());
        maxGap = std::max(maxGap, PivotGap());
    }
    EXPECT_GT(maxSwing, 30.0f);
    EXPECT_LT(maxGap, 0.05f);
    EXPECT_NEAR(limb->position().z, 0.0f, 0.02f) << "a hinge about z keeps the limb in its plane";
    EXPECT_EQ(anchorBody->position(), glm::vec3(0, 5, 0));
}

TEST_F(PhysicsJointTest, ConeTwistKeepsTheSwingInsideItsLimit)
{
    Joint* j = Hang(JointKind::ConeTwist);
    j->axis = {0, -1, 0}; // the cone opens downwards along the limb
    j->swingLimit1 = j->swingLimit2 = 30.0f;
    limb->velocity = {6, 0, 4};
    float maxSwing = 0.0f;
    for (int i = 0; i < 100; ++i)
    {
        StepOnce();
        maxSwing = std::max(maxSwing, Swing());
    }
    EXPECT_GT(maxSwing, 20.0f);
    EXPECT_LT(maxSwing, 36.0f);
    EXPECT_LT(PivotGap(), 0.05f);
}

TEST_F(PhysicsJointTest, BrokenJointLetsTheLimbFallAway)
{
    struct Case
    {
        const char* name;
        float breakForce; // newtons; the limb weighs about 9.8 N
        bool breakByHand; // Break() after a second
        bool brokenAtEnd;
    };
    for (const Case& c : {Case{"unbreakable", std::numeric_limits<float>::infinity(), false, false},
                          Case{"strong enough", 1000.0f, false, false}, Case{"too weak", 2.0f, false, true},
                          Case{"broken by hand", std::numeric_limits<float>::infinity(), true, true}})
    {
        SCOPED_TRACE(c.name);
        Joint* j = Hang(JointKind::Fixed, true);
        j->breakForce = c.breakForce;
        Run(50);
        if (c.breakByHand)
        {
            EXPECT_FALSE(j->broken());
            j->Break();
        }
        Run(50);
        EXPECT_EQ(j->broken(), c.brokenAtEnd);
        if (c.brokenAtEnd)
            EXPECT_LT(limb->position().y, 2.0f) << "fell away";
        else
            EXPECT_NEAR(limb->position().y, 4.0f, 0.05f) << "still held";
        world.DestroyImmediate(limb->gameObject());
    }
}
TEST_F(PhysicsJointTest, AJointRemadeAfterItsBodiesMovedMeasuresFromItsReferencePose)
{
    // Limits of +-10 degrees about the hanging pose; the limb leaves the world, is turned 60 degrees
    // round the pivot and comes back: the remade hinge must bring it back toward hanging.
    Joint* j = Hang(JointKind::Hinge);
    j->lowLimit = -10.0f;
    j->highLimit = 10.0f;
    j->CaptureReferencePose();
    Run(5);
    limb->gameObject()->SetActive(false);
    const glm::quat turn = glm::angleAxis(glm::radians(60.0f), glm::vec3(0, 0, 1));
    limb->transform()->SetPosition(glm::vec3(0, 4.5f, 0) + turn * glm::vec3(0, -0.5f, 0));
    limb->transform()->SetRotation(turn);
    limb->gameObject()->SetActive(true);
    Run(100);
    EXPECT_LT(Swing(), 15.0f);
    EXPECT_LT(PivotGap(), 0.02f);
}
} // namespace
} // namespace physics_test
