#pragma once
#include <memory>

#include "engine/core/Object.h"

namespace engine {

// A weak handle: reads as empty once its target is destroyed or its scene unloaded.
// Scene data, class-wide fields and routines hold these, never raw pointers.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) slot_ = static_cast<const Object*>(target)->slot();
    }
    template <class U>
        requires std::is_base_of_v<T, U>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const {
        if (!slot_ || !slot_->ptr) return nullptr;
        return static_cast<T*>(slot_->ptr);
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void reset() { slot_.reset(); }

private:
    std::shared_ptr<RefSlot> slot_;
};

}  // namespace engine
