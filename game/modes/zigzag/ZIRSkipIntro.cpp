/*
 * Polls a virtual button every frame and, while the intro is still playing, moves the intro and
 * the menu animation to their last frame together.
 */
#include "game/modes/zigzag/ZIRSkipIntro.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/Reflect.h"
#include "engine/input/Input.h"

namespace game {

namespace {
void JumpToEnd(engine::Animation* anim) {
    if (!anim) return;
    if (auto* state = anim->GetState(anim->clip)) {
        state->time = state->length();
        anim->Sample();
    }
}
}  // namespace

void ZIRSkipIntro::Update() {
    auto* intro = introAnimation.get();
    // GetButton stays true for as long as the button is held, so one already down when the intro
    // begins skips it too.
    if (intro && engine::Input::GetButton(skipButton) && intro->isPlaying()) SkipIntro();
}

void ZIRSkipIntro::SkipIntro() {
    JumpToEnd(introAnimation.get());
    JumpToEnd(menuAnimation.get());
}

ENGINE_REFLECT(ZIRSkipIntro, engine::Behaviour) {
    r.field("introAnimation", &ZIRSkipIntro::introAnimation)
        .field("menuAnimation", &ZIRSkipIntro::menuAnimation)
        .field("skipButton", &ZIRSkipIntro::skipButton);
    r.op("SkipIntro", &ZIRSkipIntro::SkipIntro);
}

}  // namespace game
