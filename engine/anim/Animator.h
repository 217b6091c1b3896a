#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/Behaviour.h"

namespace engine {

// A named state of an animation controller and the clip it plays.
struct AnimatorStateData {
    std::string name;
    std::string clip;  // a clip of the controller's list; empty = the clip named like the state
    float speed = 1.0f;

    static void Reflect(RecordReflect<AnimatorStateData>& r) {
        r.field("name", &AnimatorStateData::name)
            .field("clip", &AnimatorStateData::clip)
            .field("speed", &AnimatorStateData::speed);
    }
};

struct AnimatorParameter {
    std::string name;
    bool value = false;

    static void Reflect(RecordReflect<AnimatorParameter>& r) {
        r.field("name", &AnimatorParameter::name).field("value", &AnimatorParameter::value);
    }
};

// Moves from `from` ("" = any state) to `to` when the bool `parameter` equals `value`, or,
// with no parameter, when the `from` state's clip has played to its end.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::string parameter;
    bool value = true;

    static void Reflect(RecordReflect<AnimatorTransition>& r) {
        r.field("from", &AnimatorTransition::from)
            .field("to", &AnimatorTransition::to)
            .field("parameter", &AnimatorTransition::parameter)
            .field("value", &AnimatorTransition::value);
    }
};

// An animation controller: named states, bool parameters and transitions between them. It
// plays one state at a time; switching it off freezes the pose, switching it on starts over
// from the default state.
class Animator : public Behaviour {
public:
    std::vector<AnimationClip> clips;
    std::vector<AnimatorStateData> states;
    std::string defaultState;  // empty = the first state
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorTransition> transitions;
    float speed = 1.0f;
    bool unscaledTime = false;

    void SetBool(const std::string& name, bool value);
    // False for a parameter that was never set.
    bool GetBool(const std::string& name) const;
    // Starts the state from its beginning; false for an unknown state.
    bool Play(const std::string& stateName);
    const std::string& currentState() const { return current_; }
    bool IsInState(const std::string& stateName) const { return current_ == stateName; }
    // Seconds into the current state's clip.
    float stateTime() const { return playback_.time; }
    bool stateFinished() const { return !current_.empty() && !playback_.enabled; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Advance(float gameDt, float realDt);

private:
    const AnimatorStateData* FindState(const std::string& name) const;
    const AnimationClip* ClipOf(const AnimatorStateData& s) const;
    void CheckTransitions();
    // ---- runtime only
    std::string current_;
    AnimationState playback_;
};

}  // namespace engine
