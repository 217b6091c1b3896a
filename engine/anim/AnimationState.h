#pragma once
#include <string>

#include "engine/anim/AnimationClip.h"

namespace engine {

class GameObject;

// Playback of one clip: its time, speed and whether it runs. Speed may be negative (the clip
// plays backwards from its end); `time` is in seconds of the clip.
class AnimationState {
public:
    std::string name;
    float time = 0.0f;
    float speed = 1.0f;
    WrapMode wrapMode = WrapMode::Once;
    bool enabled = false;  // playing

    float length() const { return clip_ ? clip_->Duration() : 0.0f; }
    float normalizedTime() const { return length() > 0.0f ? time / length() : 0.0f; }
    void SetNormalizedTime(float t) { time = t * length(); }
    const AnimationClip* clip() const { return clip_; }
    // Owners re-bind before each use: clip lists may be replaced from data at any time.
    void Bind(const AnimationClip* clip);

    // Starts from the beginning (the end when speed is negative), firing events placed there.
    void Start(GameObject* root);
    // Moves time by dt × speed, fires the events passed, samples the clip onto `root`; a clip
    // that plays once stops at its end.
    void Advance(GameObject* root, float dt);

private:
    const AnimationClip* clip_ = nullptr;
    bool pingBack_ = false;
    bool fireStart_ = false;
};

}  // namespace engine
