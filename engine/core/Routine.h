#pragma once
#include <coroutine>
#include <functional>
#include <memory>

#include "engine/core/Ref.h"

namespace engine {

class Behaviour;

enum class WaitKind { None, NextFrame, GameTime, RealTime, FixedStep, Condition, Child };

// Shared between the scheduler and the coroutine frame; the state owns the frame.
struct RoutineState : std::enable_shared_from_this<RoutineState> {
    std::coroutine_handle<> frame;
    Ref<Behaviour> owner;
    WaitKind wait = WaitKind::None;
    double until = 0.0;           // game or real seconds, for timed waits
    uint64_t suspendFrame = 0;    // a wait never ends in the frame it began
    uint64_t suspendFixed = 0;
    std::function<bool()> condition;
    bool conditionValue = true;   // WaitUntil resumes on true, WaitWhile on false
    std::shared_ptr<RoutineState> child;
    std::weak_ptr<RoutineState> parent;
    bool done = false;
    bool stopped = false;
    bool running = false;

    RoutineState() = default;
    RoutineState(const RoutineState&) = delete;
    RoutineState& operator=(const RoutineState&) = delete;
    ~RoutineState();
};

// A timed sequence written as a coroutine: `Routine Foo() { co_await WaitForSeconds(2); }`.
// Move-only; it does nothing until a behaviour starts it.
class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        Routine get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept;
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    Routine(Routine&&) noexcept = default;
    Routine& operator=(Routine&&) noexcept = default;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;

    const std::shared_ptr<RoutineState>& state() const { return state_; }
    bool valid() const { return state_ != nullptr; }

    // `co_await Child()` runs the child on the same behaviour and waits for it to end.
    struct ChildAwaiter {
        std::shared_ptr<RoutineState> child;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return {std::move(state_)}; }

private:
    std::shared_ptr<RoutineState> state_;
};

// Names a running routine so it can be stopped; empty once the routine ends.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool running() const {
        auto s = state_.lock();
        return s && !s->done && !s->stopped;
    }
    std::shared_ptr<RoutineState> lock() const { return state_.lock(); }

private:
    std::weak_ptr<RoutineState> state_;
};

// Awaitables. Game-time waits stop while the time scale is 0; real-time waits do not.
struct WaitForSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitForSecondsRealtime {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitForNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitWhile {
    std::function<bool()> condition;
    bool await_ready() const { return !condition(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
