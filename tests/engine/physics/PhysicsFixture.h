// Small scene builders and an event recorder shared by the physics tests.
#pragma once
#include "engine/World.h"
#include "engine/physics/Physics.h"
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace physics_test
{
using namespace engine;

/// Writes "<object> <Event> <other>" for every trigger/collision call its object receives.
class Recorder : public Component
{
  public:
    std::vector<std::string>* out = nullptr;
    /// Runs after the line is written; tests use it to destroy or deactivate things mid-dispatch.
    std::function<void(const std::string& event, Collider& other)> onEvent;

    void OnTriggerEnter(Collider& o) override { Note("Enter", o); }
    void OnTriggerStay(Collider& o) override { Note("Stay", o); }
    void OnTriggerExit(Collider& o) override { Note("Exit", o); }
    void OnCollisionEnter(Collider& o) override { Note("Collide", o); }

  private:
    void Note(const std::string& event, Collider& o)
    {
        if (out) out->push_back(name() + " " + event + " " + o.name());
        if (onEvent) onEvent(event, o);
    }
};

class PhysicsFixture : public ::testing::Test
{
  public:
    explicit PhysicsFixture(std::filesystem::path root = {}) : world({std::move(root), 1})
    {
        world.time.fixedDeltaTime = 0.02f;
    }

    PhysicsSystem& physics() { return world.GetSystem<PhysicsSystem>(); }

    template <class T> T* Make(const std::string& name, glm::vec3 position, bool trigger = false)
    {
        GameObject* go = world.CreateGameObject(name);
        go->transform()->SetPosition(position);
        T* c = go->AddComponent<T>();
        c->isTrigger = trigger;
        return c;
    }

    Rigidbody* AddBody(Component* c, bool kinematic = false, bool gravity = false)
    {
        auto* rb = c->gameObject()->AddComponent<Rigidbody>();
        rb->isKinematic = kinematic;
        rb->useGravity = gravity;
        return rb;
    }

    Recorder* Record(Component* c)
    {
        auto* r = c->gameObject()->AddComponent<Recorder>();
        r->out = &events;
        return r;
    }

    /// One frame of exactly one fixed step; returns the events it produced.
    std::vector<std::string> StepOnce()
    {
        events.clear();
        world.Step(world.time.fixedDeltaTime);
        return events;
    }

    World world;
    std::vector<std::string> events;
};

using Lines = std::vector<std::string>;
} // namespace physics_test
