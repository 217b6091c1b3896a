/*
 * Passes a behaviour's enabled changes, routines and timed calls on to the current Runtime; with
 * none, these calls change nothing beyond the enabled flag, StartRoutine returns an empty handle
 * and IsInvoking answers false.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"

namespace engine {

void Behaviour::SetEnabled(bool on) {
    if (enabled_ == on) return;
    // The flag changes before the runtime hears of it, so code that runs in response reads the new
    // value.
    enabled_ = on;
    if (auto* rt = Runtime::Current()) rt->OnEnabledChanged(this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    auto state = routine.state();
    if (!state) return {};
    auto* rt = Runtime::Current();
    // alive() is tested before gameObject() is dereferenced. The enabled flag is not looked at: a
    // disabled behaviour on an active object can still start a routine.
    if (!rt || !alive() || !gameObject()->activeInHierarchy()) return {};
    rt->routines().Start(state, this);
    return RoutineHandle(state);
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    if (auto* rt = Runtime::Current()) rt->routines().Stop(handle.lock());
}

void Behaviour::StopAllRoutines() {
    if (auto* rt = Runtime::Current()) rt->routines().StopOwner(this);
}

void Behaviour::Invoke(const std::string& op, float delay) {
    // -1 goes in the slot where InvokeRepeating passes its rate.
    if (auto* rt = Runtime::Current()) rt->Invoke(this, op, delay, -1.0f);
}
void Behaviour::InvokeRepeating(const std::string& op, float delay, float rate) {
    if (auto* rt = Runtime::Current()) rt->Invoke(this, op, delay, rate);
}
void Behaviour::CancelInvoke() {
    if (auto* rt = Runtime::Current()) rt->CancelInvoke(this, nullptr);
}
void Behaviour::CancelInvoke(const std::string& op) {
    if (auto* rt = Runtime::Current()) rt->CancelInvoke(this, &op);
}
bool Behaviour::IsInvoking(const std::string& op) const {
    auto* rt = Runtime::Current();
    return rt && rt->IsInvoking(this, &op);
}
bool Behaviour::IsInvoking() const {
    auto* rt = Runtime::Current();
    return rt && rt->IsInvoking(this, nullptr);
}

ENGINE_REFLECT(Behaviour, Component) {
    r.property("enabled", &Behaviour::enabled, &Behaviour::SetEnabled);
}

}  // namespace engine
