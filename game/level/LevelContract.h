// The level content contract: what the level flow, the player and the camera look up in a level's
// content, and which template must carry it. `zefa check-content` enforces it on every level.
#pragma once
#include "engine/Content.h"
#include "engine/GameObject.h"
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class World;
}

namespace game
{
/// The template that must carry a contract item. At run time "Level" holds the orchestrator and the
/// sound players, the level start instantiates the persistent root "ZefaPrefab" (when absent), the level
/// template "Levels/Lv<n>" and the player "ZefaPlayer" (when the level has a player and carries none).
enum class ContractCarrier
{
    Level,
    PersistentRoot,
    Player,
};

/// An instantiated template seen as the level start's scene look-ups see it: a look-up finds only objects
/// that are active within the template, so an item authored on an inactive object counts as missing.
class ContractTree
{
  public:
    ContractTree(engine::GameObject& root, const engine::ProjectSettings& project);

    engine::GameObject& root() const { return *_root; }
    const engine::ProjectSettings& project() const { return *_project; }
    /// Every object of the tree in tree order, active or not.
    const std::vector<engine::GameObject*>& objects() const { return _objects; }
    /// True when the object and all its ancestors up to the template's root are active.
    bool ActiveInTemplate(const engine::GameObject& go) const;
    /// "Root/Child/Grandchild", as content files name objects.
    std::string PathOf(const engine::GameObject& go) const;
    /// Components of type T (a class or a role) on objects active within the template, in tree order.
    template <class T> std::vector<T*> Found() const;
    template <class T> T* FindFirst() const
    {
        const std::vector<T*> all = Found<T>();
        return all.empty() ? nullptr : all.front();
    }

  private:
    engine::GameObject* _root;
    const engine::ProjectSettings* _project;
    std::vector<engine::GameObject*> _objects;
    std::vector<bool> _active;
};

/// One thing the code looks up, where it must be authored and why.
struct ContractItem
{
    ContractCarrier carrier;
    /// What is looked up, as a fault names it: a component, an object name, a tag or a layer.
    std::string_view what;
    /// Who looks it up and what breaks without it.
    std::string_view reason;
    /// Null when the tree satisfies the item; else a detail of what is wrong (may be empty).
    std::optional<std::string> (*check)(const ContractTree& tree);
};

/// The contract, one row per item, in checking order.
std::span<const ContractItem> LevelContract();

/// The faults of `tree` against the items of `carrier`, each naming `file` ("templates/Levels/Lv2.json").
std::vector<engine::ContentError> CheckContract(const ContractTree& tree, ContractCarrier carrier,
                                                const std::string& file);

struct ContractReport
{
    /// Level templates checked.
    int levels = 0;
    std::vector<engine::ContentError> faults;
};

/// Checks every level template (templates/Levels/Lv*.json and each level GameConfig's levelOrder names)
/// and the "ZefaPrefab" and "ZefaPlayer" templates against the contract, that the first scene and the
/// scenes the game loads by name exist, and that no scene adds a second persistent root. Each template is
/// instantiated under an inactive holder, so no component wakes, and destroyed again. Files that do not load
/// are left to the file check, which names their fault.
ContractReport CheckLevelContent(engine::World& world);

template <class T> std::vector<T*> ContractTree::Found() const
{
    std::vector<T*> out;
    for (std::size_t i = 0; i < _objects.size(); ++i)
        if (_active[i])
            for (const auto& c : _objects[i]->components())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}
} // namespace game
