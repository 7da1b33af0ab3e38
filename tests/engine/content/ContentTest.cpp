// Content library: templates, scenes and assets from JSON, with one clear error per malformed file.
#include "engine/Content.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;

namespace
{
// The numbers must match those given to r.Enum in RegisterProbe. A file names the value as text,
// so "Angry" is looked up as 1 and has to come out as Mood::Angry.
enum class Mood
{
    Calm = 0,
    Angry = 1
};

// Used in three ways by the probe: nested in a component, as the element of a vector, and as an
// asset of its own shared by pointer. The default speed of 1 differs from the values the tests
// read back from files, so a load that skipped the field would show.
struct Tuning
{
    float speed = 1.0f;
    std::vector<int32_t> steps;
};

// Holds one member for each kind of value the tests load: plain numbers, text, enum, vector,
// colour, record, list of records, references, asset and event. Defaults differ from what kGood
// writes, so a field left unread fails its check.
struct ContentProbe : Component
{
    int32_t count = 0;
    float speed = 0.0f;
    bool flag = false;
    std::string label;
    Mood mood = Mood::Calm;
    glm::vec3 offset{0.0f};
    Color tint;
    Tuning tuning;
    std::vector<Tuning> tunings;
    // target and peer are given the same path text in kGood. The member's type decides the
    // outcome: here the object itself, for peer the ContentProbe found on that object.
    Ref<GameObject> target;
    Ref<ContentProbe> peer;
    std::shared_ptr<Tuning> shared;
    Event onFire;
    // Not registered as a field, so no file can set it; it changes only through Receive.
    int received = 0;
    // Adds rather than assigns, so a binding that fired twice would show: one call with 3 gives 3,
    // two would give 6.
    void Receive(int v) { received += v; }
};

void RegisterProbe()
{
    // The fixture calls this before each test, while the registrations last for the whole process.
    // The flag lets only the first call through, so the same names are not registered again.
    static bool done = false;
    if (done) return;
    done = true;
    TypeRegistry& r = Registry();
    r.Enum<Mood>("ProbeMood", {{"Calm", 0}, {"Angry", 1}});
    // "ProbeTuning" is the name asset files put under "type", and the field strings are the JSON
    // keys. Renaming a string here means changing the JSON in the tests too.
    r.Record<Tuning>("ProbeTuning").Field("speed", &Tuning::speed).Field("steps", &Tuning::steps);
    r.Component<ContentProbe>("ContentProbe")
        .Field("count", &ContentProbe::count)
        .Field("speed", &ContentProbe::speed)
        .Field("flag", &ContentProbe::flag)
        .Field("label", &ContentProbe::label)
        .Field("mood", &ContentProbe::mood)
        .Field("offset", &ContentProbe::offset)
        .Field("tint", &ContentProbe::tint)
        .Field("tuning", &ContentProbe::tuning)
        .Field("tunings", &ContentProbe::tunings)
        .Field("target", &ContentProbe::target)
        .Field("peer", &ContentProbe::peer)
        .Field("shared", &ContentProbe::shared)
        .Field("onFire", &ContentProbe::onFire)
        .Op("Receive", &ContentProbe::Receive);
}

// Gives each test its own content root on disk with a project file and one shared asset. A test
// adds its files with Write and then builds a World on root; that World is local to the test body,
// so it is gone before TearDown deletes the files.
class ContentTest : public ::testing::Test
{
protected:
    // The process id keeps parallel runs apart and the test name keeps tests of one run apart.
    // GoogleTest builds a new fixture for each test, so this initialiser sees the name of the test
    // about to run.
    fs::path root = fs::temp_directory_path() / ("zefa-content-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override
    {
        RegisterProbe();
        RegisterEngineTypes();
        // A run that was killed never reached TearDown, and process ids come round again, so an
        // old folder may still be here. Removing a path that does not exist is no error.
        fs::remove_all(root);
        // The order of the names matters: a layer's number is its place in the list, so "UI" is 1.
        // The tag list is also what makes "Player" acceptable and "Boss" unknown.
        Write("project.json", R"({"tags": ["Untagged", "Player"], "layers": ["Default", "UI"]})");
        Write("assets/Shared.json", R"({"type": "ProbeTuning", "fields": {"speed": 4.5, "steps": [1, 2]}})");
    }
    void TearDown() override { fs::remove_all(root); }
    void Write(const std::string& rel, const std::string& text)
    {
        // Creates the subfolder on first use, so tests can write to templates, scenes, assets or
        // sprites without preparing them.
        fs::create_directories((root / rel).parent_path());
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the next line can load it. Opening it also empties an existing file, which lets a
        // loop rewrite the same name.
        std::ofstream(root / rel) << text;
    }
};

// The valid template that other tests build on. Paths in references start with the root's own
// name, "Root/Child". Both objects carry a ContentProbe, so component references and the event
// binding have something to find, and both name the asset "Shared" so that sharing can be checked.
const char* kGood = R"({
  "root": {
    "name": "Root", "tag": "Player", "layer": "UI", "position": [1, 2, 3],
    "components": [{"type": "ContentProbe", "fields": {
      "count": 7, "speed": 2.5, "flag": true, "label": "hello", "mood": "Angry",
      "offset": [0, 1, 0], "tint": "#ff000080",
      "tuning": {"speed": 3, "steps": [4, 5, 6]},
      "tunings": [{"speed": 1}, {"speed": 2}],
      "target": {"ref": "Root/Child"},
      "peer": {"ref": "Root/Child"},
      "shared": {"asset": "Shared"},
      "onFire": [{"target": "Root/Child", "op": "Receive", "arg": 3}]
    }}],
    "children": [
      {"name": "Child", "active": false, "components": [{"type": "ContentProbe", "fields": {"shared": {"asset": "Shared"}}}]}
    ]
  }
})";
} // namespace

TEST_F(ContentTest, TemplateInstantiatesWithFieldsReferencesAssetsAndBindings)
{
    Write("templates/Good.json", kGood);
    World world({root, 1});
    GameObject* go = world.Instantiate("Good");
    // A null result ends the test here, because the lines below dereference go. The last log entry
    // is printed as the reason.
    ASSERT_NE(go, nullptr) << (world.log.Entries().empty() ? "" : world.log.Entries().back().text);
    auto* p = go->GetComponent<ContentProbe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(go->tag, "Player");
    EXPECT_EQ(go->layer, 1);
    EXPECT_EQ(go->transform()->position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(p->count, 7);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->label, "hello");
    EXPECT_EQ(p->mood, Mood::Angry);
    // The last two hex digits are alpha: 80 in hex is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(p->tint.a, 128.0f / 255.0f, 1e-6);
    EXPECT_EQ(p->tuning.steps, (std::vector<int32_t>{4, 5, 6}));
    ASSERT_EQ(p->tunings.size(), 2u);
    EXPECT_FLOAT_EQ(p->tunings[1].speed, 2.0f);
    // Find returns the child although it is inactive, as the activeSelf check below confirms.
    GameObject* child = go->transform()->Find("Child")->gameObject();
    EXPECT_EQ(p->target.Get(), child);
    auto* childProbe = child->GetComponent<ContentProbe>();
    EXPECT_EQ(p->peer.Get(), childProbe);
    EXPECT_FALSE(child->activeSelf());
    // Assets are one shared instance per world.
    ASSERT_TRUE(p->shared);
    EXPECT_EQ(p->shared.get(), childProbe->shared.get());
    EXPECT_FLOAT_EQ(p->shared->speed, 4.5f);
    // The binding stored in the file passes 3 to Receive on the child's probe, which started at 0.
    // The child being inactive does not stop the call.
    p->onFire.Invoke();
    EXPECT_EQ(childProbe->received, 3);
    // A second instance is independent of the first.
    GameObject* again = world.Instantiate("Good");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->GetComponent<ContentProbe>()->target.Get(), child);
}

// An instance's own name takes the place of its template's root name in a path. "Pair/B/Child"
// therefore goes through B, which is Good's root, to the object Good itself calls "Root/Child".
TEST_F(ContentTest, ReferencesReachIntoTemplateInstancesAndNameTheTemplateWhenTheyMiss)
{
    // Good's root refers to its own child; Pair holds two instances of Good, Scene an instance of Pair.
    Write("templates/Good.json", kGood);
    Write("templates/Pair.json", R"({"root": {"name": "Pair", "children": [
      {"name": "A", "template": "Good"}, {"name": "B", "template": "Good", "position": [5, 0, 0]},
      {"name": "Wire", "components": [{"type": "ContentProbe", "fields": {
        "target": {"ref": "Pair/B/Child"}, "peer": {"ref": "Pair/A/Child"},
        "onFire": [{"target": "Pair/B/Child", "op": "Receive", "arg": 2}]}}]}]}})");
    // Far's path crosses two templates: Inner stands for Pair's root and A for Good's root, so it
    // ends at the Child of that one Good instance.
    Write("templates/Scene.json", R"({"root": {"name": "Scene", "children": [
      {"name": "Inner", "template": "Pair"},
      {"name": "Far", "components": [{"type": "ContentProbe", "fields": {"target": {"ref": "Scene/Inner/A/Child"}}}]}]}})");
    World world({root, 1});
    GameObject* scene = world.Instantiate("Scene");
    ASSERT_NE(scene, nullptr) << (world.log.Entries().empty() ? "" : world.log.Entries().back().text);
    Transform* pair = scene->transform()->Find("Inner");
    GameObject* childA = pair->Find("A")->Find("Child")->gameObject();
    GameObject* childB = pair->Find("B")->Find("Child")->gameObject();
    auto* wire = pair->Find("Wire")->gameObject()->GetComponent<ContentProbe>();
    EXPECT_EQ(wire->target.Get(), childB);
    EXPECT_EQ(wire->peer.Get(), childA->GetComponent<ContentProbe>());
    wire->onFire.Invoke();
    EXPECT_EQ(childB->GetComponent<ContentProbe>()->received, 2);
    // A and B come from the same template, so a path resolved to the wrong instance would show up
    // here as 2.
    EXPECT_EQ(childA->GetComponent<ContentProbe>()->received, 0);
    // Through two instances; and each instance's own references stay its own.
    EXPECT_EQ(scene->transform()->Find("Far")->gameObject()->GetComponent<ContentProbe>()->target.Get(),
              childA);
    EXPECT_EQ(pair->Find("B")->gameObject()->GetComponent<ContentProbe>()->target.Get(), childB);

    struct Case
    {
        const char* name;
        const char* ref;
        const char* field;
        const char* fragment;
    };
    // The first two paths enter an instance, so the message names the template and translates the
    // path: "Bad/Inst/Nope" becomes "Root/Nope" in Good. Plain has no template behind it, so a
    // miss there gets the general message.
    const Case cases[] = {
        {"past the instance", "Bad/Inst/Nope", "target",
         "reference \"Bad/Inst/Nope\" names no object inside template \"Good\" (instance \"Bad/Inst\", "
         "looked for "
         "\"Root/Nope\" in templates/Good.json)"},
        {"two instances deep", "Bad/Two/A/Missing", "target",
         "inside template \"Good\" (instance \"Bad/Two/A\""},
        {"through a plain object", "Bad/Plain/Child", "target", "names no object of this file"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Rewrites the same file on each turn with another field and path spliced in. Good.json
        // and Pair.json from the first half of the test are still on disk and supply the
        // instances.
        Write("templates/Bad.json", std::string(R"({"root": {"name": "Bad", "children": [
      {"name": "Inst", "template": "Good"}, {"name": "Two", "template": "Pair"}, {"name": "Plain"},
      {"name": "Wire", "components": [{"type": "ContentProbe", "fields": {")") +
                                        c.field + R"(": {"ref": ")" + c.ref + R"("}}}]}]}})");
        // A new world for each turn, so nothing loaded from the previous Bad.json can answer for
        // the rewritten one.
        World bad({root, 1});
        ContentError error;
        EXPECT_EQ(bad.content().Instantiate("Bad", nullptr, &error), nullptr);
        EXPECT_NE(error.ToString().find(c.fragment), std::string::npos) << error.ToString();
        // The fault is reported where the reference is written, in Bad.json on Wire, and not in
        // the template where the search ended.
        EXPECT_EQ(error.file, "templates/Bad.json");
        EXPECT_EQ(error.objectPath, "Bad/Wire");
        EXPECT_EQ(error.field, c.field);
    }
}

TEST_F(ContentTest, MalformedFilesGiveOneClearError)
{
    struct Case
    {
        const char* name;
        std::string text;
        int line;             // expected line, 0 when not checked
        const char* fragment; // expected in the message
    };
    // 100000 open brackets that are never closed. The case expects an error about depth, so the
    // nesting limit has to be met before the missing end is.
    std::string deep(100000, '[');
    const Case cases[] = {
        {"truncated", std::string(kGood).substr(0, 200), 0, "Truncated.json:"},
        {"unknown type", R"({"root": {"name": "R",
 "components": [{"type": "Nope"}]}})", 2, "unknown component type \"Nope\""},
        {"unknown field", R"({"root": {"name": "R", "components": [{"type": "ContentProbe", "fields": {
  "cuont": 1}}]}})", 2, "has no field \"cuont\""},
        {"wrong value type", R"({"root": {"name": "R", "components": [{"type": "ContentProbe", "fields": {
  "count": "seven"}}]}})", 2, "expected an integer"},
        {"out of range", R"({"root": {"name": "R", "components": [{"type": "ContentProbe", "fields": {"count": 3000000000}}]}})", 1, "in range"},
        {"dangling reference", R"({"root": {"name": "R", "components": [{"type": "ContentProbe", "fields": {
  "target": {"ref": "R/Missing"}}}]}})", 2, "names no object"},
        {"unknown enum", R"({"root": {"name": "R", "components": [{"type": "ContentProbe", "fields": {"mood": "Sad"}}]}})", 1, "unknown enum value"},
        {"unknown op", R"({"root": {"name": "R", "components": [{"type": "ContentProbe", "fields": {"onFire": [{"target": "R", "op": "Nope"}]}}]}})", 1, "bindable operation \"Nope\""},
        {"bad tag", R"({"root": {"name": "R", "tag": "Boss"}})", 1, "unknown tag"},
        {"deep nesting", R"({"root": )" + deep, 1, "depth"},
        {"missing asset", R"({"root": {"name": "R", "components": [{"type": "ContentProbe", "fields": {"shared": {"asset": "Nope"}}}]}})", 1, "no such asset"},
        {"escaping asset", R"({"root": {"name": "R", "components": [{"type": "ContentProbe", "fields": {"shared": {"asset": "../../etc/passwd"}}}]}})", 1, "refused"},
        {"self template", R"({"root": {"name": "R", "children": [{"name": "C", "template": "Self template"}]}})", 1, "contains itself"},
        {"missing sprite", R"({"root": {"name": "R", "components": [{"type": "Image", "fields": {"sprite": "stra"}}]}})", 1, "sprite \"stra\" has no file sprites/stra.svg"},
        {"escaping sprite", R"({"root": {"name": "R", "components": [{"type": "Image", "fields": {"sprite": "../sprites/star"}}]}})", 1, "has no file"},
    };
    // The file exists so that "../sprites/star" would reach a real sprite if the path were
    // followed. Its refusal then comes from the form of the name, not from a missing file.
    Write("sprites/star.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\"/>");
    Write("templates/Sprite.json", R"({"root": {"name": "R", "components": [{"type": "Image", "fields": {"sprite": "star"}}]}})");
    {
        // The counterpart to the two sprite cases: the same component with a correct name loads,
        // so their failures come from the name alone.
        World world({root, 1});
        ContentError error;
        EXPECT_NE(world.content().Instantiate("Sprite", nullptr, &error), nullptr) << error.ToString();
    }
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string file = c.name;
        // The file name is the case name with a capital first letter, and some cases depend on it.
        // "self template" becomes "Self template", the very name its text instantiates, and
        // "truncated" expects "Truncated.json:" in the message.
        file[0] = static_cast<char>(std::toupper(file[0]));
        if (file == "Truncated") file = "Truncated";
        Write("templates/" + file + ".json", c.text);
        // Starts each case with an empty world, so the object count at the end speaks for this
        // load alone.
        World world({root, 1});
        ContentError error;
        EXPECT_EQ(world.content().Instantiate(file, nullptr, &error), nullptr);
        EXPECT_NE(error.ToString().find(c.fragment), std::string::npos) << error.ToString();
        EXPECT_NE(error.ToString().find(".json"), std::string::npos) << error.ToString();
        if (c.line)
        {
            EXPECT_EQ(error.line, c.line) << error.ToString();
        }
        EXPECT_EQ(world.objectCount(), 0u); // nothing half-made is left behind
    }
}

TEST_F(ContentTest, PathsLeavingTheRootAndHugeFilesAreRefused)
{
    World world({root, 1});
    ContentError error;
    // These cover climbing out at the start and in the middle, an absolute path, an empty name, an
    // empty segment and a backslash. No such files are written; the message must say refused, so a
    // plain "not found" would not pass.
    for (const char* path : {"../secret", "/etc/passwd", "a/../../b", "", "a//b", "a\\b"})
    {
        SCOPED_TRACE(path);
        EXPECT_EQ(world.content().Instantiate(path, nullptr, &error), nullptr);
        EXPECT_NE(error.message.find("refused"), std::string::npos) << error.ToString();
    }
    fs::create_directories(root / "templates");
    {
        // Seeking 50 MiB ahead and writing one byte gives a file of 52428801 bytes without writing
        // that much data. The inner block closes the stream, so the size is final before the load.
        std::ofstream big(root / "templates" / "Big.json");
        big.seekp(50 * 1024 * 1024);
        big << ' ';
    }
    EXPECT_EQ(world.content().Instantiate("Big", nullptr, &error), nullptr);
    EXPECT_NE(error.ToString().find("Big.json"), std::string::npos);
    EXPECT_FALSE(error.message.empty());
}

TEST_F(ContentTest, TheGameLoadsOnlyRealFilesAndUsableNumbers)
{
    // The game's own loads refuse what check-content refuses: a FIFO would block the level start for
    // ever, a link can lead anywhere, 1e39 reads as infinity and a fan-out can make millions of objects.
    Write("templates/Real.json", R"({"root": {"name": "Real"}})");
    // The link's target is relative to the link's own folder, so it leads to the valid Real.json.
    // The refusal can then only be about the link.
    fs::create_symlink("Real.json", root / "templates" / "Linked.json");
    // Nothing ever opens this pipe for writing, so a plain blocking read of it would hang the test
    // instead of failing it.
    ASSERT_EQ(mkfifo((root / "templates" / "Pipe.json").c_str(), 0600), 0);
    fs::create_directories(root / "templates" / "Folder.json");
    // The largest float is about 3.4e38, so 1e39 is valid JSON but does not fit a finite
    // coordinate.
    Write("templates/Far.json", R"({"root": {"name": "Far", "position": [0, 1e39, 0]}})");
    std::string hundred;
    for (int i = 0; i < 150; ++i)
        hundred += std::string(i ? "," : "") + "{\"name\": \"C" + std::to_string(i) + "\"}";
    Write("templates/Wide.json", R"({"root": {"name": "Wide", "children": [)" + hundred + "]}}");
    std::string wide;
    for (int i = 0; i < 150; ++i)
        wide +=
            std::string(i ? "," : "") + "{\"name\": \"W" + std::to_string(i) + "\", \"template\": \"Wide\"}";
    // Neither file is large; the count comes from multiplying. Each of the 150 instances of Wide
    // brings a root and 150 children, so 150 * 151 + 1 = 22651 objects, above the limit of 20000.
    Write("templates/Fan.json", R"({"root": {"name": "Fan", "children": [)" + wide + "]}}");
    struct Case
    {
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        {"Linked", "template \"Linked\" is a link"},
        {"Pipe", "template \"Pipe\" is not a regular file"},
        {"Folder", "template \"Folder\" is not a regular file"},
        {"Far", "\"position\" must be [x, y, z] of numbers within"},
        {"Fan", "more than 20000 objects"},
    };
    World world({root, 1});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        ContentError error;
        EXPECT_EQ(world.content().Instantiate(c.path, nullptr, &error), nullptr);
        EXPECT_NE(error.ToString().find(c.expected), std::string::npos) << error.ToString();
    }
    // Loaded in the same world after the five refusals, which shows that they leave it usable and
    // that a regular file still passes.
    EXPECT_NE(world.content().Instantiate("Real"), nullptr);
}

TEST_F(ContentTest, CheckFileCoversEveryKind)
{
    Write("templates/Good.json", kGood);
    Write("scenes/Main.json", R"({"objects": [{"name": "A"}, {"name": "B", "template": "Good"}]})");
    Write("assets/Broken.json", R"({"type": "ProbeTuning", "fields": {"speed": "fast"}})");
    World world({root, 1});
    int faults = 0;
    // AllFiles must find Broken.json without being given its name. The only fault planted is its
    // text value for the number speed, so a failure that names another file is wrong.
    for (const auto& f : world.content().AllFiles())
    {
        ContentError e;
        if (!world.content().CheckFile(f, e))
        {
            ++faults;
            EXPECT_NE(e.ToString().find("Broken.json"), std::string::npos) << e.ToString();
        }
    }
    // The count also catches an empty file list, which would pass the loop without checking
    // anything.
    EXPECT_EQ(faults, 1);
}

TEST_F(ContentTest, AsyncSceneLoadHoldsAtNinetyPercentUntilAllowed)
{
    Write("templates/Good.json", kGood);
    Write("scenes/First.json", R"({"objects": [{"name": "Keep"}, {"name": "Drop"}]})");
    Write("scenes/Second.json", R"({"objects": [{"name": "New", "template": "Good"}]})");
    World world({root, 1});
    ASSERT_TRUE(world.LoadSceneNow("First"));
    // Has to come before the switch: Keep and Drop are from the same scene, and this call is the
    // only difference between them.
    world.DontDestroyOnLoad(world.Find("Keep"));
    auto op = world.LoadSceneAsync("Second");
    // Set before the first Step, so the load has no chance to activate the scene by itself.
    op->allowSceneActivation = false;
    // Ten steps give the load time to get as far as it can. It must then wait at 0.9 with First
    // still active, however many steps follow.
    for (int i = 0; i < 10; ++i) world.Step(0.016f);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(world.activeScene()->name, "First");
    op->allowSceneActivation = true;
    // One step after permission is enough to finish the operation and switch scenes.
    world.Step(0.016f);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(world.activeScene()->name, "Second");
    EXPECT_NE(world.Find("Keep"), nullptr);
    EXPECT_EQ(world.Find("Drop"), nullptr);
    EXPECT_NE(world.Find("New"), nullptr);
    EXPECT_NE(world.FindObjectOfType<ContentProbe>(), nullptr);
}

// A load that cannot succeed must still finish. Code waiting on isDone would otherwise wait for
// ever, so failure is told by the error text and not by isDone staying false.
TEST_F(ContentTest, MissingSceneEndsTheLoadWithAnError)
{
    World world({root, 1});
    auto op = world.LoadSceneAsync("Nowhere");
    for (int i = 0; i < 4; ++i) world.Step(0.016f);
    EXPECT_TRUE(op->isDone);
    EXPECT_NE(op->error.find("no such scene"), std::string::npos) << op->error;
}

TEST_F(ContentTest, UnusedAssetsAreReleasedAndHeldOnesKept)
{
    World world({root, 1});
    // Keeping this pointer is what makes the asset count as used when UnloadUnusedAssets runs
    // below.
    auto held = world.content().LoadAsset<Tuning>("Shared");
    Write("assets/Other.json", R"({"type": "ProbeTuning", "fields": {"speed": 2}})");
    // The returned pointer dies at the end of the statement, so afterwards no one outside the
    // library holds Other. The value 99 marks this instance, to tell it from one read again from
    // the file.
    world.content().LoadAsset<Tuning>("Other")->speed = 99.0f; // a change nobody keeps
    // Two assets are loaded and one is held, so exactly one is released.
    EXPECT_EQ(world.content().UnloadUnusedAssets(), 1u);
    // The same address proves that the held asset was kept, not dropped and loaded again with
    // equal values.
    EXPECT_EQ(world.content().LoadAsset<Tuning>("Shared").get(), held.get());
    EXPECT_FLOAT_EQ(world.content().LoadAsset<Tuning>("Other")->speed, 2.0f); // read afresh
}
