/*
 * Keeps a list of behaviours without duplicates and, on each update, passes game and real time to
 * those that are an Animation or an Animator.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

// Registers a factory during static initialisation, so nothing here creates the system directly.
static SystemRegistration g_animation("AnimationSystem",
                                      [] { return std::make_unique<AnimationSystem>(); });

AnimationSystem* AnimationSystem::Get() {
    Runtime* rt = Runtime::Current();
    return rt ? rt->system<AnimationSystem>() : nullptr;
}

void AnimationSystem::Add(Behaviour* b) {
    for (const auto& r : live_)
        if (r.get() == b) return;
    live_.push_back(b);
}

void AnimationSystem::Remove(Behaviour* b) {
    // Also sweeps out references whose object is gone.
    std::erase_if(live_, [b](const Ref<Behaviour>& r) { return !r || r.get() == b; });
}

void AnimationSystem::AfterUpdate(float dt) {
    // Events may enable, disable or destroy animations: walk a copy.
    std::vector<Ref<Behaviour>> walk = live_;
    const float real = Time::unscaledDeltaTime();
    for (const auto& r : walk) {
        Behaviour* b = r.get();
        // Tested at each step, because the events of an earlier entry may have disabled or
        // destroyed this one.
        if (!b || !b->alive() || !b->isActiveAndEnabled()) continue;
        if (auto* a = dynamic_cast<Animation*>(b))
            a->Advance(dt, real);
        else if (auto* c = dynamic_cast<Animator*>(b))
            c->Advance(dt, real);
    }
    std::erase_if(live_, [](const Ref<Behaviour>& r) { return !r; });
}

}  // namespace engine
