/*
 * Numbers objects from 1 and empties their shared slot on destruction.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {
uint64_t g_nextId = 1;
}

Object::Object() : id_(g_nextId++), slot_(std::make_shared<RefSlot>()) { slot_->ptr = this; }

Object::~Object() { slot_->ptr = nullptr; }

}  // namespace engine
