/*
 * Fills the image by frame time, capped at full, while a routine handles the pause and reset;
 * `called` keeps Update from starting further resets meanwhile.
 */
#include "game/frontend/LoadingBarFill.h"

#include <algorithm>

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace game {

void LoadingBarFill::Update() {
    engine::ui::Image* bar = loading_bar.get();
    if (!bar) return;
    if (bar->fillAmount < 1.0f)
        bar->fillAmount = std::min(1.0f, bar->fillAmount + engine::Time::deltaTime() * speed);
    if (bar->fillAmount >= 1.0f && !called) StartRoutine(ResetBar());
}

engine::Routine LoadingBarFill::ResetBar() {
    called = true;
    co_await engine::WaitForSecondsRealtime{0.3};
    if (auto* bar = loading_bar.get()) bar->fillAmount = 0.0f;
    // Cleared after the fill is emptied: the other way round, Update could find a full bar with no
    // reset pending.
    called = false;
}

ENGINE_REFLECT(LoadingBarFill, engine::Behaviour) {
    r.field("loading_bar", &LoadingBarFill::loading_bar)
        .field("speed", &LoadingBarFill::speed)
        .field("called", &LoadingBarFill::called);
}

}  // namespace game
