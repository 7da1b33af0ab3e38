// Timed sequences as C++20 coroutines: `co_await WaitForSeconds(0.2f);` in a function returning Routine.
#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine
{
/// What a suspended sequence waits for. Every wait lasts at least until the next frame's pass.
struct Wait
{
    enum class Kind : uint8_t
    {
        NextFrame,
        Seconds,  // scaled time
        Realtime, // unscaled time
        Until,
        Child, // a nested sequence runs to its end first
    };
    Kind kind = Kind::NextFrame;
    double seconds = 0.0;
    std::function<bool()> until;
};

class Routine
{
public:
    struct promise_type
    {
        Wait wait;
        int64_t waitFrame = 0; // frame in which the wait began
        double waitStart = 0.0;
        std::coroutine_handle<promise_type> child;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other)
        {
            if (_handle) _handle.destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine()
    {
        if (_handle) _handle.destroy();
    }

    /// Hands the coroutine frame to the scheduler.
    Handle Release() { return std::exchange(_handle, {}); }
    bool Valid() const { return static_cast<bool>(_handle); }

    // Awaiting a Routine runs it as a nested sequence: the caller resumes after it ends.
    bool await_ready() const noexcept { return !_handle; }
    void await_suspend(Handle parent) noexcept
    {
        parent.promise().wait = Wait{Wait::Kind::Child, 0.0, {}};
        parent.promise().child = Release();
    }
    void await_resume() const noexcept {}

private:
    Handle _handle;
};

namespace detail
{
struct WaitAwaiter
{
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
} // namespace detail

/// Resumes after `seconds` of scaled time (a time scale of 0 holds it).
inline detail::WaitAwaiter WaitForSeconds(float seconds) { return {Wait{Wait::Kind::Seconds, seconds, {}}}; }
/// Resumes after `seconds` of real (unscaled) time.
inline detail::WaitAwaiter WaitForSecondsRealtime(float seconds)
{
    return {Wait{Wait::Kind::Realtime, seconds, {}}};
}
/// Resumes in the next frame's sequence pass.
inline detail::WaitAwaiter NextFrame() { return {Wait{Wait::Kind::NextFrame, 0.0, {}}}; }
/// Resumes in the first frame pass (from the next frame on) where `condition` holds.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition)
{
    return {Wait{Wait::Kind::Until, 0.0, std::move(condition)}};
}
inline detail::WaitAwaiter WaitWhile(std::function<bool()> condition)
{
    return WaitUntil([c = std::move(condition)] { return !c(); });
}

/// Identifies a running sequence, for StopCoroutine. 0 is none.
struct Coroutine
{
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};
} // namespace engine
