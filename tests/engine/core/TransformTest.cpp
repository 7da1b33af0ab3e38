// Transform writes that pose many bones a frame: one dirty mark for position and rotation together,
// none for a pose that did not change.
#include "engine/Transform.h"
#include "engine/GameObject.h"
#include "engine/TransformJournal.h"
#include "engine/World.h"
#include <gtest/gtest.h>
#include <vector>

using namespace engine;

TEST(Transform, PositionAndRotationTogetherMarkOnceAndAnUnchangedPoseMarksNothing)
{
    World world{{}};
    Transform* bone = world.CreateGameObject("Bone")->transform();
    Transform* tip = world.CreateGameObject("Tip")->transform();
    tip->SetParent(bone, false);
    tip->SetLocalPosition({0, 1, 0});
    TransformJournal journal;
    journal.Watch(*tip);
    (void)tip->localToWorldMatrix(); // read, as a watcher does after watching
    const uint64_t before = bone->poseVersion();

    const glm::quat quarterZ = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    EXPECT_TRUE(bone->SetLocalPositionAndRotation({2, 0, 0}, quarterZ * 3.0f)); // stored normalised
    EXPECT_EQ(bone->poseVersion(), before + 1);
    EXPECT_NEAR(glm::length(bone->localRotation()), 1.0f, 1e-6f);
    const glm::vec3 moved = tip->position();
    EXPECT_NEAR(moved.x, 1.0f, 1e-5f) << "the child follows the new pose";
    EXPECT_NEAR(moved.y, 0.0f, 1e-5f);
    std::vector<Transform*> changed;
    journal.Drain(changed);
    EXPECT_EQ(changed, std::vector<Transform*>{tip}) << "a watcher below hears of it once";

    EXPECT_FALSE(bone->SetLocalPositionAndRotation({2, 0, 0}, bone->localRotation()));
    EXPECT_EQ(bone->poseVersion(), before + 1);
    journal.Drain(changed);
    EXPECT_TRUE(changed.empty());

    // Written while already dirty (its parent moved first), the bone still counts a change and its child
    // still follows.
    Transform* body = world.CreateGameObject("Body")->transform();
    bone->SetParent(body, false);
    (void)tip->localToWorldMatrix();
    body->SetLocalPosition({0, 0, 5});
    const uint64_t dirtyBefore = bone->poseVersion();
    EXPECT_TRUE(bone->SetLocalPositionAndRotation({3, 0, 0}, quarterZ));
    EXPECT_GT(bone->poseVersion(), dirtyBefore);
    const glm::vec3 carried = tip->position();
    EXPECT_NEAR(carried.x, 2.0f, 1e-5f);
    EXPECT_NEAR(carried.z, 5.0f, 1e-5f);
    journal.Drain(changed);
    EXPECT_EQ(changed, std::vector<Transform*>{tip});
    journal.Unwatch(*tip);
}
