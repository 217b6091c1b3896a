/*
 * Ties a component to its owning object: look-ups are forwarded there, and its destructor tells
 * the runtime that indexes it.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"

namespace engine {

Component::~Component() {
    if (indexedBy_) indexedBy_->ForgetComponent(this);
}

Transform* Component::transform() const { return owner_ ? owner_->transform() : nullptr; }
// Precondition: the component has an owner; transform() and CompareTag() also work without one.
const std::string& Component::name() const { return owner_->name; }
const std::string& Component::tag() const { return owner_->tag; }
bool Component::CompareTag(const std::string& t) const { return owner_ && owner_->tag == t; }

ENGINE_REFLECT(Component, void) {}
ENGINE_REFLECT(Transform, Component) {}

}  // namespace engine
