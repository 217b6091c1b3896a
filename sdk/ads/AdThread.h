#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace sdk {

// The network's own thread: every callback of an ad object runs here, never on the game's
// main loop. Jobs are due at a time on a clock that the main loop advances once a frame, so
// a headless run delivers the same callbacks in the same frames every time; in lockstep the
// main loop waits until every job due by "now" has run.
class AdThread {
public:
    AdThread();
    ~AdThread();
    AdThread(const AdThread&) = delete;
    AdThread& operator=(const AdThread&) = delete;

    // Any thread: run `job` on the network thread once the clock reaches `due` (seconds).
    void Post(double due, std::function<void()> job);
    // Main loop: the clock moves to `now`; with `lockstep`, returns once every job due by then
    // (and the jobs those post for the same moment) has run.
    void AdvanceTo(double now, bool lockstep);
    double now() const;
    // Drops every waiting job, waits for the running one to finish, and starts the clock at 0.
    void Clear();
    size_t pending() const;
    // How many jobs have run on the thread since it started.
    uint64_t ran() const;
    bool onThread() const { return std::this_thread::get_id() == worker_.get_id(); }

private:
    void Run();
    bool DueLocked() const;

    mutable std::mutex m_;
    std::condition_variable wake_, idle_;
    std::multimap<std::pair<double, uint64_t>, std::function<void()>> jobs_;
    uint64_t seq_ = 0, ran_ = 0;
    double clock_ = 0.0;
    bool busy_ = false, stop_ = false;
    std::thread worker_;
};

}  // namespace sdk
