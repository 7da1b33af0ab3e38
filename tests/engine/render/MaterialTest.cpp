// Material properties and keywords, shared assets against per-object copies, and render content loading.
#include "engine/render/Material.h"
#include "engine/Content.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextMesh3D.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace
{
using engine::Color;
using engine::Material;

// Checks Material first as a store of named floats, colours and keywords, then as an asset that a
// world's content loads and renderers share. The tests that load content register the engine
// types, open a world on the data directory beside this source file, and compare pointers to tell
// a shared instance from a private clone. The last two instantiate whole templates: one whose
// components must arrive with their settings, and two that must fail with a readable error.
const std::filesystem::path kData = std::filesystem::path(__FILE__).parent_path() / "data";

TEST(Material, PropertiesAreSetReadAndFallBackWhenAbsent)
{
    Material m;
    EXPECT_FALSE(m.HasProperty("_Glossiness"));
    EXPECT_FLOAT_EQ(m.GetFloat("_Glossiness"), 0.0f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Glossiness", 0.7f), 0.7f);
    m.SetFloat("_Glossiness", 0.4f);
    m.SetFloat("_Glossiness", 0.9f);
    EXPECT_TRUE(m.HasProperty("_Glossiness"));
    EXPECT_FLOAT_EQ(m.GetFloat("_Glossiness"), 0.9f);
    // If each set appended, the list would hold two entries, and a lookup that stops at the first
    // would return the old 0.4.
    EXPECT_EQ(m.floats.size(), 1u) << "setting again replaces the value";

    const Color orange{1, 0.5f, 0, 1};
    EXPECT_EQ(m.GetColor("_EmissionColor", Color::Clear()), Color::Clear());
    m.SetColor("_EmissionColor", orange);
    EXPECT_EQ(m.GetColor("_EmissionColor"), orange);
    // One letter short of the stored name, so a lookup that matched by prefix would fail here.
    EXPECT_FALSE(m.HasProperty("_EmissionColo"));

    // "_Color" is the main colour field itself.
    EXPECT_TRUE(m.HasProperty("_Color"));
    // Writes through the name must land in the field and writes to the field must show through the
    // name, which leaves no second copy to fall out of step.
    m.SetColor("_Color", orange);
    EXPECT_EQ(m.color, orange);
    m.color = Color::Black();
    EXPECT_EQ(m.GetColor("_Color"), Color::Black());
    EXPECT_TRUE(m.colors.size() == 1u) << "the main colour is not duplicated in the list";
}

TEST(Material, KeywordsAreHeldOnceAndRemovedCompletely)
{
    Material m;
    EXPECT_FALSE(m.IsKeywordEnabled("_EMISSION"));
    m.EnableKeyword("_EMISSION");
    m.EnableKeyword("_EMISSION");
    m.EnableKeyword("_NORMALMAP");
    EXPECT_TRUE(m.IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(m.keywords.size(), 2u);
    // One disable has to undo both enables above: there is no count of how often a keyword was
    // enabled. Disabling a keyword that is not there changes nothing.
    m.DisableKeyword("_EMISSION");
    m.DisableKeyword("_NOT_THERE");
    EXPECT_FALSE(m.IsKeywordEnabled("_EMISSION"));
    EXPECT_TRUE(m.IsKeywordEnabled("_NORMALMAP"));
}

TEST(Material, ClonesAndInstanceMaterialsAreIndependentOfTheSharedAsset)
{
    engine::RegisterEngineTypes();
    engine::World world({kData, 1});
    auto shared = world.content().LoadAsset<Material>("Materials/Zombie");
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(world.content().LoadAsset<Material>("Materials/Zombie"), shared) << "one instance per world";

    // Independence is checked both ways: edits to the copy must not reach the asset, and the later
    // edit to the asset must not reach the copy, which keeps the orange it was cloned with.
    auto copy = shared->Clone();
    copy->SetFloat("_Glossiness", 1.0f);
    copy->DisableKeyword("_EMISSION");
    copy->color = Color::White();
    EXPECT_FLOAT_EQ(shared->GetFloat("_Glossiness"), 0.25f);
    EXPECT_TRUE(shared->IsKeywordEnabled("_EMISSION"));
    shared->SetColor("_EmissionColor", Color::Black());
    EXPECT_EQ(copy->GetColor("_EmissionColor"), (Color{1, 0.5f, 0, 1}));

    // Two renderers share the asset; the instance material of one leaves the other alone.
    auto* a = world.CreateGameObject("A")->AddComponent<engine::ShapeRenderer>();
    auto* b = world.CreateGameObject("B")->AddComponent<engine::ShapeRenderer>();
    a->material = b->material = shared;
    Material& own = a->InstanceMaterial();
    EXPECT_EQ(&own, &a->InstanceMaterial()) << "cloned once, then reused";
    own.color = Color{1, 0, 0, 1};
    EXPECT_EQ(a->drawColor(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(b->drawColor(), shared->color);
    EXPECT_EQ(b->material, shared);

    a->material = shared; // a new shared material set later is cloned again on request
    // Having cloned once is no reason to skip cloning here: the renderer must notice that its
    // material is no longer the clone it made, or this call would hand out the shared asset for
    // editing.
    EXPECT_NE(&a->InstanceMaterial(), shared.get());
    auto* none = world.CreateGameObject("C")->AddComponent<engine::ShapeRenderer>();
    // With no material to clone, the call has to create one and keep it in the renderer, since it
    // returns a reference and cannot report null.
    none->InstanceMaterial().SetFloat("_Cutoff", 0.5f);
    EXPECT_NE(none->material, nullptr);
}

TEST(RenderContent, LightsMaterialsShapesParticlesAndTextLoadFromATemplate)
{
    engine::RegisterEngineTypes();
    engine::World world({kData, 3});
    engine::ContentError error;
    engine::GameObject* stage = world.content().Instantiate("Stage", nullptr, &error);
    ASSERT_NE(stage, nullptr) << error.ToString();
    auto find = [&](const char* path) { return stage->transform()->Find(path)->gameObject(); };

    auto* sun = find("Sun")->GetComponent<engine::Light>();
    ASSERT_NE(sun, nullptr);
    EXPECT_EQ(sun->type, engine::LightType::Directional);
    EXPECT_FLOAT_EQ(sun->intensity, 1.2f);
    auto* lamp = find("Lamp")->GetComponent<engine::Light>();
    EXPECT_EQ(lamp->type, engine::LightType::Spot);
    EXPECT_FLOAT_EQ(lamp->spotAngle, 45.0f);

    auto* zombieA = find("ZombieA")->GetComponent<engine::ShapeRenderer>();
    auto* zombieB = find("ZombieB")->GetComponent<engine::ShapeRenderer>();
    ASSERT_NE(zombieA->material, nullptr);
    EXPECT_EQ(zombieA->material, zombieB->material) << "the asset is one shared instance";
    EXPECT_EQ(zombieA->shape, engine::ShapeType::Capsule);
    EXPECT_FALSE(zombieA->castShadows);
    EXPECT_TRUE(zombieB->castShadows);
    const Material& m = *zombieA->material;
    EXPECT_EQ(m.name, "Zombie");
    // The expected channel is a byte fraction, 160 of 255 or about 0.627, so it is compared with a
    // small tolerance.
    EXPECT_NEAR(m.color.g, 0xa0 / 255.0f, 1e-4f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Glossiness"), 0.25f);
    EXPECT_EQ(m.GetColor("_EmissionColor"), (Color{1, 0.5f, 0, 1}));
    EXPECT_TRUE(m.IsKeywordEnabled("_EMISSION"));

    auto* ground = find("Ground")->GetComponent<engine::ShapeRenderer>();
    EXPECT_EQ(ground->shape, engine::ShapeType::Plane);
    EXPECT_EQ(ground->material, nullptr);
    EXPECT_TRUE(ground->overrideColor);

    auto* sparkles = find("Sparkles")->GetComponent<engine::ParticleEffect>();
    EXPECT_TRUE(sparkles->loop);
    EXPECT_EQ(sparkles->maxParticles, 50);
    EXPECT_TRUE(sparkles->isPlaying()) << "plays on awake once the template is made";
    EXPECT_EQ(sparkles->particleCount(), 5) << "the burst of the first cycle";
    // Half a second adds 15 particles to the burst of 5. The total of 20 is still under the cap of
    // 50, so the cap cannot hide a wrong rate.
    world.Step(0.5f);
    EXPECT_EQ(sparkles->particleCount(), 20);

    auto* label = find("Label")->GetComponent<engine::TextMesh3D>();
    EXPECT_EQ(label->text, "GO!");
    EXPECT_EQ(label->anchor, engine::TextMeshAnchor::LowerCenter);
    EXPECT_FLOAT_EQ(label->characterSize, 0.5f);
}

TEST(RenderContent, BadValuesAreRefusedWithAClearError)
{
    engine::RegisterEngineTypes();
    // Each pair holds a template name and a word its error must contain, so that the message leads
    // to both the file and the value at fault.
    const std::pair<const char*, const char*> cases[] = {{"BadShape", "Triangle"},
                                                         {"BadMaterial", "Missing"}};
    for (auto [file, mention] : cases)
    {
        // A new world and error for each case keep the first failure from affecting the second.
        engine::World world({kData, 1});
        engine::ContentError error;
        EXPECT_EQ(world.content().Instantiate(file, nullptr, &error), nullptr) << file;
        const std::string text = error.ToString();
        EXPECT_NE(text.find(file), std::string::npos) << text;
        EXPECT_NE(text.find(mention), std::string::npos) << text;
    }
}
} // namespace
