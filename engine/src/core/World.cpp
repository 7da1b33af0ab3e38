// The world: object lifetime, activation, the frame order and scene loading.
#include "engine/World.h"
#include "CoroutineScheduler.h"
#include "engine/Content.h"
#include "engine/Systems.h"
#include <algorithm>

namespace engine
{
namespace
{
// Owns the objects, scenes and systems of one world and advances them a frame at a time. Step
// fixes the order: starts, fixed steps, Update, coroutines, LateUpdate, then queued destroys and
// scene loads. A component is woken once, enabled, queued for Start, and only then joins the
// per-hook lists that RunHook walks. Since callbacks can create or destroy objects, many loops
// copy Refs first and recheck them. The current world is kept per thread.
thread_local World* g_current = nullptr;
}

World* World::Current()
{
    return g_current;
}
void World::MakeCurrent()
{
    g_current = this;
}

World::World(WorldConfig config) : random(config.seed)
{
    MakeCurrent();
    _scheduler = std::make_unique<CoroutineScheduler>(*this);
    _content = std::make_unique<ContentLibrary>(*this, config.contentRoot);
    // The persistent scene is a member outside _scenes, so ActivateScene does not unload it.
    _persistent.name = "DontDestroyOnLoad";
    _persistent.isLoaded = true;
    auto scene = std::make_unique<Scene>();
    scene->name = "Untitled";
    scene->isLoaded = true;
    _activeScene = scene.get();
    _scenes.push_back(std::move(scene));
    // A refused project.json leaves the default settings; say so, or a bad "firstScene" goes unseen.
    if (ContentError error; !config.contentRoot.empty() && !_content->LoadProject(&error))
        log.LogError(error.ToString());
}

World::~World()
{
    World* previous = g_current;
    // Callbacks run during teardown and may ask for the current world, so it is switched here and
    // the earlier one put back at the end.
    MakeCurrent();
    _quitting = true;
    // Roots go first (each takes its subtree); repeat, since OnDestroy may create objects.
    for (int pass = 0; pass < 4 && !_objects.empty(); ++pass)
    {
        // Destroying one root may destroy another, and the Ref then reads as null.
        std::vector<Ref<GameObject>> roots;
        for (const auto& o : _objects)
            if (!o->transform()->parent()) roots.emplace_back(o.get());
        for (auto& r : roots)
            if (GameObject* go = r.Get()) DestroyNow(go);
    }
    // The phase lists hold raw pointers into _systems, so they are emptied first.
    for (auto& list : _phaseSystems)
        list.clear();
    _systems.clear();
    // DestroyNow uses the scheduler, so it is released only after the passes above. Objects still
    // left after four passes are freed by the clear below without their callbacks.
    _scheduler.reset();
    _objects.clear();
    g_current = previous == this ? nullptr : previous;
}

GameObject* World::CreateGameObject(std::string name, Transform* parent)
{
    auto owned = std::make_unique<GameObject>();
    GameObject* go = owned.get();
    go->name = std::move(name);
    go->_world = this;
    // The object remembers its place in _objects so DestroyNow can remove it without a search.
    go->_worldIndex = static_cast<int32_t>(_objects.size());
    _objects.push_back(std::move(owned));
    ++_loadingDepth; // the Transform never needs waking
    go->_transform = go->AddComponent<Transform>();
    --_loadingDepth;
    if (parent)
    {
        go->_transform->_parent = parent;
        parent->_children.push_back(go->_transform);
        // The activity is copied directly, since the new object has no components to notify yet.
        go->_activeInHierarchy = parent->gameObject()->activeInHierarchy();
    }
    else
    {
        SetRootScene(go, _activeScene);
        go->_activeInHierarchy = true;
    }
    return go;
}

void World::SetRootScene(GameObject* go, Scene* scene)
{
    // Does not remove the object from an earlier root list; callers that move a root do that
    // first.
    go->_scene = scene;
    scene->_roots.push_back(go);
}

GameObject* World::Instantiate(std::string_view templatePath, Transform* parent)
{
    return _content->Instantiate(templatePath, parent);
}

void World::Wake(Component* c)
{
    if (c->_awoken) return;
    // Set before the call, so an Awake that activates its own object again does not run twice. A
    // disabled component is woken too, as only EnableComponent checks _enabled.
    c->_awoken = true;
    c->Awake();
}

void World::WakeLoaded(GameObject* go)
{
    // An inactive subtree stays asleep, and UpdateActivation wakes it when it is first activated.
    if (!go->activeInHierarchy()) return;
    Ref<GameObject> self(go);
    std::vector<Ref<Component>> comps;
    for (const auto& c : go->_components)
        comps.emplace_back(c.get());
    // An Awake may destroy or deactivate the object. A live component implies a live owner, so the
    // Ref is tested before go is read.
    for (auto& ref : comps)
        if (Component* c = ref.Get(); c && go->activeInHierarchy())
        {
            Wake(c);
            EnableComponent(c);
        }
    // The last callback may have destroyed the object, so self is checked before its children are
    // read.
    if (!self) return;
    std::vector<Ref<GameObject>> children;
    for (Transform* t : go->_transform->children())
        children.emplace_back(t->gameObject());
    for (auto& ch : children)
        if (GameObject* c = ch.Get()) WakeLoaded(c);
}

void World::EnableComponent(Component* c)
{
    // _enabledCalled records that OnEnable ran without a matching OnDisable, which keeps the two
    // strictly paired.
    if (c->_enabledCalled || !c->_enabled || c->IsDestroying() || !c->_gameObject->activeInHierarchy())
        return;
    c->_enabledCalled = true;
    // A component that already started rejoins its hooks at once. A new one waits in the queue, so
    // Update cannot run before Start.
    if (c->_started)
        AddToHooks(c);
    else if (!c->_startQueued)
    {
        c->_startQueued = true;
        _startQueue.emplace_back(c);
    }
    // Called after the bookkeeping, so an OnEnable that disables the component undoes a complete
    // state.
    c->OnEnable();
}

void World::DisableComponent(Component* c)
{
    // A component still waiting for Start stays in the queue, where RunStarts skips it if it is
    // not enabled by then.
    if (!c->_enabledCalled) return;
    c->_enabledCalled = false;
    RemoveFromHooks(c);
    c->OnDisable();
}

void World::AddToHooks(Component* c)
{
    for (FrameHook h : kFrameHooks)
        if (c->_hooks.Has(h)) AddToHook(c, h);
}

void World::AddToHook(Component* c, FrameHook hook)
{
    int32_t& slot = c->_hookSlot[HookIndex(hook)];
    // A slot of zero or more means already listed, so adding twice has no effect.
    if (slot >= 0) return;
    auto& list = _hooks[HookIndex(hook)];
    slot = static_cast<int32_t>(list.size());
    list.push_back(c);
}

void World::RemoveFromHooks(Component* c)
{
    for (FrameHook h : kFrameHooks)
        RemoveFromHook(c, h);
}

void World::RemoveFromHook(Component* c, FrameHook hook)
{
    int32_t& slot = c->_hookSlot[HookIndex(hook)];
    if (slot < 0) return;
    // The entry is cleared rather than erased, so the indices stored in the other components stay
    // correct until CompactHooks closes the hole.
    _hooks[HookIndex(hook)][static_cast<std::size_t>(slot)] = nullptr;
    slot = -1;
    _hooksDirty[HookIndex(hook)] = true;
}

void World::CompactHooks()
{
    for (FrameHook h : kFrameHooks)
    {
        const std::size_t index = HookIndex(h);
        if (!_hooksDirty[index]) continue;
        _hooksDirty[index] = false;
        auto& list = _hooks[index];
        // Entries move down in place and keep their order: [A, null, B] becomes [A, B], and B's
        // slot changes from 2 to 1.
        std::size_t out = 0;
        for (Component* c : list)
        {
            if (!c) continue;
            c->_hookSlot[index] = static_cast<int32_t>(out);
            list[out++] = c;
        }
        list.resize(out);
    }
}

void World::RunHook(FrameHook hook)
{
    auto& list = _hooks[HookIndex(hook)];
    const std::size_t count = list.size(); // components enabled during the pass run from the next one
    switch (hook)
    {
    case FrameHook::Update:
        for (std::size_t i = 0; i < count; ++i)
            if (Component* c = list[i]) c->Update();
        break;
    case FrameHook::FixedUpdate:
        for (std::size_t i = 0; i < count; ++i)
            if (Component* c = list[i]) c->FixedUpdate();
        break;
    case FrameHook::LateUpdate:
        for (std::size_t i = 0; i < count; ++i)
            if (Component* c = list[i]) c->LateUpdate();
        break;
    }
    CompactHooks();
}

void World::RunStarts()
{
    // A Start may create components that queue their own, so batches repeat until none are left
    // and a chain of new objects starts within one call.
    while (!_startQueue.empty())
    {
        std::vector<Ref<Component>> batch;
        // Swapping lets Start append to _startQueue without disturbing the batch being walked.
        batch.swap(_startQueue);
        for (auto& ref : batch)
        {
            Component* c = ref.Get();
            if (!c) continue;
            // Cleared before the checks, so a component skipped here can be queued again when it
            // is next enabled.
            c->_startQueued = false;
            if (c->_started || !c->_enabledCalled) continue; // disabled again: starts when re-enabled
            c->_started = true;
            c->Start();
            // Start may have disabled or destroyed its own component, which must then stay out of
            // the hooks.
            if (c->_enabledCalled && !c->IsDestroying()) AddToHooks(c);
        }
    }
}

void World::AddSystem(std::unique_ptr<System> system, std::type_index type, const SystemRanks& ranks)
{
    System* raw = system.get();
    _systems.push_back(std::move(system));
    // A second system of the same type replaces the first in this lookup, though both stay in the
    // phase lists.
    _systemsByType[type] = raw;
    for (FramePhase phase : kFramePhases)
    {
        const int rank = ranks.In(phase);
        if (rank == SystemRanks::kNotRun) continue;
        auto& list = _phaseSystems[static_cast<std::size_t>(phase)];
        // upper_bound places a new system after those of equal rank: adding 20 to ranks 10, 20,
        // 20, 30 inserts at index 3, so ties run in order of addition.
        auto at = std::upper_bound(list.begin(), list.end(), rank,
                                   [](int r, const RankedSystem& s) { return r < s.rank; });
        const auto position = static_cast<std::size_t>(at - list.begin());
        list.insert(at, {rank, raw});
        // Joining the phase being run: the system now called moved up by one.
        if (_runningPhase == &list && position <= _phaseCursor) ++_phaseCursor;
    }
}

void World::RunPhase(FramePhase phase)
{
    // Indexed by the phase's numeric value, so the entries must follow the order of FramePhase.
    static constexpr void (System::*kMethods[kFramePhaseCount])() = {
        &System::FrameStart, &System::AfterFixedUpdate, &System::AfterUpdate, &System::AfterLateUpdate};
    const auto index = static_cast<std::size_t>(phase);
    const auto& list = _phaseSystems[index];
    _runningPhase = &list;
    // The cursor is a member so that AddSystem can shift it when a system joins at or before the
    // one running.
    for (_phaseCursor = 0; _phaseCursor < list.size(); ++_phaseCursor)
        (list[_phaseCursor].system->*kMethods[index])();
    _runningPhase = nullptr;
}

void World::UpdateActivation(GameObject* go, bool parentActive)
{
    const bool active = parentActive && go->_activeSelf;
    // Descendants depend on this object's result, so if it did not change, nothing below needs
    // visiting.
    if (active == go->_activeInHierarchy) return;
    go->_activeInHierarchy = active;
    // During loading only the flags change, and WakeLoaded runs the callbacks afterwards.
    if (_loadingDepth == 0)
    {
        std::vector<Ref<Component>> comps;
        for (const auto& c : go->_components)
            comps.emplace_back(c.get());
        for (auto& ref : comps)
        {
            Component* c = ref.Get();
            if (!c || c->_gameObject != go) continue;
            if (active)
            {
                Wake(c);
                // Awake may have deactivated the object again, so the flag is read afresh.
                if (go->_activeInHierarchy) EnableComponent(c);
            }
            else
            {
                DisableComponent(c);
                // Deactivating the object ends its components' coroutines, whereas
                // DisableComponent alone leaves them running.
                _scheduler->StopAll(c);
            }
        }
    }
    const std::vector<Transform*> children = go->_transform->children();
    for (Transform* child : children)
        if (child->gameObject()) UpdateActivation(child->gameObject(), go->_activeInHierarchy);
}

void World::Destroy(Object* object, float delay)
{
    if (!object) return;
    if (delay <= 0.0f)
    {
        // A second request in the same frame is dropped. Delayed requests do not set the flag, so
        // the object keeps working until its time comes.
        if (object->_destroying) return;
        object->_destroying = true;
        // The whole tree is marked now, so EnableComponent refuses its components although they
        // are freed only at the end of the frame.
        if (auto* go = dynamic_cast<GameObject*>(object))
            go->VisitTree(true,
                          [](const GameObject& g)
                          {
                              const_cast<GameObject&>(g)._destroying = true;
                              for (const auto& c : g.components())
                                  c->_destroying = true;
                              return true;
                          });
    }
    // With scaled time at 10, a delay of 2 comes due at 12, and the wait stands still while
    // timeScale is 0. The Ref makes the entry harmless if the object dies earlier.
    _destroyQueue.push_back({Ref<Object>(object), time.time + std::max(0.0f, delay)});
}

void World::DestroyImmediate(Object* object)
{
    if (!object) return;
    if (auto* go = dynamic_cast<GameObject*>(object))
        DestroyNow(go);
    else if (auto* c = dynamic_cast<Component*>(object))
        DestroyComponentNow(c);
}

void World::ProcessDestroys()
{
    // OnDestroy may queue further destroys, which are handled in the same frame. The limit of 16
    // rounds keeps an endless chain from hanging the frame; the rest wait for the next one.
    for (int guard = 0; guard < 16 && !_destroyQueue.empty(); ++guard)
    {
        std::vector<PendingDestroy> due, later;
        for (auto& p : _destroyQueue)
            (p.at <= time.time + 1e-9 ? due : later).push_back(std::move(p));
        // Put back before anything is destroyed, so requests made by callbacks join this queue.
        _destroyQueue = std::move(later);
        if (due.empty()) break;
        for (auto& p : due)
            DestroyImmediate(p.target.Get());
    }
}

void World::DestroyComponentNow(Component* c)
{
    if (dynamic_cast<Transform*>(c)) return; // a Transform goes with its object only
    GameObject* go = c->_gameObject;
    // Set first so that callbacks cannot enable the component again.
    c->_destroying = true;
    DisableComponent(c);
    _scheduler->StopAll(c);
    // OnDestroy pairs with Awake, so a component that never woke does not receive it.
    if (c->_awoken) c->OnDestroy();
    auto& list = go->_components;
    // Looked up after the callbacks, which may have changed the list.
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    if (it == list.end()) return;
    // Ownership moves out first, so the destructor runs when the list no longer contains the
    // component.
    std::unique_ptr<Component> owned = std::move(*it);
    list.erase(it);
}

void World::DestroyNow(GameObject* go)
{
    Ref<GameObject> self(go);
    go->_destroying = true;
    // Children first, so each subtree dies bottom-up with its callbacks.
    std::vector<Ref<GameObject>> children;
    for (Transform* t : go->_transform->children())
        children.emplace_back(t->gameObject());
    for (auto& ch : children)
        if (GameObject* c = ch.Get()) DestroyNow(c);
    // A child's callback may already have destroyed this object through a nested call.
    if (!self) return;
    std::vector<Ref<Component>> comps;
    for (const auto& c : go->_components)
        comps.emplace_back(c.get());
    // All components are disabled and their coroutines stopped before the first OnDestroy, so none
    // sees a sibling that is still enabled.
    for (auto& ref : comps)
        if (Component* c = ref.Get())
        {
            c->_destroying = true;
            DisableComponent(c);
            _scheduler->StopAll(c);
        }
    for (auto& ref : comps)
        if (Component* c = ref.Get(); c && c->_awoken) c->OnDestroy();
    if (!self) return;
    // Detach from the tree or the scene's roots.
    if (Transform* parent = go->_transform->_parent)
    {
        auto& siblings = parent->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), go->_transform), siblings.end());
        // The transform now counts as a root until it is freed.
        go->_transform->_parent = nullptr;
    }
    else if (go->_scene)
    {
        auto& roots = go->_scene->_roots;
        roots.erase(std::remove(roots.begin(), roots.end(), go), roots.end());
    }
    // The hook lists hold raw pointers, so any entry still there must be cleared before the
    // components are freed.
    for (const auto& c : go->_components)
        RemoveFromHooks(c.get());
    // Swap-remove from the object list; the unique_ptr frees the object and its components.
    const auto index = static_cast<std::size_t>(go->_worldIndex);
    std::unique_ptr<GameObject> owned = std::move(_objects[index]);
    // Removing index 2 of 5 moves the object at 4 into 2 and updates its stored index. The last
    // object needs no move.
    if (index + 1 != _objects.size())
    {
        _objects[index] = std::move(_objects.back());
        _objects[index]->_worldIndex = static_cast<int32_t>(index);
    }
    _objects.pop_back();
    CompactHooks();
}

void World::Step(float unscaledSeconds)
{
    MakeCurrent();
    time.frameCount += 1;
    // Negative input counts as zero, so unscaled time never runs backwards.
    time.unscaledDeltaTime = std::max(0.0f, unscaledSeconds);
    time.deltaTime = time.unscaledDeltaTime * time.timeScale;
    time.unscaledTime += time.unscaledDeltaTime;
    time.time += time.deltaTime;

    input.Advance(time.unscaledDeltaTime);
    RunPhase(FramePhase::FrameStart);
    RunStarts();

    // Fixed steps catch up with scaled time, at most maximumDeltaTime per frame.
    if (time.time - time.fixedTime > time.maximumDeltaTime)
        time.fixedTime = time.time - time.maximumDeltaTime;
    // deltaTime holds the fixed step inside the loop, so the frame's own value is saved and
    // restored after each step.
    const float frameDelta = time.deltaTime;
    // With a step of 0.02, fixedTime 1.00 and time 1.05, two steps run and 0.01 is left for later
    // frames. The small tolerance absorbs rounding, and a step of zero turns fixed updates off
    // instead of looping forever.
    while (time.fixedDeltaTime > 0.0f && time.fixedTime + time.fixedDeltaTime <= time.time + 1e-9)
    {
        time.fixedTime += time.fixedDeltaTime;
        time.inFixedStep = true;
        time.deltaTime = time.fixedDeltaTime;
        RunHook(FrameHook::FixedUpdate);
        RunPhase(FramePhase::AfterFixedUpdate);
        time.inFixedStep = false;
        time.deltaTime = frameDelta;
        // Components created in a fixed step are started before the next one.
        RunStarts();
    }

    RunHook(FrameHook::Update);
    _scheduler->Tick();
    RunPhase(FramePhase::AfterUpdate);
    // Objects created by Update or a coroutine start here, early enough to get LateUpdate in the
    // same frame.
    RunStarts();
    RunHook(FrameHook::LateUpdate);
    RunPhase(FramePhase::AfterLateUpdate);
    // Queued destroys wait until all hooks have run, and scene changes follow, so neither happens
    // in the middle of the frame's passes.
    ProcessDestroys();
    ProcessSceneLoads();
}

void World::DontDestroyOnLoad(GameObject* object)
{
    if (!object) return;
    // Moving the root takes the whole tree along, since only roots belong to a scene.
    GameObject* root = object->transform()->root()->gameObject();
    Scene* from = root->_scene;
    if (!from || from == &_persistent) return;
    auto& roots = from->_roots;
    roots.erase(std::remove(roots.begin(), roots.end(), root), roots.end());
    SetRootScene(root, &_persistent);
}

void World::LoadScene(std::string_view name)
{
    auto op = std::make_shared<AsyncOperation>();
    // Stage 2 goes straight to activation, at the end of a frame and after any earlier requests.
    _loads.push_back({std::string(name), op, 2});
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(std::string_view name)
{
    auto op = std::make_shared<AsyncOperation>();
    op->allowSceneActivation = true;
    _loads.push_back({std::string(name), op, 0});
    return op;
}

bool World::LoadSceneNow(std::string_view name)
{
    std::string error;
    // Bypasses the queue, so objects of the loaded scenes are destroyed before this returns,
    // possibly including the caller's own.
    return ActivateScene(std::string(name), &error);
}

void World::ProcessSceneLoads()
{
    if (_loads.empty()) return;
    // One load at a time, in request order; each advances one stage per frame.
    PendingLoad& load = _loads.front();
    AsyncOperation& op = *load.op;
    if (load.stage == 0)
    {
        // The first visit only reports progress; the preload happens on the next frame.
        op.progress = 0.45f;
        load.stage = 1;
        return;
    }
    if (load.stage == 1)
    {
        ContentError err;
        ++_scenePreloads;
        if (!_content->Preload("scenes", load.scene, &err))
        {
            op.error = err.ToString();
            log.LogError("scene '" + load.scene + "' cannot be loaded: " + op.error);
            op.isDone = true;
            _loads.erase(_loads.begin());
            return;
        }
        op.progress = 0.9f;
        // Falls through, so activation can follow in the same call as the preload.
        load.stage = 2;
    }
    // A held load stays at the front, so later requests wait behind it.
    if (!op.allowSceneActivation) return; // held at 0.9 until the caller allows activation
    // Taken out of the queue before activation, because callbacks may request more loads and
    // reallocate _loads.
    PendingLoad done = std::move(load);
    _loads.erase(_loads.begin());
    std::string error;
    if (!ActivateScene(done.scene, &error)) done.op->error = error;
    done.op->progress = 1.0f;
    // A failed activation also finishes with progress 1, so callers must check error.
    done.op->isDone = true;
}

bool World::ActivateScene(const std::string& name, std::string* error)
{
    MakeCurrent();
    ContentError err;
    // Preloading comes before unloading, so a scene that fails here leaves the current ones
    // untouched.
    if (!_content->Preload("scenes", name, &err))
    {
        if (error) *error = err.ToString();
        log.LogError("scene '" + name + "' cannot be loaded: " + err.ToString());
        return false;
    }
    // Unload every scene but the persistent one, then make the new one active.
    std::vector<std::unique_ptr<Scene>> old;
    old.swap(_scenes);
    for (auto& s : old)
    {
        // DestroyNow erases from _roots, so the loop walks a copy.
        std::vector<Ref<GameObject>> roots(s->_roots.begin(), s->_roots.end());
        for (auto& r : roots)
            if (GameObject* go = r.Get()) DestroyNow(go);
        s->isLoaded = false;
    }
    auto scene = std::make_unique<Scene>();
    scene->name = name;
    scene->isLoaded = true;
    // Set before instantiation because CreateGameObject places new roots in _activeScene.
    _activeScene = scene.get();
    ++_sceneActivations;
    _scenes.push_back(std::move(scene));
    // On failure the comma expression stores the message and yields false; with no error pointer
    // the result is false as well.
    return _content->InstantiateScene(name, &err) || (error && (*error = err.ToString(), false));
}

GameObject* World::Find(std::string_view nameOrPath) const
{
    const std::size_t slash = nameOrPath.find('/');
    GameObject* found = nullptr;
    if (slash != std::string_view::npos)
    {
        const std::string_view rootName = nameOrPath.substr(0, slash);
        // Roots with the same name are tried in turn until one contains an active object at the
        // path. The persistent scene comes last.
        for (Scene* s : loadedScenes())
            for (GameObject* root : s->roots())
                if (!found && root->name == rootName)
                    if (Transform* t = root->transform()->Find(nameOrPath.substr(slash + 1));
                        t && t->gameObject()->activeInHierarchy())
                        found = t->gameObject();
        return found;
    }
    VisitAll(false,
             [&](const GameObject& go)
             {
                 if (found) return false;
                 // Only the first match is kept, and it is compared by full name.
                 if (go.name == nameOrPath) found = const_cast<GameObject*>(&go);
                 return found == nullptr;
             });
    return found;
}

std::vector<Scene*> World::loadedScenes() const
{
    std::vector<Scene*> out;
    for (const auto& s : _scenes)
        out.push_back(s.get());
    out.push_back(const_cast<Scene*>(&_persistent));
    return out;
}

void World::SendApplicationPause(bool paused)
{
    MakeCurrent();
    // Targets are collected before any call because a callback may create or destroy objects;
    // those destroyed meanwhile are skipped.
    std::vector<Ref<Component>> targets;
    VisitAll(false,
             [&](const GameObject& go)
             {
                 for (const auto& c : go.components())
                     targets.emplace_back(c.get());
                 return true;
             });
    for (auto& r : targets)
        if (Component* c = r.Get()) c->OnApplicationPause(paused);
}

void World::SendApplicationQuit()
{
    // The notice goes out at most once, and not at all after teardown has begun.
    if (_quitting) return;
    MakeCurrent();
    _quitting = true;
    std::vector<Ref<Component>> targets;
    VisitAll(false,
             [&](const GameObject& go)
             {
                 for (const auto& c : go.components())
                     targets.emplace_back(c.get());
                 return true;
             });
    for (auto& r : targets)
        if (Component* c = r.Get()) c->OnApplicationQuit();
}
} // namespace engine
