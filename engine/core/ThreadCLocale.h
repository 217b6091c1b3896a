#pragma once

namespace engine {

// Keeps the thread that makes it on the "C" locale (a decimal point, no digit grouping) for
// number formatting and parsing (printf, strtod, the JSON reader) until it is destroyed on
// that same thread, whatever another thread sets the process's locale to meanwhile. SDL's X11
// start switches the whole process to the player's locale for a moment (its input method),
// and a player whose locale writes "1,5" must not get saves or logs that say so.
class ThreadCLocale {
public:
    ThreadCLocale();
    ~ThreadCLocale();
    ThreadCLocale(const ThreadCLocale&) = delete;
    ThreadCLocale& operator=(const ThreadCLocale&) = delete;

private:
    void* own_ = nullptr;     // locale_t: this thread's while it lives
    void* before_ = nullptr;  // the thread's locale before (usually the process's)
};

}  // namespace engine
