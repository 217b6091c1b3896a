/*
 * Runs a list of steps in order on its own thread, waiting before a step until Allow has released
 * its index or the destructor cancels. The mutex guards the progress fields; the steps and atEnd
 * run without it, so the owner's queries don't wait for a long step.
 */
#include "engine/core/LoadingSteps.h"

#include <algorithm>

namespace engine {

LoadingSteps::LoadingSteps(std::vector<Step> steps, std::function<void()> atEnd)
    : steps_(std::move(steps)), atEnd_(std::move(atEnd)), thread_([this] { Run(); }) {}

LoadingSteps::~LoadingSteps() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, so Run can't miss the wake between testing its condition and going
        // to sleep.
        cancelled_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void LoadingSteps::Allow(int step) {
    {
        std::lock_guard lock(mutex_);
        // The maximum keeps a later Allow(1) from taking back an earlier Allow(3).
        allowed_ = std::max(allowed_, step);
    }
    wake_.notify_all();
}

int LoadingSteps::finished() const {
    std::lock_guard lock(mutex_);
    return finished_;
}

bool LoadingSteps::over() const {
    std::lock_guard lock(mutex_);
    return over_;
}

bool LoadingSteps::failed() const {
    std::lock_guard lock(mutex_);
    return failed_;
}

std::string LoadingSteps::error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

void LoadingSteps::Run() {
    bool ok = true;
    std::string why;
    for (size_t i = 0; i < steps_.size() && ok; ++i) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return cancelled_ || allowed_ >= static_cast<int>(i); });
            if (cancelled_) {
                ok = false;
                why = "cancelled";
                break;
            }
        }
        ok = steps_[i](&why);
        std::lock_guard lock(mutex_);
        if (ok) ++finished_;
    }
    // Runs before over_ is set, so an owner that sees over() knows atEnd has returned.
    if (atEnd_) atEnd_();
    std::lock_guard lock(mutex_);
    failed_ = !ok;
    error_ = why;
    over_ = true;
}

}  // namespace engine
