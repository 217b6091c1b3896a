/*
 * Moves the playhead of one clip, resolves it against the clip's ends by wrap mode, then samples
 * the pose and fires the events passed. The clip is borrowed from the owner, who must call Bind
 * before Start, since a negative speed starts at the bound clip's length.
 */
#include "engine/anim/AnimationState.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

void AnimationState::Bind(const AnimationClip* clip) { clip_ = clip; }

void AnimationState::Start(GameObject* root) {
    time = speed < 0.0f ? length() : 0.0f;
    enabled = true;
    pingBack_ = false;
    fireStart_ = true;
}

void AnimationState::Advance(GameObject* root, float dt) {
    if (!enabled || !clip_) return;
    const float len = length();
    float rate = speed * (pingBack_ ? -1.0f : 1.0f);
    float from = time;
    if (fireStart_) {
        // Events exactly at the start fire too.
        from = rate < 0.0f ? time + 1e-5f : time - 1e-5f;
        fireStart_ = false;
    }
    float to = time + dt * rate;
    Ref<GameObject> keep(root);
    bool ends = false;
    if (len <= 0.0f) {
        to = 0.0f;
        ends = wrapMode == WrapMode::Once;
    } else if (to > len || to < 0.0f) {
        switch (wrapMode) {
            case WrapMode::Once:
            case WrapMode::ClampForever:
                to = to > len ? len : 0.0f;
                ends = wrapMode == WrapMode::Once;
                break;
            case WrapMode::Loop: {
                float edge = to > len ? len : 0.0f;
                clip_->FireEvents(root, from, edge);
                if (!keep) return;
                // Resumes just outside the opposite edge so that events exactly on it fire too.
                from = to > len ? -1e-5f : len + 1e-5f;
                to = std::fmod(to, len);
                if (to < 0.0f) to += len;
                break;
            }
            case WrapMode::PingPong: {
                float edge = to > len ? len : 0.0f;
                clip_->FireEvents(root, from, edge);
                if (!keep) return;
                // The turning point's events have just fired; starting from the edge itself leaves
                // them out on the way back.
                from = edge;
                // Mirrors the overshoot: with a length of 2, 2.5 becomes 1.5.
                to = to > len ? 2.0f * len - to : -to;
                pingBack_ = !pingBack_;
                break;
            }
        }
    }
    time = to;
    clip_->Sample(root, time);
    clip_->FireEvents(root, from, to);
    if (ends) enabled = false;
}

}  // namespace engine
