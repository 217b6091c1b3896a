/*
 * Picks one tween from the flags whenever the element is enabled and runs it on the element's own
 * object. The tests go top down and the first match wins: isMove with isScaleUp hides isRotate,
 * and isLoop counts only while isMove is off.
 */
#include "game/frontend/UIAnimator.h"

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

namespace game {

using engine::EaseType;
using engine::LoopType;
using engine::Tween;
using engine::TweenArgs;

void UIAnimator::OnEnable() {
    engine::GameObject* go = gameObject();
    const glm::vec3 one(1.0f);
    if (isMove && isScaleUp) {
        transform()->SetLocalScale(glm::vec3(0.0f));
        Tween::ScaleTo(
            go, TweenArgs{{"scale", one}, {"time", scaleTime}, {"easetype", EaseType::Linear}});
    } else if (isMove && isRotate) {
        // Here targetPosition is no place: it is handed over as the strength of the shake.
        Tween::ShakeRotation(go, TweenArgs{{"amount", targetPosition}, {"time", scaleTime}});
    } else if (isMove) {
        // The tween starts at targetPosition in local space and ends where the element stood, so
        // the resting place needs no field.
        Tween::MoveFrom(
            go, TweenArgs{{"position", targetPosition}, {"time", scaleTime}, {"islocal", true}});
    } else if (isLoop) {
        Tween::ScaleTo(go, TweenArgs{{"scale", one},
                                     {"time", scaleTime},
                                     {"easetype", EaseType::Spring},
                                     {"looptype", LoopType::PingPong},
                                     {"delay", delay}});
    } else {
        // Zero comes first, or an element shown a second time would already be full size and have
        // nothing to grow through.
        transform()->SetLocalScale(glm::vec3(0.0f));
        Tween::ScaleTo(
            go, TweenArgs{{"scale", one}, {"time", scaleTime}, {"easetype", EaseType::Spring}});
    }
}

ENGINE_REFLECT(UIAnimator, engine::Behaviour) {
    r.field("targetPosition", &UIAnimator::targetPosition)
        .field("scaleTime", &UIAnimator::scaleTime)
        .field("delay", &UIAnimator::delay)
        .field("isMove", &UIAnimator::isMove)
        .field("isScaleUp", &UIAnimator::isScaleUp)
        .field("isRotate", &UIAnimator::isRotate)
        .field("isLoop", &UIAnimator::isLoop);
}

}  // namespace game
