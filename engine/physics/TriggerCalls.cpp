/*
 * Filters trigger events by tag and passes the other collider's object to the wired call lists.
 */
#include "engine/physics/TriggerCalls.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/physics/Collider.h"

namespace engine {

ENGINE_REFLECT(TriggerCalls, Behaviour) {
    r.ENGINE_FIELD(tag).ENGINE_FIELD(once).ENGINE_FIELD(onEnter).ENGINE_FIELD(onExit);
}

bool TriggerCalls::Accepts(Collider* other) const {
    return other && (tag.empty() || other->gameObject()->CompareTag(tag));
}

void TriggerCalls::OnTriggerEnter(Collider* other) {
    if (!Accepts(other) || (once && entered_)) return;
    // Set only after the tag check, so a rejected collider does not use up `once`. Exits ignore
    // `once` and run each time.
    entered_ = true;
    Call::InvokeAll(onEnter, static_cast<Object*>(other->gameObject()));
}

void TriggerCalls::OnTriggerExit(Collider* other) {
    if (!Accepts(other)) return;
    Call::InvokeAll(onExit, static_cast<Object*>(other->gameObject()));
}

}  // namespace engine
