// Feeds a character's ground speed to its animator, so a walk or run clip can play at the pace that
// keeps its feet planted whatever moves the character (a path, steering, a navigation agent).
#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include <glm/vec3.hpp>
#include <string>

namespace engine
{
class Animator;
class TypeRegistry;

class LocomotionSpeed : public Component
{
  public:
    static void Register(TypeRegistry& r);

    /// The animator's float parameter written each frame (after the moves of the frame).
    std::string parameter = "MoveSpeed";
    /// Metres per second written as 1: the speed the run or walk clip was keyed for.
    float referenceSpeed = 1.0f;
    /// How fast the written value follows the measured speed, per second (0 = not smoothed).
    float smoothing = 12.0f;

    /// The smoothed horizontal speed in metres per second of scaled time.
    float speed() const { return _speed; }

    void Start() override;
    void LateUpdate() override;

  private:
    Ref<Animator> _animator;
    glm::vec3 _last{0.0f};
    float _speed = 0.0f;
};
} // namespace engine
