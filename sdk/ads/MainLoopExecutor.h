#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace sdk {

// Hands work from the network thread to the game's main loop: actions posted from any thread
// run on the main loop at the start of the next frame, in the order they were posted.
class MainLoopExecutor {
public:
    // Any thread.
    static void ExecuteInUpdate(std::function<void()> action);
    // Main loop: runs what is queued (actions queued while running wait for the next frame).
    static int RunPending();
    static void Clear();
    static size_t pending();

private:
    static std::mutex& Mutex();
    static std::vector<std::function<void()>>& Queue();
};

}  // namespace sdk
