/*
 * Keeps posted actions in one mutex-guarded queue that the main loop empties a batch at a time.
 */
#include "sdk/ads/MainLoopExecutor.h"

namespace sdk {

std::mutex& MainLoopExecutor::Mutex() {
    static std::mutex m;
    return m;
}

std::vector<std::function<void()>>& MainLoopExecutor::Queue() {
    static std::vector<std::function<void()>> q;
    return q;
}

void MainLoopExecutor::ExecuteInUpdate(std::function<void()> action) {
    std::lock_guard lock(Mutex());
    Queue().push_back(std::move(action));
}

int MainLoopExecutor::RunPending() {
    std::vector<std::function<void()>> now;
    {
        // The lock covers only the swap: an action that posts another while running would
        // otherwise deadlock on this mutex.
        std::lock_guard lock(Mutex());
        now.swap(Queue());
    }
    for (auto& a : now) a();
    return static_cast<int>(now.size());
}

void MainLoopExecutor::Clear() {
    // Declared before the lock and so destroyed after it: destructors of captured objects run with
    // the mutex free.
    std::vector<std::function<void()>> dropped;
    std::lock_guard lock(Mutex());
    dropped.swap(Queue());
}

size_t MainLoopExecutor::pending() {
    std::lock_guard lock(Mutex());
    return Queue().size();
}

}  // namespace sdk
