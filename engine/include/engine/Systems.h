// World systems: engine services with per-frame work (physics, tweens, animation, rendering).
#pragma once

namespace engine
{
class World;

/// A service owned by one world, called at its phases of the frame order. Systems are made on first
/// use by World::GetSystem and live as long as the world.
class System
{
public:
    virtual ~System() = default;
    /// Before the fixed steps: the frame's input state is ready.
    virtual void Input() {}
    /// Once per fixed step, after the components' FixedUpdate.
    virtual void FixedStep() {}
    virtual void Tweens() {}
    virtual void Animation() {}
    virtual void Render() {}
};
} // namespace engine
