/*
 * Freezes the lot's controls while paused by disabling them and remembering which ones it
 * disabled. OnPaused fills held_, OnResumed notes the frame, and Update switches the controls back
 * on in a later frame.
 */
#include "game/modes/escape/EscapePause.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/modes/escape/CarEscape.h"
#include "game/modes/escape/EscapeKeyboardSelect.h"
#include "game/modes/escape/EscapeLevelManager.h"

namespace game {

void EscapePause::Update() {
    // The lot's controls come back one frame after the resume: the Return or tap that pressed
    // RESUME must not also arm or drive a car in the same frame.
    if (!paused && !held_.empty() && engine::Time::frameCount() > resumedFrame_) {
        for (auto& b : held_)
            if (auto* c = b.get()) c->SetEnabled(true);
        held_.clear();
    }
    // Runs after the restore, so if it leads to a new pause, OnPaused finds the controls enabled
    // and collects them again.
    LevelPause::Update();
}

// Refused while the scene is on its way out or the complete panel shows; a missing panel or
// manager does not block the pause.
bool EscapePause::MayPause() const {
    auto* won = completePanel.get();
    auto* level = EscapeLevelManager::instance.get();
    return !(level && level->loading) && !(won && won->activeSelf());
}

void EscapePause::OnPaused() {
    held_.clear();
    for (auto* car : engine::GameObject::FindObjectsOfType<CarEscape>())
        if (car->enabled()) {
            // Only enabled controls are held, so one that was already off stays off after the
            // resume.
            held_.push_back(car);
            car->SetEnabled(false);
        }
    for (auto* pick : engine::GameObject::FindObjectsOfType<EscapeKeyboardSelect>())
        if (pick->enabled()) {
            held_.push_back(pick);
            pick->SetEnabled(false);
        }
}

void EscapePause::OnResumed() { resumedFrame_ = engine::Time::frameCount(); }

void EscapePause::Retry() { Leave(retryButton.get()); }
void EscapePause::Home() { Leave(homeButton.get()); }

void EscapePause::Leave(engine::ui::Button* hudButton) {
    // Comes before the press so that the button acts on a running game. Without a button the pause
    // simply ends.
    Resume();
    if (hudButton) hudButton->Press();
}

ENGINE_REFLECT(EscapePause, LevelPause) {
    r.field("completePanel", &EscapePause::completePanel)
        .field("retryButton", &EscapePause::retryButton)
        .field("homeButton", &EscapePause::homeButton);
}

}  // namespace game
