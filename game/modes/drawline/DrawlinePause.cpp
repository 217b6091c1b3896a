#include "game/modes/drawline/DrawlinePause.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/modes/drawline/DrawlineDestinationDone.h"
#include "game/modes/drawline/DrawlineParking.h"
#include "vehicle/KeyMap.h"

namespace game {

void DrawlinePause::Update() {
    if (!engine::Input::GetActionDown(vehicle::KeyMap::kPause)) return;
    if (paused)
        Resume();
    else
        Pause();
}

void DrawlinePause::Pause() {
    auto* lvl = level.get();
    if (paused || !lvl || lvl->leaving()) return;
    if (auto* dest = lvl->drawlineDestination.get(); dest && dest->isLevelCleared) return;
    paused = true;
    timeScale_ = engine::Time::timeScale();
    engine::Time::SetTimeScale(0.0f);
    lvl->DropUnfinishedStroke();
    if (auto* p = pausePanel.get()) p->SetActive(true);
}

void DrawlinePause::Resume() {
    if (!paused) return;
    paused = false;
    engine::Time::SetTimeScale(timeScale_);
    if (auto* p = pausePanel.get()) p->SetActive(false);
}

// The level waits out its 1.5 s in game time, so the clock runs again first.
void DrawlinePause::Retry() {
    Resume();
    if (auto* lvl = level.get()) lvl->Restart();
}

void DrawlinePause::Home() {
    Resume();
    if (auto* lvl = level.get()) lvl->Home();
}

ENGINE_REFLECT(DrawlinePause, engine::Behaviour) {
    r.field("pausePanel", &DrawlinePause::pausePanel)
        .field("level", &DrawlinePause::level)
        .field("paused", &DrawlinePause::paused)
        .readOnly();
    r.op("Pause", &DrawlinePause::Pause)
        .op("Resume", &DrawlinePause::Resume)
        .op("Retry", &DrawlinePause::Retry)
        .op("Home", &DrawlinePause::Home);
}

}  // namespace game
