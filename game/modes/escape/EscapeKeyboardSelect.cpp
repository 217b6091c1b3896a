/*
 * Turns axis and button input into choosing and driving parked cars. Each frame Update reads the
 * newly pressed direction and the Submit button, then moves the selection, arms the selected car
 * or drives it, and last of all moves the marker to match. The cars come from the shared
 * EscapeMoveHistory, so nothing happens until that exists. `selected` and `armed` carry the choice
 * from one frame to the next.
 */
#include "game/modes/escape/EscapeKeyboardSelect.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/input/Input.h"
#include "game/modes/escape/CarEscape.h"
#include "game/modes/escape/EscapeLevelBuilder.h"
#include "game/modes/escape/EscapeMoveHistory.h"

namespace game {

using engine::Input;

// Compares each axis with held_, which it then overwrites, so a second call in the same frame
// would report no press. An axis between -0.5 and 0.5 counts as 0, and a swing straight from 1 to
// -1 reports -1 at once.
glm::ivec2 EscapeKeyboardSelect::PressedDirection() {
    auto axis = [](float v) { return v > 0.5f ? 1 : v < -0.5f ? -1 : 0; };
    glm::ivec2 now{axis(Input::GetAxis("Horizontal")), axis(Input::GetAxis("Vertical"))};
    glm::ivec2 pressed{now.x != held_.x ? now.x : 0, now.y != held_.y ? now.y : 0};
    held_ = now;
    return pressed;
}

void EscapeKeyboardSelect::Update() {
    EscapeMoveHistory* h = EscapeMoveHistory::instance.get();
    if (!h) return;
    if (!selectMarker.get())
        if (auto* m = gameObject()->scene()->Find(std::string(EscapeLevelBuilder::kRoot) +
                                                  "/Select Marker"))
            selectMarker = m;
    glm::ivec2 dir = PressedDirection();
    const bool submit = Input::GetButtonDown("Submit");
    if (dir == glm::ivec2(0) && !submit) {
        PlaceMarker();
        return;
    }
    CarEscape::waitTimer = 0.0f;
    CarEscape* car = h->carAt(selected);
    // A car that has gone or is moving cannot stay armed. Submit alone then counts as a step to
    // the right, so it still finds a new car.
    if (!car || !car->parked()) {
        armed = false;
        MoveSelection(dir == glm::ivec2(0) ? glm::ivec2(1, 0) : dir);
    } else if (armed && dir != glm::ivec2(0)) {
        // One direction per drive: across first, as a swipe is read.
        car->Drive(dir.x != 0 ? dir.x > 0 : dir.y > 0);
        // Disarmed after one drive, so the next direction moves the selection again.
        armed = false;
    } else if (submit) {
        car->Arm();
        armed = true;
    } else {
        MoveSelection(dir);
    }
    PlaceMarker();
}

// Picks the parked car with the lowest score: distance along dir plus twice the sideways offset.
// Pressing right, a car 4 ahead and 1 aside scores 6 and beats one 7 straight ahead, but at 2
// aside it scores 8 and loses. With no candidate the selection stays as it was.
void EscapeKeyboardSelect::MoveSelection(glm::ivec2 dir) {
    EscapeMoveHistory* h = EscapeMoveHistory::instance.get();
    CarEscape* from = h->carAt(selected);
    glm::vec3 at = from ? from->car->transform()->position() : glm::vec3(0.0f);
    int best = -1;
    float bestScore = std::numeric_limits<float>::max();
    for (int i = 0; i < static_cast<int>(h->lot().cars().size()); ++i) {
        CarEscape* c = h->carAt(i);
        if (!c || i == selected || !c->parked()) continue;
        glm::vec3 p = c->car->transform()->position();
        if (!from) {
            // Nothing chosen yet: start on the player's car, else the first car left.
            if (c->isPlayer()) return selected = i, void();
            if (best < 0) best = i;
            continue;
        }
        float along = (p.x - at.x) * dir.x + (p.z - at.z) * dir.y;
        float off = std::abs((p.x - at.x) * dir.y) + std::abs((p.z - at.z) * dir.x);
        // Leaves out cars behind or level with the current one, which are no step in that
        // direction.
        if (along <= 0.1f) continue;
        float score = along + 2.0f * off;
        if (score < bestScore) bestScore = score, best = i;
    }
    if (best >= 0) selected = best;
}

void EscapeKeyboardSelect::PlaceMarker() {
    engine::GameObject* m = selectMarker.get();
    if (!m) return;
    EscapeMoveHistory* h = EscapeMoveHistory::instance.get();
    CarEscape* c = h ? h->carAt(selected) : nullptr;
    bool show = c && c->parked();
    if (m->activeSelf() != show) m->SetActive(show);
    if (!show) return;
    m->transform()->SetPosition(c->car->transform()->position() +
                                glm::vec3(0.0f, armed ? 1.6f : 1.2f, 0.0f));
    for (auto* r : m->GetComponentsInChildren<engine::MeshRenderer>()) {
        const engine::Color want = armed ? armedColor : chosenColor;
        if (r->color() == want) continue;
        r->SetColor(want);
        // Its own glow, so it reads in the lot's shade.
        r->SetEmission(engine::Color(want.r * 0.35f, want.g * 0.35f, want.b * 0.35f, 1.0f));
    }
}

ENGINE_REFLECT(EscapeKeyboardSelect, engine::Behaviour) {
    r.field("selectMarker", &EscapeKeyboardSelect::selectMarker)
        .field("chosenColor", &EscapeKeyboardSelect::chosenColor)
        .field("armedColor", &EscapeKeyboardSelect::armedColor)
        .field("selected", &EscapeKeyboardSelect::selected)
        .field("armed", &EscapeKeyboardSelect::armed);
}

}  // namespace game
