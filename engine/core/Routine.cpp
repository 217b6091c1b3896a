/*
 * Bridges C++ coroutines to the routine scheduler. Each awaitable here records in the shared
 * RoutineState what its coroutine waits for, and the scheduler reads that record to decide when to
 * resume it. The state owns the coroutine frame, while the promise keeps only a raw pointer back
 * to the state. Awaiting a child starts it at once on the parent's owner.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

RoutineState::~RoutineState() {
    if (frame) frame.destroy();
}

Routine Routine::promise_type::get_return_object() {
    auto s = std::make_shared<RoutineState>();
    s->frame = Handle::from_promise(*this);
    state = s.get();
    return Routine(std::move(s));
}

std::suspend_always Routine::promise_type::final_suspend() noexcept {
    // Suspending here keeps the finished frame alive until RoutineState destroys it; without that,
    // the later destroy would hit a frame already gone.
    state->done = true;
    return {};
}

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrowing recovers the exception's type. Swallowing it matters too: if it escaped into
        // RoutineScheduler::Resume, the depth and running resets there would be missed.
        throw;
    } catch (const std::exception& e) {
        Log::Error("ROUTINE", std::string("a timed sequence threw and was ended: ") + e.what());
    } catch (...) {
        Log::Error("ROUTINE", "a timed sequence threw and was ended");
    }
    state->done = true;
}

namespace {
void Suspend(Routine::Handle h, WaitKind kind) {
    RoutineState* s = h.promise().state;
    s->wait = kind;
    s->suspendFrame = Time::frameCount();
    s->suspendFixed = Time::fixedStepCount();
}
}  // namespace

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    RoutineState* p = parent.promise().state;
    Suspend(parent, WaitKind::Child);
    p->child = child;
    // Weak, because the parent already holds the child strongly and a cycle would keep both frames
    // alive.
    child->parent = p->weak_from_this();
    auto* rt = Runtime::Current();
    if (!rt || !p->owner) return false;
    rt->routines().Start(child, p->owner.get());
    if (child->done) {
        p->child.reset();
        p->wait = WaitKind::None;
        return false;  // finished at once: carry on without a frame's delay
    }
    return true;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    Suspend(h, WaitKind::GameTime);
    // At game time 10 with seconds 2, until becomes 12.
    h.promise().state->until = Time::time() + seconds;
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    Suspend(h, WaitKind::RealTime);
    h.promise().state->until = Time::realtimeSinceStartup() + seconds;
}
void WaitForNextFrame::await_suspend(Routine::Handle h) const { Suspend(h, WaitKind::NextFrame); }
void WaitForFixedUpdate::await_suspend(Routine::Handle h) const { Suspend(h, WaitKind::FixedStep); }
void WaitUntil::await_suspend(Routine::Handle h) const {
    Suspend(h, WaitKind::Condition);
    h.promise().state->condition = condition;
    h.promise().state->conditionValue = true;
}
void WaitWhile::await_suspend(Routine::Handle h) const {
    Suspend(h, WaitKind::Condition);
    h.promise().state->condition = condition;
    h.promise().state->conditionValue = false;
}

}  // namespace engine
