// Generic lazily created single instance of a component type, and a base that subscribes on creation.
#pragma once
#include "engine/Component.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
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
                world->log.LogWarning("[Singleton] Instance '" + TypeName() +
                                      "' already destroyed. Returning null.");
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
    /// The name the type is registered under; a type made only in code falls back to its readable C++
    /// name without namespaces, never the compiler's mangled one.
    static std::string TypeName()
    {
        if (const engine::TypeInfo* info = engine::Registry().template Find<T>()) return info->name;
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> readable(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        std::string name = status == 0 && readable ? readable.get() : "Singleton";
        const std::size_t args = name.find('<');
        const std::size_t scope = name.rfind("::", args);
        return scope == std::string::npos ? name : name.substr(scope + 2);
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
