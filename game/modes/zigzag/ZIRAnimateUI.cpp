/*
 * Drives one animation clip by hand from the real-time clock. PlayAnimation resets the clip
 * position and the clock; each Update then samples the pose and adds the real time passed since
 * the update before. Update does nothing until PlayAnimation has set isAnimating, and it clears
 * that flag at the clip's end.
 */
#include "game/modes/zigzag/ZIRAnimateUI.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"

namespace game {

void ZIRAnimateUI::Awake() {
    if (!animationObject) animationObject = GetComponent<engine::Animation>();
}

void ZIRAnimateUI::OnEnable() {
    if (playOnEnabled) PlayAnimation();
}

void ZIRAnimateUI::PlayAnimation() {
    if (introAnimation.empty()) return;
    animationTime = 0.0f;
    // Without this restart the first delta would include all the time since the clock was last
    // read.
    currentTime = previousTime = static_cast<float>(engine::Time::realtimeSinceStartup());
    isAnimating = true;
    if (auto* anim = animationObject.get()) anim->Play(introAnimation);
}

void ZIRAnimateUI::Update() {
    auto* anim = animationObject.get();
    if (!isAnimating || introAnimation.empty() || !anim) return;
    const float now = static_cast<float>(engine::Time::realtimeSinceStartup());
    deltaTime = now - previousTime;
    currentTime = previousTime = now;
    engine::AnimationState* state = anim->GetState(introAnimation);
    if (!state) return;
    // The state's own time is what the animation samples, so the engine's playback (stopped
    // while paused) and this clock agree.
    state->time = animationTime;
    anim->Sample();
    // Time is added after sampling, so the first update shows the pose at 0.
    animationTime += deltaTime;
    if (animationTime >= state->length()) {
        // The last step tends to overshoot: a 0.5 s clip that reaches 0.52 is set back to 0.5 and
        // sampled again, so it rests on its final pose.
        state->time = state->length();
        anim->Sample();
        isAnimating = false;
    }
}

ENGINE_REFLECT(ZIRAnimateUI, engine::Behaviour) {
    r.field("introAnimation", &ZIRAnimateUI::introAnimation)
        .field("animationObject", &ZIRAnimateUI::animationObject)
        .field("animationTime", &ZIRAnimateUI::animationTime)
        .field("currentTime", &ZIRAnimateUI::currentTime)
        .field("previousTime", &ZIRAnimateUI::previousTime)
        .field("deltaTime", &ZIRAnimateUI::deltaTime)
        .field("isAnimating", &ZIRAnimateUI::isAnimating)
        .field("playOnEnabled", &ZIRAnimateUI::playOnEnabled);
    r.op("PlayAnimation", &ZIRAnimateUI::PlayAnimation);
}

}  // namespace game
