// World systems: engine services with per-frame work (input, audio, physics, tweens, animation).
#pragma once
#include <cstddef>
#include <type_traits>

namespace engine
{
class World;

/// The slots of World::Step where systems run, in frame order (docs/architecture.md has the table).
enum class FramePhase : unsigned char
{
    /// After the clock advances, before the pending starts: the frame's input state is ready.
    FrameStart,
    /// In every fixed step, after the components' FixedUpdate.
    AfterFixedUpdate,
    /// After the components' Update and the timed sequences, before LateUpdate.
    AfterUpdate,
    /// After the components' LateUpdate, before the deferred destroys.
    AfterLateUpdate,
};
inline constexpr FramePhase kFramePhases[] = {FramePhase::FrameStart, FramePhase::AfterFixedUpdate,
                                              FramePhase::AfterUpdate, FramePhase::AfterLateUpdate};
inline constexpr std::size_t kFramePhaseCount = std::size(kFramePhases);

/// A system type's place in the frame: its rank in each phase it runs in (lower ranks run first).
/// A phase left at kNotRun never calls the type. Give each system of a phase a rank of its own: equal
/// ranks would fall back to the order the systems were made in.
struct SystemRanks
{
    static constexpr int kNotRun = -1;
    int frameStart = kNotRun;
    int afterFixedUpdate = kNotRun;
    int afterUpdate = kNotRun;
    int afterLateUpdate = kNotRun;

    constexpr int In(FramePhase phase) const
    {
        switch (phase)
        {
        case FramePhase::FrameStart:
            return frameStart;
        case FramePhase::AfterFixedUpdate:
            return afterFixedUpdate;
        case FramePhase::AfterUpdate:
            return afterUpdate;
        case FramePhase::AfterLateUpdate:
            return afterLateUpdate;
        }
        return kNotRun;
    }
};

/// A service owned by one world, called in the phases its type declares. Systems are made on first
/// use by World::GetSystem and live as long as the world. Every system type declares
/// `static constexpr SystemRanks kRanks{...}` and overrides the method of each phase it names there.
class System
{
  public:
    /// Runs in no phase.
    static constexpr SystemRanks kRanks{};

    virtual ~System() = default;
    virtual void FrameStart() {}
    virtual void AfterFixedUpdate() {}
    virtual void AfterUpdate() {}
    virtual void AfterLateUpdate() {}
};

/// True when T overrides the method of every phase it has a rank in, and of no other.
template <class T> constexpr bool RanksMatchOverrides()
{
    using Method = void (System::*)();
    const SystemRanks r = T::kRanks;
    return (r.frameStart != SystemRanks::kNotRun) == !std::is_same_v<decltype(&T::FrameStart), Method> &&
           (r.afterFixedUpdate != SystemRanks::kNotRun) ==
               !std::is_same_v<decltype(&T::AfterFixedUpdate), Method> &&
           (r.afterUpdate != SystemRanks::kNotRun) == !std::is_same_v<decltype(&T::AfterUpdate), Method> &&
           (r.afterLateUpdate != SystemRanks::kNotRun) ==
               !std::is_same_v<decltype(&T::AfterLateUpdate), Method>;
}
} // namespace engine
