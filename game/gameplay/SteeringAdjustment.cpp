#include "game/gameplay/SteeringAdjustment.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/UI_SlideIn.h"

namespace game {

namespace {
void Show(const std::vector<engine::Ref<engine::GameObject>>& list, size_t i, bool on) {
    if (i < list.size())
        if (auto* go = list[i].get()) go->SetActive(on);
}
}  // namespace

void SteeringAdjustment::MoveWheelTo(engine::Transform* marker) {
    auto* wheel =
        steering ? steering->gameObject()->GetComponent<engine::ui::RectTransform>() : nullptr;
    auto* to = marker ? marker->gameObject()->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!wheel || !to) return;
    wheel->anchorMin = to->anchorMin, wheel->anchorMax = to->anchorMax;
    wheel->anchoredPosition = to->anchoredPosition;
    // A sliding control comes to rest where it now stands.
    if (auto* slide = steering->gameObject()->GetComponent<UI_SlideIn>())
        slide->anchoredPosition = to->anchoredPosition;
}

void SteeringAdjustment::ChangeSteeringDir() {
    bool wasLeft = posNum == 0;
    posNum = wasLeft ? 1 : 0;
    MoveWheelTo(wasLeft ? Pos2.get() : defaultPos.get());
    Show(Buttons, 1, wasLeft);
    Show(Buttons, 0, !wasLeft);
}

void SteeringAdjustment::Leftsteeringfunc() {
    if (auto* s = steering.get()) s->SetEnabled(false);
    Show(Steering, 1, true);
    Show(Buttons, 1, true);
    Show(Steering, 0, false);
    Show(Buttons, 0, false);
}

void SteeringAdjustment::Rightsteeringfunc() {
    if (auto* s = steering.get()) s->SetEnabled(true);
    Show(Steering, 1, false);
    Show(Buttons, 1, false);
    Show(Buttons, 0, true);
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
