// The level content contract as one table, and the check that instantiates each level and its
// companions to hold them against it.
#include "game/level/LevelContract.h"
#include "engine/Animator.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/ui/Joystick.h"
#include "game/boot/Black.h"
#include "game/boot/GameConfig.h"
#include "game/boot/GameManagerHelper.h"
#include "game/boot/ZefaPrefab.h"
#include "game/camera/CamShake.h"
#include "game/camera/CameraFollow.h"
#include "game/level/CamControlTrigger.h"
#include "game/level/FinishCollider.h"
#include "game/level/LevelManagerSimple.h"
#include "game/level/Partners.h"
#include "game/level/StageSetupSimple.h"
#include "game/player/BreakApart.h"
#include "game/player/PlayerCollider.h"
#include "game/player/DragController.h"
#include "game/player/DragMover.h"
#include "game/player/PlayerMovementController.h"
#include "game/player/ZefaPlayerController.h"
#include "game/ui/CanvasManager.h"
#include <algorithm>
#include <filesystem>
#include <set>

namespace game
{
// Flattens the template once into two parallel vectors, so entry i of _active belongs to entry i
// of _objects. Inactive objects are listed too, and the checks decide for themselves whether
// activity matters. The tree keeps raw pointers, so it must not be used after the template is
// destroyed.
ContractTree::ContractTree(engine::GameObject& root, const engine::ProjectSettings& project)
    : _root(&root), _project(&project)
{
    // Tree order, parents before children, carrying "active within the template" down.
    std::vector<std::pair<engine::GameObject*, bool>> stack{{&root, root.activeSelf()}};
    while (!stack.empty())
    {
        // The pair is copied out, because popping it and pushing the children would invalidate a
        // reference into the stack.
        auto [go, active] = stack.back();
        stack.pop_back();
        _objects.push_back(go);
        _active.push_back(active);
        const auto& children = go->transform()->children();
        // Children go on in reverse because the stack hands back the last one first. For children
        // A and B, B is pushed before A, so A and its whole subtree are listed before B. A child
        // counts as active only if its parents up to the root are active as well.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.emplace_back((*it)->gameObject(), active && (*it)->gameObject()->activeSelf());
    }
}

// Answers from the flags gathered at construction, so later switches are not seen. An object
// outside the template counts as inactive.
bool ContractTree::ActiveInTemplate(const engine::GameObject& go) const
{
    for (std::size_t i = 0; i < _objects.size(); ++i)
        if (_objects[i] == &go) return _active[i];
    return false;
}

// Builds the path from the object upwards by putting each parent's name in front, ending at the
// template root, for example "Lv3/Stage/Sun" for an object two levels down.
std::string ContractTree::PathOf(const engine::GameObject& go) const
{
    std::string path = go.name;
    for (const engine::Transform* t = go.transform(); t != _root->transform() && t->parent();)
    {
        t = t->parent();
        path = t->gameObject()->name + "/" + path;
    }
    return path;
}

namespace
{
using Fault = std::optional<std::string>;
// An empty optional means the row holds. A fault with an empty string means the item is simply
// absent, and a fault with text carries a detail that CheckContract prints in parentheses.
const Fault kOk = std::nullopt;

// Returns inactive objects as well, in tree order; a caller that needs an active one has to test
// that itself.
std::vector<engine::GameObject*> Tagged(const ContractTree& tree, std::string_view tag)
{
    std::vector<engine::GameObject*> out;
    for (engine::GameObject* go : tree.objects())
        if (go->CompareTag(tag)) out.push_back(go);
    return out;
}

/// A role looked up by type: present on an active object, else missing.
template <class T> Fault Present(const ContractTree& tree)
{
    return tree.FindFirst<T>() ? kOk : Fault("");
}

// Gives null when the tree has no active level manager. The rows that use it then pass, because
// OneLevelManager already reports that fault.
LevelManagerSimple* Level(const ContractTree& tree)
{
    return tree.FindFirst<LevelManagerSimple>();
}

ZefaPlayerController* Character(const ContractTree& tree)
{
    return tree.FindFirst<ZefaPlayerController>();
}

/// A character that moves itself (walked by the joystick, flown by the simple runner's drag) rides no
/// path; every other character is carried along the level's path by its follower.
bool MovesItself(const ZefaPlayerController& c)
{
    // Both movers are looked for on the controller's own object, not on its children.
    const engine::GameObject& go = *c.gameObject();
    return go.GetComponent<DragMover>() || go.GetComponent<PlayerMovementController>();
}

/// The rig, camera and path rows only bind with a player: a level without one has no running rig.
bool HasPlayer(const ContractTree& tree)
{
    const LevelManagerSimple* level = Level(tree);
    return level && level->hasPlayer;
}

Fault OneLevelManager(const ContractTree& tree)
{
    // Zero and several are both faults, but only several needs a detail: two managers are reported
    // as "2 found" with the note on which one is read.
    const std::size_t n = tree.Found<LevelManagerSimple>().size();
    if (n == 1) return kOk;
    return n == 0 ? Fault("") : Fault(std::to_string(n) + " found; the level start reads the first");
}

Fault StageSetups(const ContractTree& tree)
{
    const LevelManagerSimple* level = Level(tree);
    // Passing here avoids a second fault for the same cause, since the level manager has a row of
    // its own. Many checks below follow this pattern for what they depend on.
    if (!level) return kOk;
    for (std::size_t j = 0; j < level->levelStages.size(); ++j)
    {
        const engine::GameObject* stage = level->levelStages[j].Get();
        // The first bad stage ends the check, so a level with several shows them one run at a
        // time.
        if (!stage) return "levelStages[" + std::to_string(j) + "] is not set";
        if (!stage->GetComponent<StageSetupSimple>()) return "on stage root " + tree.PathOf(*stage);
    }
    return kOk;
}

Fault SunLight(const ContractTree& tree)
{
    for (engine::GameObject* go : tree.objects())
        if (go->name == "Sun" && tree.ActiveInTemplate(*go) && go->GetComponent<engine::Light>()) return kOk;
    return Fault("");
}

Fault MainCamera(const ContractTree& tree)
{
    for (engine::GameObject* go : Tagged(tree, "MainCamera"))
        if (auto* cam = go->GetComponent<engine::Camera>();
            cam && cam->enabled() && tree.ActiveInTemplate(*go))
            return kOk;
    return Fault("");
}

Fault Rig(const ContractTree& tree)
{
    // A level without a player needs no rig, so the row does not bind there.
    if (!HasPlayer(tree)) return kOk;
    return Present<ICameraFollow>(tree);
}

Fault RigLayout(const ContractTree& tree)
{
    // Looks for the concrete CameraFollow, while the row before accepts whatever implements
    // ICameraFollow. A level with another implementation therefore passes here unchecked.
    const CameraFollow* rig = HasPlayer(tree) ? tree.FindFirst<CameraFollow>() : nullptr;
    if (!rig) return kOk;
    // Missing names the absent part of the layout, or gives null when the layout is complete.
    if (const char* missing = CameraRigLayout::Of(rig->transform()).Missing())
        return "under " + tree.PathOf(*rig->gameObject()) + ": " + missing;
    return kOk;
}

Fault RunningCameraOnRig(const ContractTree& tree)
{
    const LevelManagerSimple* level = Level(tree);
    const CameraFollow* rig = HasPlayer(tree) ? tree.FindFirst<CameraFollow>() : nullptr;
    if (!level || !rig) return kOk;
    // Must come before the comparison and the message below, which both rely on gameCam being set.
    if (!level->gameCam) return std::string("gameCam is not set");
    // The rig drives the first virtual camera under it, as CameraFollow::Setup picks it.
    const auto* ridden = rig->gameObject()->GetComponentInChildren<engine::VirtualCamera>(true);
    // Compares identity, not settings: a second camera with the same values elsewhere in the level
    // still fails.
    if (ridden == level->gameCam.Get()) return kOk;
    return "gameCam " + tree.PathOf(*level->gameCam->gameObject()) + " is not the virtual camera the rig " +
           tree.PathOf(*rig->gameObject()) + " carries";
}

Fault ShakeOnRig(const ContractTree& tree)
{
    // Presence is tested through the interface first. The position test that follows applies only
    // when both the shake and the rig are the concrete types.
    if (Fault missing = Present<ICameraShake>(tree)) return missing;
    const CamShake* shake = tree.FindFirst<CamShake>();
    const CameraFollow* rig = tree.FindFirst<CameraFollow>();
    if (!shake || !rig || shake->transform()->IsChildOf(rig->transform())) return kOk;
    return "it sits on " + tree.PathOf(*shake->gameObject()) + ", off the camera rig";
}

Fault LevelPath(const ContractTree& tree)
{
    const LevelManagerSimple* level = Level(tree);
    if (!level || !level->hasPlayer) return kOk;
    // The level's own character may move itself; "ZefaPlayer" brought in instead rides the path.
    if (const ZefaPlayerController* c = Character(tree); c && MovesItself(*c)) return kOk;
    // Only the first spline is tested, because that is the one the carrier rides. The empty test
    // has to come before front().
    return !level->levelSplines.empty() && level->levelSplines.front() ? kOk : Fault("");
}

Fault StageStartTriggers(const ContractTree& tree)
{
    const LevelManagerSimple* level = Level(tree);
    // Fewer than two stages need no trigger. Returning here also keeps the unsigned subtraction
    // below from wrapping round on an empty list.
    if (!level || level->levelStages.size() < 2) return kOk;
    std::size_t triggers = 0;
    // Counts objects tagged "ST" that have a trigger collider, active or not. Four stages need
    // three; with two the fault reads "2 for 4 stages".
    for (engine::GameObject* go : Tagged(tree, "ST"))
        if (auto* c = go->GetComponent<engine::Collider>(); c && c->isTrigger) ++triggers;
    const std::size_t needed = level->levelStages.size() - 1;
    if (triggers >= needed) return kOk;
    return std::to_string(triggers) + " for " + std::to_string(level->levelStages.size()) + " stages";
}

Fault CamZones(const ContractTree& tree)
{
    for (engine::GameObject* go : Tagged(tree, "Cam"))
        if (!go->GetComponent<CamControlTrigger>()) return "on zone " + tree.PathOf(*go);
    return kOk;
}

Fault ItemLayers(const ContractTree& tree)
{
    // The gate triggers' tag table (TriggerManager) acts on these tags only on these layers.
    static constexpr std::pair<const char*, const char*> kPairs[] = {
        {"Obstacle", "Obstacle"},   {"Oje", "Collectible"},    {"Bracelet", "Collectible"},
        {"Suprise", "Collectible"}, {"Tattoo", "Collectible"},
    };
    // Layers are resolved by name through the project settings, so renumbering layers there does
    // not break the check. A "Bracelet" on the "Obstacle" layer is reported with its path; the
    // first mismatch ends the check.
    for (const auto& [tag, layer] : kPairs)
        for (engine::GameObject* go : Tagged(tree, tag))
            if (go->layer != tree.project().LayerOf(layer))
                return tree.PathOf(*go) + " is tagged \"" + tag + "\" but not on layer \"" + layer + "\"";
    return kOk;
}

Fault PlayerTag(const ContractTree& tree)
{
    // One collider that has the tag and a controller on itself or above it is enough; other tagged
    // objects do not matter.
    for (engine::GameObject* go : Tagged(tree, "Player"))
        if (go->GetComponent<engine::Collider>() && go->GetComponentInParent<ZefaPlayerController>())
            return kOk;
    // Without a character the row passes, because the absent controller is reported by its own
    // row.
    return Character(tree) ? Fault("") : kOk;
}

Fault PathFollower(const ContractTree& tree)
{
    const ZefaPlayerController* c = Character(tree);
    // The conditional binds more loosely than the ||, so the whole chain is its test. The null
    // test must stay first, as the later terms dereference the character.
    return !c || c->pathFollower || MovesItself(*c) ? kOk : Fault("");
}

Fault JoystickForDrag(const ContractTree& tree)
{
    // Only a character steered by a DragController needs the joystick, so other templates pass
    // without one.
    if (!tree.FindFirst<DragController>()) return kOk;
    return Present<engine::Joystick>(tree);
}

Fault RunnerHolder(const ContractTree& tree)
{
    // Runs three tests in turn and reports the first that fails: the orthographic camera, the
    // game-state holder, then the canvas that starts its game.
    const PlayerMovementController* runner = tree.FindFirst<PlayerMovementController>();
    if (!runner) return kOk;
    if (!runner->ortho) return std::string("PlayerMovementController.ortho is not set");
    if (Fault missing = Present<GameManagerHelper>(tree)) return missing;
    // The holder's game starts on the first press of the start screen; without one the runner never flies.
    return tree.FindFirst<CanvasManager>() ? kOk : Fault("no CanvasManager starts its game");
}

Fault CharacterAnimator(const ContractTree& tree)
{
    const ZefaPlayerController* c = Character(tree);
    return !c || c->GetComponent<engine::Animator>() ? kOk : Fault("");
}

Fault RootHud(const ContractTree& tree)
{
    const ZefaPrefab* root = tree.FindFirst<ZefaPrefab>();
    if (!root) return kOk;
    // Tested before the transform is read, since everything below starts from gameUI.
    if (!root->gameUI) return std::string("ZefaPrefab.gameUI is not set");
    // The level start shows gameUI before it looks for the HUD, so gameUI's own switch does not count.
    const engine::Transform* top = root->gameUI->transform();
    // Showing gameUI does not wake the objects above it, so an inactive ancestor would keep the
    // HUD asleep. That case is a fault whatever lies below.
    if (top->parent() && !tree.ActiveInTemplate(*top->parent()->gameObject())) return Fault("");
    for (engine::GameObject* go : tree.objects())
    {
        if (!go->GetComponent<IHud>() || !go->transform()->IsChildOf(top)) continue;
        bool active = true;
        // Walks from the HUD up to gameUI without including it. With gameUI/Panel/Hud, both Hud
        // and Panel must be switched on, while gameUI may be off.
        for (const engine::Transform* t = go->transform(); t != top; t = t->parent())
            active = active && t->gameObject()->activeSelf();
        if (active) return kOk;
    }
    return "under " + tree.PathOf(*root->gameUI);
}

Fault RootHaptics(const ContractTree& tree)
{
    const ZefaPrefab* root = tree.FindFirst<ZefaPrefab>();
    // Looks on the root's own object only; a haptics component on a child does not satisfy the
    // row.
    return !root || root->gameObject()->GetComponent<IHaptics>() ? kOk : Fault("");
}

Fault RootFade(const ContractTree& tree)
{
    const ZefaPrefab* root = tree.FindFirst<ZefaPrefab>();
    // Tests only that the reference is set, not whether the object behind it is active.
    return !root || root->black ? kOk : Fault("");
}

/// The simple runner's rows bind only on a level whose player carries the star receiver.
const PlayerCollider* StarRunner(const ContractTree& tree)
{
    return tree.FindFirst<PlayerCollider>();
}

Fault FinishVolume(const ContractTree& tree)
{
    if (!StarRunner(tree)) return kOk;
    // One finish volume with a trigger collider is enough; others without one do not fail the
    // level.
    for (const FinishCollider* finish : tree.Found<FinishCollider>())
        if (auto* c = finish->GetComponent<engine::Collider>(); c && c->isTrigger) return kOk;
    return Fault("");
}

Fault StatusHolder(const ContractTree& tree)
{
    // A level without the star receiver passes, so this holder is asked for only where the star
    // runner reports to it.
    return !StarRunner(tree) || tree.FindFirst<GameManagerHelper>() ? kOk : Fault("");
}

Fault StarMeter(const ContractTree& tree)
{
    const PlayerCollider* p = StarRunner(tree);
    if (!p) return kOk;
    // The three references are tested in turn and the first unset one is named, so a second gap
    // shows up once the first is filled.
    if (!p->starValueImage) return std::string("starValueImage is not set");
    if (!p->statusValueText) return std::string("statusValueText is not set");
    if (!p->starCountText) return std::string("starCountText is not set");
    return kOk;
}

Fault RunnerBreakApart(const ContractTree& tree)
{
    const PlayerCollider* p = StarRunner(tree);
    if (!p) return kOk;
    // The receiver blows up the third child of the transform three levels above it.
    const engine::Transform* t = p->transform();
    // Stops early if the receiver sits less than three levels deep, leaving null for the test
    // below to catch.
    for (int i = 0; i < 3 && t; ++i)
        t = t->parent();
    // The order guards each step: the ancestor exists, it has at least three children, and only
    // then is index 2 read.
    if (t && t->childCount() > 2 && t->GetChild(2)->gameObject()->GetComponent<BreakApart>()) return kOk;
    return "PlayerCollider on " + tree.PathOf(*p->gameObject()) +
           " finds no BreakApart on the third child three levels up";
}

Fault ReceiverOnPlayerCollider(const ContractTree& tree)
{
    const PlayerCollider* p = StarRunner(tree);
    if (!p) return kOk;
    const auto* c = p->GetComponent<engine::Collider>();
    // Collider and tag must both be on the receiver's own object; a tagged collider on a child
    // does not count.
    return c && p->gameObject()->CompareTag("Player") ? kOk : Fault("on " + tree.PathOf(*p->gameObject()));
}

using C = ContractCarrier;
// Each row gives the template it applies to, the item, the reason printed with a fault, and the
// check. Row order is the order of the reports. A new check should pass when something it depends
// on has its own row, or one cause is reported twice. GameManagerHelper is listed twice on purpose
// of its use: the star runner needs it on a level, the drag runner on a player.
const ContractItem kContract[] = {
    {C::Level, "LevelManagerSimple",
     "the level start reads the stages, cameras and path from the one on the level", OneLevelManager},
    {C::Level, "StageSetupSimple",
     "the level start copies each stage's music, objects and end script from its root", StageSetups},
    {C::Level, "trigger tagged \"ST\"",
     "the player makes the next stage current inside one, so every stage after the first needs one",
     StageStartTriggers},
    {C::Level, "object \"Sun\" with a Light",
     "the orchestrator finds the scene light by this name for the thunder", SunLight},
    {C::Level, "main camera (a Camera tagged \"MainCamera\")",
     "the player, the camera rig and the field-of-view transition look through it", MainCamera},
    {C::Level, "CameraFollow", "the running camera rides this rig and the player's \"Cam\" zones drive it",
     Rig},
    {C::Level, "CameraFollow rig layout", "CameraFollow::Setup binds its transforms by child position",
     RigLayout},
    {C::Level, "LevelManagerSimple.gameCam on the rig",
     "the running camera must be the rig's virtual camera, or the view stays still while the runner leaves "
     "it",
     RunningCameraOnRig},
    {C::Level, "CamShake", "stage events and breaking obstacles shake the running camera through it",
     ShakeOnRig},
    {C::Level, "CamSlowMotionDelay", "stage events, falls and the victory dance slow the game through it",
     Present<ISlowMotion>},
    {C::Level, "CameraFOVLerp", "the level start finds the field-of-view transition (it may ship disabled)",
     Present<IFovTransition>},
    {C::Level, "CameraSmoothFollowZefa", "the final camera moves glide the end camera with it",
     Present<ICameraMover>},
    {C::Level, "spline in LevelManagerSimple.levelSplines",
     "the player's carrier rides the level's first spline", LevelPath},
    {C::Level, "CamControlTrigger", "the player hands the camera record of each \"Cam\" zone to the rig",
     CamZones},
    {C::Level, "layer of a tagged item",
     "the gate triggers ignore an obstacle or collectible on another layer", ItemLayers},
    {C::Level, "FinishCollider on a trigger", "the star runner wins only by entering a finish volume",
     FinishVolume},
    {C::Level, "GameManagerHelper", "the star runner reports its win and its crash to the game-state holder",
     StatusHolder},
    {C::Level, "PlayerCollider meter texts and image", "the star meter and the star total show through them",
     StarMeter},
    {C::Level, "BreakApart of the runner", "an obstacle blows the star runner apart through it",
     RunnerBreakApart},
    {C::Level, "PlayerCollider on a collider tagged \"Player\"",
     "obstacles, star strips and the finish find the receiver on the collider they meet",
     ReceiverOnPlayerCollider},
    {C::PersistentRoot, "ZefaPrefab", "the level start finds the persistent root by it", Present<ZefaPrefab>},
    {C::PersistentRoot, "UIManager",
     "the level start shows ZefaPrefab.gameUI, hands itself to the HUD in it, and level ends open its "
     "screens",
     RootHud},
    {C::PersistentRoot, "haptics front end on the root object",
     "stage vibrations and level ends reach haptics through the root's own object", RootHaptics},
    {C::PersistentRoot, "ZefaPrefab.black", "every level start fades in through it", RootFade},
    {C::Player, "ZefaPlayerController", "the level start sets up the character through it",
     Present<ZefaPlayerController>},
    {C::Player, "collider tagged \"Player\"",
     "obstacles smash only a collider tagged \"Player\" under the controller", PlayerTag},
    {C::Player, "ZefaPlayerController.pathFollower",
     "the first swipe starts the run on it and stage events set its speed", PathFollower},
    {C::Player, "Animator on the character", "runs, idles, defeats and the dance are its triggers",
     CharacterAnimator},
    {C::Player, "Joystick", "a character steered by a DragController reads the scene's on-screen joystick",
     JoystickForDrag},
    {C::Player, "GameManagerHelper",
     "the simple runner's drag runs only while the game-state holder reports a running game (started by "
     "the first press on a CanvasManager), and its orthographic camera turns the drag into world units",
     RunnerHolder},
};

// Sets only the file and the message; the other fields keep their defaults.
engine::ContentError Fail(const std::string& file, const std::string& message)
{
    engine::ContentError e;
    e.file = file;
    e.message = message;
    return e;
}

/// No entry at all; a link, FIFO or folder in its place is there, and the file check names its fault.
bool Absent(const std::filesystem::path& file)
{
    // symlink_status does not follow links, so a link with no target still counts as present. The
    // error code overload avoids an exception, and an error other than "not found" is not taken as
    // absence.
    std::error_code ec;
    return std::filesystem::symlink_status(file, ec).type() == std::filesystem::file_type::not_found;
}

/// Instantiates `path` under `holder`, checks it for `carrier`, and destroys it again.
void CheckTemplate(engine::World& world, engine::GameObject& holder, const std::string& path,
                   ContractCarrier carrier, ContractReport& report)
{
    // The file name doubles as the label of every fault found in this template, so it is built
    // before the first test.
    const std::string file = "templates/" + path + ".json";
    if (Absent(world.content().root() / file))
    {
        report.faults.push_back(
            Fail(file, "is missing: the level start instantiates \"" + path + "\" by name"));
        return;
    }
    // Loading is tried before instantiating, so a file that does not load is left to the file
    // check and not reported twice.
    if (!world.content().Preload("templates", path)) return; // the file check names what is wrong with it
    engine::GameObject* root = world.Instantiate(path, holder.transform());
    if (!root) return;
    // The tree points into the instance, so the checks must finish before DestroyImmediate below.
    // The faults hold copied text and outlive it.
    const ContractTree tree(*root, world.content().project());
    for (engine::ContentError& e : CheckContract(tree, carrier, file))
        report.faults.push_back(std::move(e));
    // A level that carries its own character is held to the player's rows as well.
    if (carrier == ContractCarrier::Level && tree.FindFirst<ZefaPlayerController>())
        for (engine::ContentError& e : CheckContract(tree, ContractCarrier::Player, file))
            report.faults.push_back(std::move(e));
    world.DestroyImmediate(root);
}

/// "Levels/Lv<n>" of every Lv*.json under templates/Levels and of every entry of the level order.
std::set<std::string> LevelPaths(engine::World& world, ContractReport& report)
{
    // A set merges a level that is found both on disk and in the order, so it is checked once. It
    // sorts as text, so "Levels/Lv10" comes before "Levels/Lv2".
    std::set<std::string> paths;
    const std::filesystem::path dir = world.content().root() / "templates" / "Levels";
    // With the error code a folder that cannot be read simply yields no entries, and the levels
    // named by the order are still examined below.
    std::error_code ec;
    // Every Lv*.json entry counts, links and FIFOs too: the level check then names what is wrong.
    for (auto it = std::filesystem::directory_iterator(dir, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
    {
        const std::string name = it->path().filename().string();
        // Searching from position 0 only makes rfind a prefix test. "Lv12.json" becomes
        // "Levels/Lv12", while "Menu.json" or "Lv12.txt" is skipped.
        if (name.rfind("Lv", 0) == 0 && it->path().extension() == ".json")
            paths.insert("Levels/" + it->path().stem().string());
    }
    const auto config = world.content().LoadAsset<GameConfig>("GameConfig");
    if (!config) return paths; // the file check reports a configuration that does not load
    // Made signed and wide so that the comparison with minRandomLevelStart works for negative
    // values too. The level index is 1-based: with 30 entries a start of 30 still leaves one level
    // to draw, and 31 is a fault.
    const auto count = static_cast<int64_t>(config->levelOrder.size());
    if (count == 0)
        report.faults.push_back(
            Fail("assets/GameConfig.json", "levelOrder is empty: the level start has no level to play"));
    else if (config->minRandomLevelStart > count)
        report.faults.push_back(Fail("assets/GameConfig.json",
                                     "minRandomLevelStart " + std::to_string(config->minRandomLevelStart) +
                                         " is past the last level index " + std::to_string(count) +
                                         ": random levels are drawn from it to the last"));
    for (const int32_t n : config->levelOrder)
    {
        const std::string path = "Levels/Lv" + std::to_string(n);
        // An absent level is reported here against the order and kept out of the set, so
        // CheckTemplate does not report the same file again. A number listed twice is reported
        // twice.
        if (Absent(world.content().root() / "templates" / (path + ".json")))
            report.faults.push_back(
                Fail("assets/GameConfig.json", "levelOrder lists level " + std::to_string(n) +
                                                   ", but there is no templates/" + path + ".json"));
        else
            paths.insert(path);
    }
    return paths;
}
/// The scenes the game loads by name after the first one. Each load makes a new scene while the root
/// made by the first load survives, so none of them may author a persistent root of its own.
struct NamedScene
{
    const char* name;
    const char* reason;
};
// Used twice: CheckLevelContent requires these scenes to exist, and CheckPersistentRoots forbids a
// root in them. A scene newly loaded by name belongs here to get both checks.
const NamedScene kNamedScenes[] = {
    {"Level", "the splash and every level-end navigation but the menu load it"},
    {"Menu", "the level-end menu button loads it"},
};

void CheckScene(engine::World& world, const std::string& name, const std::string& reason,
                ContractReport& report)
{
    const std::string file = "scenes/" + name + ".json";
    // The name is tested first, so an unsafe path is never looked up on disk; it gets the same
    // message as an absent scene.
    if (!engine::ContentLibrary::IsSafeRelativePath(name) || Absent(world.content().root() / file))
        report.faults.push_back(Fail(file, "is missing: " + reason));
}

/// Every scene holds at most one persistent root, and the scenes loaded by name hold none.
void CheckPersistentRoots(engine::World& world, ContractReport& report)
{
    // Dereferenced below without a test, so ZefaPrefab must be registered before this check runs.
    const engine::TypeInfo* root = engine::Registry().Find<ZefaPrefab>();
    const std::filesystem::path scenes = world.content().root() / "scenes";
    for (const std::filesystem::path& entry : world.content().AllFiles())
    {
        const std::filesystem::path rel = entry.lexically_relative(scenes);
        // Keeps only JSON files below the scenes folder. "assets/GameConfig.json" becomes
        // "../assets/GameConfig.json" relative to it and is skipped by its first part.
        if (rel.empty() || *rel.begin() == ".." || entry.extension() != ".json") continue;
        // Drops the extension but keeps subfolders with forward slashes, so "Bonus/A.json" gives
        // "Bonus/A". Such a name does not match a named scene, even if its last part does.
        const std::string name = std::filesystem::path(rel).replace_extension().generic_string();
        const std::size_t n = world.content().CountComponents("scenes", name, *root);
        const bool named = std::any_of(std::begin(kNamedScenes), std::end(kNamedScenes),
                                       [&](const NamedScene& s) { return name == s.name; });
        // The named scenes are tested first because their limit is stricter: one root in "Level"
        // is a fault, while another scene may hold one and fails from two on.
        if (named && n > 0)
            report.faults.push_back(
                Fail("scenes/" + name + ".json",
                     "holds a persistent root (ZefaPrefab): the root of the first load "
                     "survives every later load of this scene, so each load would add another"));
        else if (n > 1)
            report.faults.push_back(
                Fail("scenes/" + name + ".json",
                     "holds a second persistent root (ZefaPrefab, " + std::to_string(n) +
                         " in all): one root carries the HUD, the fade and the record for the "
                         "whole run"));
    }
}
} // namespace

std::span<const ContractItem> LevelContract()
{
    // The span views the static table, so it stays valid for the whole run.
    return kContract;
}

std::vector<engine::ContentError> CheckContract(const ContractTree& tree, ContractCarrier carrier,
                                                const std::string& file)
{
    std::vector<engine::ContentError> faults;
    for (const ContractItem& item : kContract)
    {
        // Rows for other carriers are passed over, so the same tree can be checked once as a level
        // and again as a player.
        if (item.carrier != carrier) continue;
        const Fault fault = item.check(tree);
        // A set fault with an empty string still counts as a fault; only an empty optional passes.
        if (!fault) continue;
        // The message is put together as item, optional detail and reason, for example: lacks
        // CamShake (it sits on Lv3/Shake, off the camera rig): followed by the row's reason.
        // Faults are collected, so one call reports every failing row.
        std::string message = "lacks " + std::string(item.what);
        if (!fault->empty()) message += " (" + *fault + ")";
        message += ": " + std::string(item.reason);
        faults.push_back(Fail(file, message));
    }
    return faults;
}

ContractReport CheckLevelContent(engine::World& world)
{
    ContractReport report;
    // One holder serves all the templates. It must be switched off before the first is made, and
    // it is destroyed after the last.
    engine::GameObject* holder = world.CreateGameObject("LevelContract");
    holder->SetActive(false); // templates made below it stay asleep: no Awake, no systems joined
    for (const std::string& path : LevelPaths(world, report))
    {
        CheckTemplate(world, *holder, path, ContractCarrier::Level, report);
        // Counts each level path tried, including one that failed to load, so it is not a count of
        // good levels.
        ++report.levels;
    }
    // The root and the player are checked once each as templates of their own, against only their
    // own carrier's rows.
    CheckTemplate(world, *holder, "ZefaPrefab", ContractCarrier::PersistentRoot, report);
    CheckTemplate(world, *holder, "ZefaPlayer", ContractCarrier::Player, report);
    world.DestroyImmediate(holder);
    // An unusable "firstScene" is left empty and named by the file check of project.json.
    if (const std::string& first = world.content().project().firstScene; !first.empty())
        CheckScene(world, first, "project.json names it as the first scene", report);
    for (const NamedScene& scene : kNamedScenes)
        CheckScene(world, scene.name, scene.reason, report);
    // Runs over the scene files on disk, so it covers scenes that neither the project nor the
    // table above names.
    CheckPersistentRoots(world, report);
    return report;
}
} // namespace game
