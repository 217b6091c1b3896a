/*
 * Toggles a pause from one key and freezes the game by setting the time scale to zero. Derived
 * modes join in through MayPause, OnPaused and OnResumed.
 */
#include "game/gameplay/LevelPause.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "vehicle/KeyMap.h"

namespace game {

void LevelPause::Update() {
    if (!engine::Input::GetActionDown(vehicle::KeyMap::kPause)) return;
    if (paused)
        Resume();
    else
        Pause();
}

void LevelPause::Pause() {
    // The paused test also guards the saved scale: a second Pause would store 0, and Resume would
    // then leave time standing still.
    if (paused || !MayPause()) return;
    paused = true;
    timeScale_ = engine::Time::timeScale();
    engine::Time::SetTimeScale(0.0f);
    OnPaused();
    if (auto* p = pausePanel.get()) p->SetActive(true);
}

void LevelPause::Resume() {
    if (!paused) return;
    paused = false;
    // Restores the scale found at the pause instead of 1, so a slowed game goes on at its own
    // speed.
    engine::Time::SetTimeScale(timeScale_);
    OnResumed();
    if (auto* p = pausePanel.get()) p->SetActive(false);
}

ENGINE_REFLECT(LevelPause, engine::Behaviour) {
    r.field("pausePanel", &LevelPause::pausePanel).field("paused", &LevelPause::paused).readOnly();
    r.op("Pause", &LevelPause::Pause)
        .op("Resume", &LevelPause::Resume)
        .op("Retry", &LevelPause::Retry)
        .op("Home", &LevelPause::Home);
}

}  // namespace game
