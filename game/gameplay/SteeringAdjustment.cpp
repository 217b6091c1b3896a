/*
 * Changes which side of the HUD the steering control and the pedals are on. ChangeSteeringDir
 * toggles posNum and moves the wheel's rectangle between two markers, while the other two methods
 * switch whole groups on and off and leave posNum alone.
 */
#include "game/gameplay/SteeringAdjustment.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/SetActiveAt.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/UI_SlideIn.h"

namespace game {

// Does nothing unless both the wheel and the marker have a RectTransform.
void SteeringAdjustment::MoveWheelTo(engine::Transform* marker) {
    auto* wheel =
        steering ? steering->gameObject()->GetComponent<engine::ui::RectTransform>() : nullptr;
    auto* to = marker ? marker->gameObject()->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!wheel || !to) return;
    // The anchors are copied too, because anchoredPosition is an offset from them: with other
    // anchors the same offset would land elsewhere.
    wheel->anchorMin = to->anchorMin, wheel->anchorMax = to->anchorMax;
    wheel->anchoredPosition = to->anchoredPosition;
    // A sliding control comes to rest where it now stands.
    if (auto* slide = steering->gameObject()->GetComponent<UI_SlideIn>())
        slide->anchoredPosition = to->anchoredPosition;
}

// From posNum 0 the wheel goes to Pos2 and Buttons[1] replaces Buttons[0]; from any other value it
// returns to defaultPos and posNum becomes 0.
void SteeringAdjustment::ChangeSteeringDir() {
    bool wasLeft = posNum == 0;
    posNum = wasLeft ? 1 : 0;
    MoveWheelTo(wasLeft ? Pos2.get() : defaultPos.get());
    engine::SetActiveAt(Buttons, 1, wasLeft);
    engine::SetActiveAt(Buttons, 0, !wasLeft);
}

void SteeringAdjustment::Leftsteeringfunc() {
    // Disables only the wheel's image component; its object stays active.
    if (auto* s = steering.get()) s->SetEnabled(false);
    engine::SetActiveAt(Steering, 1, true);
    engine::SetActiveAt(Buttons, 1, true);
    engine::SetActiveAt(Steering, 0, false);
    engine::SetActiveAt(Buttons, 0, false);
}

void SteeringAdjustment::Rightsteeringfunc() {
    if (auto* s = steering.get()) s->SetEnabled(true);
    engine::SetActiveAt(Steering, 1, false);
    engine::SetActiveAt(Buttons, 1, false);
    engine::SetActiveAt(Buttons, 0, true);
}

ENGINE_REFLECT(SteeringAdjustment, engine::Behaviour) {
    using S = SteeringAdjustment;
    r.field("Steering", &S::Steering)
        .field("Buttons", &S::Buttons)
        .field("steering", &S::steering)
        .field("defaultPos", &S::defaultPos)
        .field("Pos2", &S::Pos2)
        .field("posNum", &S::posNum);
    r.op("ChangeSteeringDir", &S::ChangeSteeringDir)
        .op("Leftsteeringfunc", &S::Leftsteeringfunc)
        .op("Rightsteeringfunc", &S::Rightsteeringfunc);
}

}  // namespace game
