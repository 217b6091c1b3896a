#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// Work done on a loading thread of its own, in steps the owning thread releases one by one:
// between two steps the owner does what only it may do (a window, a setting) and then lets
// the next begin. Nothing here blocks the owner: it asks how far the thread got.
class LoadingSteps {
public:
    // A step returns false (with `error`) to stop the rest; `atEnd` runs on the thread last,
    // however it ended (a context it made current is let go there).
    using Step = std::function<bool(std::string* error)>;
    LoadingSteps(std::vector<Step> steps, std::function<void()> atEnd);
    // Steps not yet begun are skipped; the one running is waited for.
    ~LoadingSteps();
    LoadingSteps(const LoadingSteps&) = delete;
    LoadingSteps& operator=(const LoadingSteps&) = delete;

    // Lets the thread begin every step up to `step` (from 0).
    void Allow(int step);
    // Steps finished without failing.
    int finished() const;
    // The thread has stopped: every step done, or one failed (then `error` says why).
    bool over() const;
    bool failed() const;
    std::string error() const;

private:
    void Run();

    std::vector<Step> steps_;
    std::function<void()> atEnd_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    int allowed_ = -1, finished_ = 0;
    bool cancelled_ = false, over_ = false, failed_ = false;
    std::string error_;
    std::thread thread_;  // last: it starts once everything above is set
};

}  // namespace engine
