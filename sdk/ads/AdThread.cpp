#include "sdk/ads/AdThread.h"

namespace sdk {

AdThread::AdThread() : worker_([this] { Run(); }) {}

AdThread::~AdThread() {
    {
        std::lock_guard lock(m_);
        stop_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    worker_.join();
}

void AdThread::Post(double due, std::function<void()> job) {
    {
        std::lock_guard lock(m_);
        jobs_.emplace(std::make_pair(due, seq_++), std::move(job));
    }
    wake_.notify_all();
}

bool AdThread::DueLocked() const { return !jobs_.empty() && jobs_.begin()->first.first <= clock_; }

void AdThread::AdvanceTo(double now, bool lockstep) {
    std::unique_lock lock(m_);
    if (now > clock_) clock_ = now;
    // Most frames have nothing due: waking the thread only to find that out cost a context
    // switch a frame, more than a headless frame's own work.
    if (DueLocked()) wake_.notify_all();
    if (lockstep) idle_.wait(lock, [this] { return !busy_ && !DueLocked(); });
}

double AdThread::now() const {
    std::lock_guard lock(m_);
    return clock_;
}

void AdThread::Clear() {
    std::unique_lock lock(m_);
    jobs_.clear();
    clock_ = 0.0;  // a fresh process starts its clock again
    idle_.wait(lock, [this] { return !busy_; });
}

size_t AdThread::pending() const {
    std::lock_guard lock(m_);
    return jobs_.size();
}

uint64_t AdThread::ran() const {
    std::lock_guard lock(m_);
    return ran_;
}

void AdThread::Run() {
    std::unique_lock lock(m_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || DueLocked(); });
        if (stop_) return;
        auto it = jobs_.begin();
        std::function<void()> job = std::move(it->second);
        jobs_.erase(it);
        busy_ = true;
        lock.unlock();
        job();
        job = nullptr;  // whatever the job captured is released on this thread, outside the lock
        lock.lock();
        busy_ = false;
        ++ran_;
        idle_.notify_all();
    }
}

}  // namespace sdk
