/*
 * Runs one scale tween from whatever scale the prop starts with; the EaseOutBack curve carries it
 * past 1 before it settles.
 */
#include "game/modes/zigzag/zigzagPropsCreationAnimation.h"

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

namespace game {

void zigzagPropsCreationAnimation::Start() {
    engine::TweenOptions o;
    o.ease = engine::EaseType::EaseOutBack;
    engine::Tween::ScaleTo(gameObject(), glm::vec3(1.0f), 0.5f, o);
}

ENGINE_REFLECT(zigzagPropsCreationAnimation, engine::Behaviour) {}

}  // namespace game
