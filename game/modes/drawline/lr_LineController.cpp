#include "game/modes/drawline/lr_LineController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/graphics/LineRenderer.h"

namespace game {

void lr_LineController::Awake() {
    lr = GetComponent<engine::LineRenderer>();
    // Points set in the scene count as given.
    if (!points.empty()) SetUpLine(points);
}

void lr_LineController::SetUpLine(const std::vector<engine::Ref<engine::Transform>>& pts) {
    if (auto* l = lr.get()) l->SetPositionCount(static_cast<int>(pts.size()));
    points = pts;
}

void lr_LineController::SetPosition(const std::vector<engine::Ref<engine::Transform>>& pts) {
    auto* l = lr.get();
    if (!l) return;
    for (size_t i = 0; i < pts.size(); ++i)
        // A point whose object is gone keeps where it was last drawn.
        if (auto* t = pts[i].get()) l->SetPosition(static_cast<int>(i), t->position());
}

// Until it is given points the list is empty and nothing is drawn.
void lr_LineController::Update() { SetPosition(points); }

ENGINE_REFLECT(lr_LineController, engine::Behaviour) {
    r.field("lr", &lr_LineController::lr).field("points", &lr_LineController::points);
}

}  // namespace game
