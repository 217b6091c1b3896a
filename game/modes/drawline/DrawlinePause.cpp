#include "game/modes/drawline/DrawlinePause.h"

#include "engine/core/Reflect.h"
#include "game/modes/drawline/DrawlineDestinationDone.h"
#include "game/modes/drawline/DrawlineParking.h"

namespace game {

bool DrawlinePause::MayPause() const {
    auto* lvl = level.get();
    if (!lvl || lvl->leaving()) return false;
    auto* dest = lvl->drawlineDestination.get();
    return !(dest && dest->isLevelCleared);
}

void DrawlinePause::OnPaused() {
    if (auto* lvl = level.get()) lvl->DropUnfinishedStroke();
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

ENGINE_REFLECT(DrawlinePause, LevelPause) { r.field("level", &DrawlinePause::level); }

}  // namespace game
