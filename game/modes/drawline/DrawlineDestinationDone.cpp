/*
 * Turns the car's arrival in the trigger into a won level. OnTriggerEnter stops the car, closes
 * drawing on DrawlineParking and starts WinRoutine, which reveals effects, text and the next
 * button in timed steps and ends in LevelComplete. DrawlineParking may call LevelComplete earlier
 * when the player leaves during the celebration. The static DPcompleted keeps the two callers from
 * booking the same win twice.
 */
#include "game/modes/drawline/DrawlineDestinationDone.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/LevelProgress.h"
#include "game/core/ModeTable.h"
#include "game/modes/drawline/DrawlineCarController.h"
#include "game/modes/drawline/DrawlineParking.h"
#include "game/modes/drawline/DrawlineSound.h"

namespace game {

void DrawlineDestinationDone::Awake() {
    drawlineParking = engine::GameObject::FindObjectOfType<DrawlineParking>();
    // A static outlives the scene, so without this reset a win booked before a reload would block
    // booking in the new one.
    DPcompleted = false;
}

void DrawlineDestinationDone::OnTriggerEnter(engine::Collider* other) {
    // Testing isLevelCleared first makes a second entry do nothing, so WinRoutine is started from
    // here only once.
    if (isLevelCleared || !other || !other->gameObject()->CompareTag("Player")) return;
    engine::GameObject* car = other->gameObject();
    if (auto* body = car->GetComponent<engine::Rigidbody>()) body->SetKinematic(true);
    if (auto* ctl = car->GetComponent<DrawlineCarController>()) ctl->go = false;
    // Set before the celebration begins, because BookParkedWin relies on it to recognise a win
    // that is earned but not yet booked.
    isLevelCleared = true;
    if (auto* level = drawlineParking.get()) {
        level->canDraw = false;
        // A tap on the marker would send the parked car back to its start in the middle of the
        // win.
        if (auto* marker = level->levelRestarter.get()) marker->gameObject()->SetActive(false);
    }
    StartRoutine(WinRoutine());
}

engine::Routine DrawlineDestinationDone::WinRoutine() {
    if (auto* fx = reachEffect.get()) fx->SetActive(true);
    co_await engine::WaitForSeconds{1.0};
    for (auto& fx : winEffect)
        if (auto* o = fx.get()) o->SetActive(true);
    PlayOnce(GetComponent<engine::AudioSource>(), winClip);
    co_await engine::WaitForSeconds{1.0};
    auto* level = drawlineParking.get();
    if (level)
        if (auto* t = level->clearedText.get()) t->SetActive(true);
    co_await engine::WaitForSeconds{1.0};
    if (level)
        if (auto* b = level->nextBtn.get()) b->SetActive(true);
    // Returns at once if a Retry or Home press has already booked the win.
    LevelComplete();
}

void DrawlineDestinationDone::LevelComplete() {
    // Booked once: early by a Retry or Home pressed during the celebration, or at its end.
    if (DPcompleted) return;
    DPcompleted = true;
    auto* level = drawlineParking.get();
    // The progress rule raises the two keys, sends the completed event and moves the session
    // on to the next level (0 after the last).
    LevelProgress::Complete(scenes::kDrawline, level ? level->LevelNum : 0);
}

ENGINE_REFLECT(DrawlineDestinationDone, engine::Behaviour) {
    r.field("reachEffect", &DrawlineDestinationDone::reachEffect)
        .field("winEffect", &DrawlineDestinationDone::winEffect)
        .field("winClip", &DrawlineDestinationDone::winClip)
        .field("isLevelCleared", &DrawlineDestinationDone::isLevelCleared)
        .field("drawlineParking", &DrawlineDestinationDone::drawlineParking);
    r.staticField("DPcompleted", &DrawlineDestinationDone::DPcompleted);
    r.op("WinRoutine", &DrawlineDestinationDone::WinRoutine)
        .op("LevelComplete", &DrawlineDestinationDone::LevelComplete);
}

}  // namespace game
