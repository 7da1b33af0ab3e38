// A developer test controller: the keyboard axes push the body, and Movement walks the character toward
// the ground point under the pointer.
#pragma once
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/camera/Camera.h"
#include "engine/physics/Rigidbody.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
class PlayerControllerZefaDevDavek : public engine::Component
{
  public:
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::Animator> animator;
    /// Share of the turn toward the pointer per second.
    float turnSpeed = 0.0f;
    /// Walking speed toward the pointer, world units per second.
    float speed = 0.0f;
    float lerpValue = 0.0f;
    /// Layer mask of the ground the pointer ray looks for.
    int32_t layer = -1;
    /// Force per unit of axis input.
    float moveSpeed = 10.0f;
    float xInput = 0.0f;
    float zInput = 0.0f;

    void Awake() override;
    void Update() override;
    void Move();
    void Movement();

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
