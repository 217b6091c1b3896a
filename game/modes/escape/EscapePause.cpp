#include "game/modes/escape/EscapePause.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/modes/escape/CarEscape.h"
#include "game/modes/escape/EscapeKeyboardSelect.h"
#include "game/modes/escape/EscapeLevelManager.h"
#include "vehicle/KeyMap.h"

namespace game {

void EscapePause::Update() {
    // The lot's controls come back one frame after the resume: the Return or tap that pressed
    // RESUME must not also arm or drive a car in the same frame.
    if (!paused && !held_.empty() && engine::Time::frameCount() > resumedFrame_) {
        for (auto& b : held_)
            if (auto* c = b.get()) c->SetEnabled(true);
        held_.clear();
    }
    if (!engine::Input::GetActionDown(vehicle::KeyMap::kPause)) return;
    if (paused)
        Resume();
    else
        Pause();
}

void EscapePause::Pause() {
    auto* won = completePanel.get();
    auto* level = EscapeLevelManager::instance.get();
    if (paused || (level && level->loading) || (won && won->activeSelf())) return;
    paused = true;
    timeScale_ = engine::Time::timeScale();
    engine::Time::SetTimeScale(0.0f);
    held_.clear();
    for (auto* car : engine::GameObject::FindObjectsOfType<CarEscape>())
        if (car->enabled()) {
            held_.push_back(car);
            car->SetEnabled(false);
        }
    for (auto* pick : engine::GameObject::FindObjectsOfType<EscapeKeyboardSelect>())
        if (pick->enabled()) {
            held_.push_back(pick);
            pick->SetEnabled(false);
        }
    if (auto* p = pausePanel.get()) p->SetActive(true);
}

void EscapePause::Resume() {
    if (!paused) return;
    paused = false;
    resumedFrame_ = engine::Time::frameCount();
    engine::Time::SetTimeScale(timeScale_);
    if (auto* p = pausePanel.get()) p->SetActive(false);
}

void EscapePause::Retry() { Leave(retryButton.get()); }
void EscapePause::Home() { Leave(homeButton.get()); }

void EscapePause::Leave(engine::ui::Button* hudButton) {
    Resume();
    if (hudButton) hudButton->Press();
}

ENGINE_REFLECT(EscapePause, engine::Behaviour) {
    r.field("pausePanel", &EscapePause::pausePanel)
        .field("completePanel", &EscapePause::completePanel)
        .field("retryButton", &EscapePause::retryButton)
        .field("homeButton", &EscapePause::homeButton)
        .field("paused", &EscapePause::paused)
        .readOnly();
    r.op("Pause", &EscapePause::Pause)
        .op("Resume", &EscapePause::Resume)
        .op("Retry", &EscapePause::Retry)
        .op("Home", &EscapePause::Home);
}

}  // namespace game
