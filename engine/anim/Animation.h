#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/Behaviour.h"

namespace engine {

// Plays clips by name on its object: one state per clip with its own time and speed. Playing a
// clip stops the others. Advances after Update, before LateUpdate.
class Animation : public Behaviour {
public:
    std::string clip;                  // the default clip, played by Play() and on enable
    std::vector<AnimationClip> clips;  // every clip this object can play
    bool playAutomatically = true;
    bool unscaledTime = false;  // real time: keeps playing while the game is paused

    // Plays the default clip; false when there is none.
    bool Play();
    // Starts the clip from its beginning (its end for a negative speed) unless it is already
    // playing; false for an unknown name.
    bool Play(const std::string& name);
    bool Rewind(const std::string& name);
    void Stop();
    void Stop(const std::string& name);
    bool IsPlaying(const std::string& name) const;
    bool isPlaying() const;
    // The state of a clip (time, speed, enabled), or nullptr for an unknown name.
    AnimationState* GetState(const std::string& name);
    AnimationState* operator[](const std::string& name) { return GetState(name); }
    const AnimationClip* GetClip(const std::string& name) const;
    void AddClip(const AnimationClip& c);
    // Puts every playing state's pose at its current time onto the object now.
    void Sample();
    // Pose of one clip at a time, without playing it.
    void SampleAt(const std::string& name, float time);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Called by the animation system once a frame.
    void Advance(float gameDt, float realDt);

private:
    void SyncStates();
    // ---- runtime only
    std::vector<AnimationState> states_;
};

}  // namespace engine
