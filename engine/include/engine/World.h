// One world owns the loaded scenes, the frame clock, the random source, input, the log and services.
#pragma once
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/RenderSettings.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "engine/Systems.h"
#include "engine/Time.h"
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine
{
class ContentLibrary;
class CoroutineScheduler;

struct WorldConfig
{
    std::filesystem::path contentRoot;
    uint64_t seed = 1;
};

class World
{
  public:
    explicit World(WorldConfig config);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Time time;
    Random random;
    /// Written by the front end before each Step; read by components and the input systems.
    InputState input;
    LogSink log;
    Services services;
    RenderSettings renderSettings;
    ContentLibrary& content() { return *_content; }

    /// The world whose frame is running or that was made current last; class-wide helpers use it.
    static World* Current();
    void MakeCurrent();

    /// Runs one frame of `unscaledSeconds` real time in the documented order.
    void Step(float unscaledSeconds);

    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    /// Marks an object or a component for destruction at the end of the frame (after `delay` seconds
    /// of scaled time when given). Destroying an object destroys its subtree.
    void Destroy(Object* object, float delay = 0.0f);
    /// Destroys at once; for teardown and tests, not for use inside a frame.
    void DestroyImmediate(Object* object);

    /// Instantiates a resource template by path ("ZefaPrefab", "Levels/Lv1"); null and a logged
    /// content error when it cannot be loaded.
    GameObject* Instantiate(std::string_view templatePath, Transform* parent = nullptr);

    // Scenes.
    Scene* activeScene() { return _activeScene; }
    /// Scenes activated so far: a front end tells the frames that load a scene from those that play.
    int64_t sceneActivations() const { return _sceneActivations; }
    /// Scenes an asynchronous load has read and compiled (its step before activation), so a front end
    /// counts that reading of files among the loading frames too.
    int64_t scenePreloads() const { return _scenePreloads; }
    Scene* persistentScene() { return &_persistent; }
    /// Loads a scene by name at the end of this frame (replacing the active one).
    void LoadScene(std::string_view name);
    /// Loads a scene step by step over the following frames.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    /// Makes a root object (or the root of the object) survive scene loads.
    void DontDestroyOnLoad(GameObject* object);
    /// Loads a scene at once, replacing the active one (boot and tests; inside a frame use LoadScene).
    bool LoadSceneNow(std::string_view name);

    // Look-ups across every loaded scene, in scene order then tree order.
    template <class T> T* FindObjectOfType(bool includeInactive = false) const;
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    /// An active object by name, or by a path of names from a root ("ZefaPrefab/Black").
    GameObject* Find(std::string_view nameOrPath) const;
    std::vector<Scene*> loadedScenes() const;

    /// Sends the application pause (true) or resume (false) to every component of active objects.
    void SendApplicationPause(bool paused);
    /// Sends the application quit to every component of active objects, once.
    void SendApplicationQuit();
    bool isQuitting() const { return _quitting; }

    CoroutineScheduler& scheduler() { return *_scheduler; }
    /// The world's instance of a system, made on first use (T needs a constructor taking World&). It
    /// runs in the phases of T::kRanks from then on; made while a phase runs, it joins that phase's
    /// pass when its rank is still to come.
    template <class T> T& GetSystem();
    /// The instance when it exists already, else null.
    template <class T> T* FindSystem() const;
    /// Number of live objects, for summaries and tests.
    std::size_t objectCount() const { return _objects.size(); }

  private:
    friend class GameObject;
    friend class Component;
    friend class ContentLibrary;
    friend class Transform;

    void RunStarts();
    void AddSystem(std::unique_ptr<System> system, std::type_index type, const SystemRanks& ranks);
    /// Calls the phase's method of its systems in rank order.
    void RunPhase(FramePhase phase);
    void RunHook(FrameHook hook);
    /// Puts a started, enabled component on the lists of the hooks its type declares.
    void AddToHooks(Component* c);
    void AddToHook(Component* c, FrameHook hook);
    void RemoveFromHooks(Component* c);
    void RemoveFromHook(Component* c, FrameHook hook);
    void CompactHooks();
    void Wake(Component* c);
    /// Wakes a tree made while loading: Awake then OnEnable per component, parents before children.
    void WakeLoaded(GameObject* go);
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);
    void UpdateActivation(GameObject* go, bool parentActive);
    void ProcessDestroys();
    void DestroyNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void ProcessSceneLoads();
    bool ActivateScene(const std::string& name, std::string* error);
    void SetRootScene(GameObject* go, Scene* scene);
    template <class F> void VisitAll(bool includeInactive, F&& f) const;

    std::unique_ptr<ContentLibrary> _content;
    std::unique_ptr<CoroutineScheduler> _scheduler;
    std::vector<std::unique_ptr<System>> _systems;
    std::unordered_map<std::type_index, System*> _systemsByType;
    struct RankedSystem
    {
        int rank;
        System* system;
    };
    std::array<std::vector<RankedSystem>, kFramePhaseCount> _phaseSystems; // each in rank order
    const std::vector<RankedSystem>* _runningPhase = nullptr;
    std::size_t _phaseCursor = 0; // the system of the running phase being called
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<std::unique_ptr<Scene>> _scenes;
    Scene _persistent;
    Scene* _activeScene = nullptr;
    int64_t _sceneActivations = 0;
    int64_t _scenePreloads = 0;
    // Per hook: the components to call, with null holes left by removals until the next compaction.
    std::array<std::vector<Component*>, kFrameHookCount> _hooks;
    std::array<bool, kFrameHookCount> _hooksDirty{};
    std::vector<Ref<Component>> _startQueue;
    struct PendingDestroy
    {
        Ref<Object> target;
        double at;
    };
    std::vector<PendingDestroy> _destroyQueue;
    struct PendingLoad
    {
        std::string scene;
        std::shared_ptr<AsyncOperation> op;
        int stage = 0;
    };
    std::vector<PendingLoad> _loads;
    int _loadingDepth = 0; // while > 0, new components wait to wake until instantiation completes
    bool _quitting = false;
    friend class InstantiateScope;
};

template <class T> T& World::GetSystem()
{
    static_assert(std::is_base_of_v<System, T>);
    static_assert(RanksMatchOverrides<T>(),
                  "T::kRanks must name exactly the phases whose methods T overrides");
    if (T* existing = FindSystem<T>()) return *existing;
    auto owned = std::make_unique<T>(*this);
    T* raw = owned.get();
    AddSystem(std::move(owned), typeid(T), T::kRanks);
    return *raw;
}

template <class T> T* World::FindSystem() const
{
    auto it = _systemsByType.find(typeid(T));
    return it == _systemsByType.end() ? nullptr : static_cast<T*>(it->second);
}

template <class F> void World::VisitAll(bool includeInactive, F&& f) const
{
    auto visitScene = [&](const Scene& s)
    {
        for (GameObject* root : s.roots())
            root->VisitTree(includeInactive, f);
    };
    for (const auto& s : _scenes)
        visitScene(*s);
    visitScene(_persistent);
}

template <class T> T* World::FindObjectOfType(bool includeInactive) const
{
    T* found = nullptr;
    VisitAll(includeInactive,
             [&](const GameObject& go)
             {
                 if (found) return false;
                 for (const auto& c : go.components())
                 {
                     if (c->IsDestroying()) continue;
                     if (auto* t = dynamic_cast<T*>(c.get()))
                     {
                         found = t;
                         return false;
                     }
                 }
                 return true;
             });
    return found;
}

template <class T> std::vector<T*> World::FindObjectsOfType(bool includeInactive) const
{
    std::vector<T*> out;
    VisitAll(includeInactive,
             [&](const GameObject& go)
             {
                 for (const auto& c : go.components())
                     if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
                 return true;
             });
    return out;
}
} // namespace engine
