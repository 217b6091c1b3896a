#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace sdk {

// One event of an ad object. Handlers are added on the main loop and called on the network
// thread; calling copies the list first, so a handler may add handlers or clear the event.
template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;
    void Add(Handler h) {
        std::lock_guard lock(m_);
        handlers_.push_back(std::move(h));
    }
    AdEvent& operator+=(Handler h) {
        Add(std::move(h));
        return *this;
    }
    void Fire(Args... args) const {
        std::vector<Handler> copy;
        {
            std::lock_guard lock(m_);
            copy = handlers_;
        }
        for (auto& h : copy) h(args...);
    }
    void Clear() {
        std::vector<Handler> dropped;
        std::lock_guard lock(m_);
        dropped.swap(handlers_);
    }
    size_t size() const {
        std::lock_guard lock(m_);
        return handlers_.size();
    }

private:
    mutable std::mutex m_;
    std::vector<Handler> handlers_;
};

}  // namespace sdk
