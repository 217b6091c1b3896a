#pragma once
#include <cstdint>
#include <memory>

namespace engine {

class Object;

// The shared cell a Ref reads through; the engine empties it when its object dies.
struct RefSlot {
    Object* ptr = nullptr;
};

// Base of everything a Ref can point at: game objects and components.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t instanceId() const { return id_; }
    const std::shared_ptr<RefSlot>& slot() const { return slot_; }
    // False once Destroy was called, even before the end of the frame removes it.
    bool alive() const { return !destroyPending_; }

protected:
    friend class Runtime;
    friend class GameObject;
    bool destroyPending_ = false;

private:
    uint64_t id_;
    std::shared_ptr<RefSlot> slot_;
};

}  // namespace engine
