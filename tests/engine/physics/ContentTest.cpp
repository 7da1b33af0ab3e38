// Physics components authored in content: fields, enums by name, layers from project.json.
#include "engine/Content.h"
#include "PhysicsFixture.h"
#include "engine/Registry.h"

namespace physics_test
{
namespace
{
// Loads templates from a data folder beside this source and checks that the authored values reach
// the components, that the loaded objects simulate together, and that a bad value fails with a
// useful message. Engine types are registered in the constructor, before a test body can
// instantiate a template that names them.
class PhysicsContentTest : public PhysicsFixture
{
  protected:
    // The folder is derived from the source path, so the tests don't depend on the working
    // directory but do need the source tree where they run.
    PhysicsContentTest() : PhysicsFixture(std::filesystem::path(__FILE__).parent_path() / "data")
    {
        RegisterEngineTypes();
    }
};

TEST_F(PhysicsContentTest, TemplateWithCollidersLoadsAndSimulates)
{
    ContentError error;
    GameObject* props = world.content().Instantiate("PhysicsProps", nullptr, &error);
    ASSERT_NE(props, nullptr) << error.ToString();

    GameObject* coinGo = props->transform()->Find("Coin")->gameObject();
    auto* coin = coinGo->GetComponent<SphereCollider>();
    ASSERT_NE(coin, nullptr);
    EXPECT_TRUE(coin->isTrigger);
    EXPECT_FLOAT_EQ(coin->radius, 0.4f);
    EXPECT_EQ(coin->center, glm::vec3(0, 0.2f, 0));
    EXPECT_EQ(coinGo->layer, LayerMask::NameToLayer("Trigger"));

    GameObject* runnerGo = props->transform()->Find("Runner")->gameObject();
    auto* capsule = runnerGo->GetComponent<CapsuleCollider>();
    auto* rb = runnerGo->GetComponent<Rigidbody>();
    // Stops the test here if either is absent, since both are dereferenced below.
    ASSERT_TRUE(capsule && rb);
    EXPECT_FLOAT_EQ(capsule->height, 1.8f);
    EXPECT_FLOAT_EQ(rb->mass, 70.0f);
    EXPECT_EQ(rb->interpolation, RigidbodyInterpolation::Interpolate);
    EXPECT_EQ(rb->constraints, RigidbodyConstraints::FreezeRotation);
    EXPECT_EQ(capsule->attachedRigidbody(), rb);

    // The loaded pieces work together: the runner lands on the ground and runs into the coin.
    Record(coin);
    for (int i = 0; i < 75; ++i)
        world.Step(world.time.fixedDeltaTime);
    // The capsule is 1.8 m tall, so standing on ground at y 0 its centre is at 0.9.
    EXPECT_NEAR(rb->position().y, 0.9f, 0.02f);
    EXPECT_NE(std::find(events.begin(), events.end(), "Coin Enter Runner"), events.end());

    // Points straight down from 10 m up with 20 m of reach. The mask limits the hit to the Ground
    // layer.
    auto hit = physics().Raycast({0, 10, -10}, {0, -1, 0}, 20.0f, LayerMask::GetMask({"Ground"}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->name(), "Ground");
}

TEST_F(PhysicsContentTest, UnknownConstraintNameIsAContentError)
{
    ContentError error;
    // One bad enum name fails the whole template; no object with a default in its place is
    // returned.
    EXPECT_EQ(world.content().Instantiate("BadConstraints", nullptr, &error), nullptr);
    // The message must quote the offending name so that an author can find it.
    EXPECT_NE(error.ToString().find("FreezeSideways"), std::string::npos) << error.ToString();
}
} // namespace
} // namespace physics_test
