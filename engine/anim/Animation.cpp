/*
 * Plays named clips on a game object by keeping one playback state per entry in the public clip
 * list. The list can be edited at any time, so lookups, sampling and advancing first reconcile the
 * states with it, matching by name. Playing enables one state and disables the rest; Advance then
 * moves enabled states forward. Enabling the component registers it with the AnimationSystem, if
 * there is one, and disabling removes it.
 */
#include "engine/anim/Animation.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"

namespace engine {

void Animation::SyncStates() {
    // One state per clip, kept across changes to the list so times and speeds survive. When
    // the list is unchanged the states stay in place: an event may call Play mid-advance.
    bool same = states_.size() == clips.size();
    // Order counts too: the same names in a different order take the rebuild path below.
    for (size_t i = 0; same && i < clips.size(); ++i) same = states_[i].name == clips[i].name;
    if (same) {
        // Rebinding is needed even when the names match, since the clip vector may have
        // reallocated and left the old pointers dangling.
        for (size_t i = 0; i < clips.size(); ++i) states_[i].Bind(&clips[i]);
        return;
    }
    std::vector<AnimationState> next;
    next.reserve(clips.size());
    for (const auto& c : clips) {
        AnimationState* old = nullptr;
        // With duplicate names the last matching state is copied, whereas GetState returns the
        // first.
        for (auto& s : states_)
            if (s.name == c.name) old = &s;
        if (old) {
            next.push_back(*old);
        } else {
            AnimationState s;
            s.name = c.name;
            s.wrapMode = c.wrapMode;
            next.push_back(s);
        }
        next.back().Bind(&c);
    }
    states_ = std::move(next);
}

// The pointer is into states_, so it holds only until a changed clip list makes SyncStates replace
// that vector.
AnimationState* Animation::GetState(const std::string& name) {
    SyncStates();
    for (auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

const AnimationClip* Animation::GetClip(const std::string& name) const {
    for (const auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

void Animation::AddClip(const AnimationClip& c) {
    for (auto& existing : clips)
        if (existing.name == c.name) {
            // Overwriting in place keeps the name and position, so the existing state survives the
            // next sync with its time.
            existing = c;
            return;
        }
    clips.push_back(c);
}

bool Animation::Play() {
    if (clip.empty() && !clips.empty()) return Play(clips.front().name);
    return Play(clip);
}

bool Animation::Play(const std::string& name) {
    if (name.empty()) return Play();
    AnimationState* s = GetState(name);
    if (!s) {
        Log::Warn("ANIM",
                  "\"" + gameObject()->name + "\" has no clip \"" + name + "\"; add it to clips");
        return false;
    }
    for (auto& other : states_)
        if (&other != s) other.enabled = false;
    // A state already playing is not started again, so repeated calls each frame don't restart the
    // clip.
    if (!s->enabled) s->Start(gameObject());
    return true;
}

bool Animation::Rewind(const std::string& name) {
    AnimationState* s = GetState(name);
    if (!s) return false;
    // Reverse playback begins at the end: with speed -1 and length 2, time becomes 2. The enabled
    // flag is untouched.
    s->time = s->speed < 0.0f ? s->length() : 0.0f;
    return true;
}

void Animation::Stop() {
    for (auto& s : states_) {
        s.enabled = false;
        s.time = 0.0f;
    }
}

void Animation::Stop(const std::string& name) {
    if (AnimationState* s = GetState(name)) {
        s->enabled = false;
        s->time = 0.0f;
    }
}

// Reads the states as last synced; a clip added since then gives false.
bool Animation::IsPlaying(const std::string& name) const {
    for (const auto& s : states_)
        if (s.name == name) return s.enabled;
    return false;
}

bool Animation::isPlaying() const {
    for (const auto& s : states_)
        if (s.enabled) return true;
    return false;
}

void Animation::Sample() {
    SyncStates();
    for (auto& s : states_)
        if (s.enabled && s.clip()) s.clip()->Sample(gameObject(), s.time);
}

// Poses the object straight from the clip, leaving every state's time and enabled flag alone.
void Animation::SampleAt(const std::string& name, float time) {
    if (const AnimationClip* c = GetClip(name)) c->Sample(gameObject(), time);
}

void Animation::Awake() { SyncStates(); }

void Animation::OnEnable() {
    if (auto* sys = AnimationSystem::Get()) sys->Add(this);
    if (playAutomatically && (!clip.empty() || !clips.empty())) Play();
}

void Animation::OnDisable() {
    if (auto* sys = AnimationSystem::Get()) sys->Remove(this);
}

void Animation::OnDestroy() { OnDisable(); }

void Animation::Advance(float gameDt, float realDt) {
    SyncStates();
    // Events fired while advancing may destroy the object or edit the clips, hence this reference
    // and the checks repeated for each state.
    Ref<GameObject> keep(gameObject());
    const float dt = unscaledTime ? realDt : gameDt;
    for (size_t i = 0; i < states_.size(); ++i) {
        if (!keep || !alive()) return;
        if (i < states_.size() && states_[i].enabled) states_[i].Advance(gameObject(), dt);
    }
}

ENGINE_REFLECT(Animation, Behaviour) {
    r.field("clip", &Animation::clip)
        .field("clips", &Animation::clips)
        .field("playAutomatically", &Animation::playAutomatically)
        .field("unscaledTime", &Animation::unscaledTime);
    // Play and Stop are overloaded, so the casts choose which version each operation name binds
    // to.
    r.op("Play", static_cast<bool (Animation::*)(const std::string&)>(&Animation::Play))
        .op("PlayDefault", static_cast<bool (Animation::*)()>(&Animation::Play))
        .op("Stop", static_cast<void (Animation::*)()>(&Animation::Stop));
}

}  // namespace engine
