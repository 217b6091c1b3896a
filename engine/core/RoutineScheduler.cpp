/*
 * Keeps started routines in one list and resumes those whose wait is over, in separate passes for
 * the frame and fixed phases. Start runs a routine to its first wait; later passes test it with
 * Due and continue it with Resume. Finished or stopped entries stay listed until Compact or Clear
 * removes them, which happens only when no resume is on the stack.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

void RoutineScheduler::Start(const std::shared_ptr<RoutineState>& s, Behaviour* owner) {
    if (!s || s->done || s->running) return;
    s->owner = owner;
    list_.push_back(s);
    Resume(s);
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& s) {
    if (s->done || s->stopped || s->running) return;
    Behaviour* owner = s->owner.get();
    if (!owner || !owner->alive() || !owner->gameObject()->activeInHierarchy()) {
        s->stopped = true;
        return;
    }
    s->wait = WaitKind::None;
    s->running = true;
    ++depth_;
    // The coroutine runs on this stack and may call back into Start or Clear; a nonzero depth_
    // keeps such calls from shrinking list_ meanwhile.
    s->frame.resume();
    --depth_;
    s->running = false;
    if (s->done) {
        // A parent waiting on this child carries on in the same frame.
        if (auto parent = s->parent.lock(); parent && parent->child == s) {
            parent->child.reset();
            // If the child finished inside await_suspend, the parent is still running and this
            // returns at once; await_suspend returning false continues it instead.
            Resume(parent);
        }
    }
}

bool RoutineScheduler::Due(const RoutineState& s, Phase phase) const {
    if (s.done || s.stopped || s.running) return false;
    if (phase == Phase::Fixed)
        return s.wait == WaitKind::FixedStep && Time::fixedStepCount() > s.suspendFixed;
    // A routine suspended in frame 100 is due in frame 101 at the earliest, even after a
    // zero-second wait.
    if (Time::frameCount() <= s.suspendFrame) return false;
    switch (s.wait) {
        case WaitKind::None:
        case WaitKind::NextFrame: return true;
        case WaitKind::GameTime: return Time::time() + 1e-9 >= s.until;
        case WaitKind::RealTime: return Time::realtimeSinceStartup() + 1e-9 >= s.until;
        case WaitKind::Condition: return s.condition() == s.conditionValue;
        // A child that finishes resumes its parent from Resume; this test lets the parent carry on
        // when the child was stopped.
        case WaitKind::Child: return !s.child || s.child->done || s.child->stopped;
        case WaitKind::FixedStep: return false;
    }
    return false;
}

void RoutineScheduler::ResumeDue(Phase phase) {
    // Routines started during this pass already ran to their first wait; they join next frame.
    size_t n = list_.size();
    for (size_t i = 0; i < n && i < list_.size(); ++i) {
        // A copy, since resuming may append to list_ and move its storage.
        auto s = list_[i];
        if (Due(*s, phase)) Resume(s);
    }
    if (depth_ == 0) Compact();
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& s) {
    if (!s) return;
    s->stopped = true;
    if (s->child) Stop(s->child);
}

void RoutineScheduler::StopOwner(const Behaviour* owner) {
    for (auto& s : list_)
        if (s->owner.get() == owner || !s->owner) s->stopped = true;
    if (depth_ == 0) Compact();
}

void RoutineScheduler::Compact() {
    // A running frame cannot be destroyed under itself; it goes on a later pass.
    std::erase_if(list_, [](const auto& s) { return (s->done || s->stopped) && !s->running; });
}

void RoutineScheduler::Clear() {
    for (auto& s : list_) s->stopped = true;
    if (depth_ == 0) list_.clear();
}

size_t RoutineScheduler::count() const {
    return std::count_if(list_.begin(), list_.end(),
                         [](const auto& s) { return !s->done && !s->stopped; });
}

}  // namespace engine
