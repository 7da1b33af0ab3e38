// Generic lazily created single instance of a component type, and a base that subscribes on creation.
#pragma once
#include "engine/Component.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include <mutex>
#include <string>

namespace game
{
/// Derive as `class Audio : public Singleton<Audio>`. Instance() finds or makes the one instance.
template <class T> class Singleton : public engine::Component
{
public:
    static T* Instance()
    {
        engine::World* world = engine::World::Current();
        if (m_ShuttingDown)
        {
            if (world)
                world->log.LogWarning("[Singleton] Instance '" + TypeName() + "' already destroyed. Returning null.");
            return nullptr;
        }
        std::lock_guard<std::mutex> lock(m_Lock);
        if (!m_Instance && world)
        {
            m_Instance = world->FindObjectOfType<T>();
            if (!m_Instance)
            {
                engine::GameObject* go = world->CreateGameObject(TypeName() + " (Singleton)");
                m_Instance = go->AddComponent<T>();
                world->DontDestroyOnLoad(go);
            }
        }
        return m_Instance.Get();
    }

    void OnApplicationQuit() override { m_ShuttingDown = true; }
    void OnDestroy() override { m_ShuttingDown = true; }

    /// For tests that start a fresh application in the same process.
    static void ResetForNewRun()
    {
        m_ShuttingDown = false;
        m_Instance = nullptr;
    }

private:
    static std::string TypeName()
    {
        const engine::TypeInfo* info = engine::Registry().template Find<T>();
        return info ? info->name : typeid(T).name();
    }
    static inline bool m_ShuttingDown = false;
    static inline std::mutex m_Lock;
    static inline engine::Ref<T> m_Instance;
};

/// A component that subscribes to something when it is created.
class EventProvider : public engine::Component
{
public:
    void Awake() override { Subscribe(); }

protected:
    virtual void Subscribe() = 0;
};
} // namespace game
