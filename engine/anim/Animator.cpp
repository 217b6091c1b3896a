/*
 * Runs a small state machine over named clips. Each Advance first looks for a transition, then
 * re-binds the current state's clip and moves the single playback. Play is the one way into a
 * state, used by transitions, by enabling and by outside callers, and enabling also joins the
 * animation system that drives Advance.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"

namespace engine {

void Animator::SetBool(const std::string& name, bool value) {
    for (auto& p : parameters)
        if (p.name == name) {
            p.value = value;
            return;
        }
    // An unknown name is added, so parameters need no declaration in data.
    parameters.push_back({name, value});
}

bool Animator::GetBool(const std::string& name) const {
    for (const auto& p : parameters)
        if (p.name == name) return p.value;
    return false;
}

const AnimatorStateData* Animator::FindState(const std::string& name) const {
    for (const auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

const AnimationClip* Animator::ClipOf(const AnimatorStateData& s) const {
    const std::string& want = s.clip.empty() ? s.name : s.clip;
    for (const auto& c : clips)
        if (c.name == want) return &c;
    return nullptr;
}

bool Animator::Play(const std::string& stateName) {
    const AnimatorStateData* s = FindState(stateName);
    if (!s) {
        Log::Warn("ANIM",
                  "animator on \"" + gameObject()->name + "\" has no state \"" + stateName + "\"");
        return false;
    }
    current_ = s->name;
    // A fresh playback drops the old state's time and ping-pong direction.
    playback_ = AnimationState();
    playback_.name = s->name;
    playback_.speed = s->speed;
    const AnimationClip* c = ClipOf(*s);
    // Wrap mode is fixed here, while Advance re-reads clip and speed every frame.
    playback_.wrapMode = c ? c->wrapMode : WrapMode::Once;
    playback_.Bind(c);
    playback_.Start(gameObject());
    return true;
}

void Animator::CheckTransitions() {
    // List order is priority: the first match wins and ends the search, so at most one transition
    // happens per frame.
    for (const auto& t : transitions) {
        if (!t.from.empty() && t.from != current_) continue;
        if (t.to == current_) continue;
        // Without a parameter, a named source state must have finished, which playback reaches
        // only with WrapMode::Once; a looping clip never leaves this way.
        bool fire = t.parameter.empty() ? (!t.from.empty() && stateFinished())
                                        : GetBool(t.parameter) == t.value;
        if (fire) {
            Play(t.to);
            return;
        }
    }
}

void Animator::OnEnable() {
    if (auto* sys = AnimationSystem::Get()) sys->Add(this);
    std::string start =
        defaultState.empty() && !states.empty() ? states.front().name : defaultState;
    if (!start.empty()) Play(start);
}

void Animator::OnDisable() {
    if (auto* sys = AnimationSystem::Get()) sys->Remove(this);
}

void Animator::OnDestroy() { OnDisable(); }

void Animator::Advance(float gameDt, float realDt) {
    CheckTransitions();
    if (const AnimatorStateData* s = FindState(current_)) {
        // Looked up again each frame because editing the clip list can move its elements and leave
        // an old pointer dangling.
        playback_.Bind(ClipOf(*s));
        playback_.speed = s->speed;
    } else {
        return;
    }
    // The speeds multiply: a state at 2 on an animator at 0.5 plays at normal rate.
    playback_.Advance(gameObject(), (unscaledTime ? realDt : gameDt) * speed);
}

ENGINE_REFLECT(Animator, Behaviour) {
    r.field("clips", &Animator::clips)
        .field("states", &Animator::states)
        .field("defaultState", &Animator::defaultState)
        .field("parameters", &Animator::parameters)
        .field("transitions", &Animator::transitions)
        .field("speed", &Animator::speed)
        .field("unscaledTime", &Animator::unscaledTime);
    r.op("Play", &Animator::Play);
}

}  // namespace engine
