/*
 * Turns drags into two goal angles and eases the pivot towards them. Drag and ResetDrag change
 * just the angles; Update alone moves the pivot, so even a reset glides back instead of jumping.
 */
#include "game/frontend/rotate_around_object.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"

namespace game {

void rotate_around_object::Drag(glm::vec2 delta) {
    dragRotation += delta.x * kDegreesPerPixel;
    // Clamping the stored angle, not the final rotation, means a drag beyond the limit builds up
    // nothing to undo: from 0, 600 pixels ask for 36 degrees, 30 are kept, and the way back
    // responds at once.
    dragRotationY = std::clamp(dragRotationY + delta.y * kDegreesPerPixel,
                               static_cast<float>(downLimit), static_cast<float>(upLimit));
}

void rotate_around_object::ResetDrag() { dragRotation = dragRotationY = 0.0f; }

void rotate_around_object::Update() {
    engine::GameObject* pivot = parent.get();
    if (!pivot) return;
    // The pivot's home is the identity (leaving the garage puts it back there), so the goal is
    // the dragged angles themselves.
    glm::quat goal = engine::math::FromEuler(glm::vec3(dragRotationY, dragRotation, 0.0f));
    // At rate 5 a 0.02 s frame covers a tenth of the remaining turn. The clamp stops a long frame,
    // say 0.3 s giving 1.5, from overshooting the goal.
    float t = std::clamp(Custom_rot_speed * engine::Time::deltaTime(), 0.0f, 1.0f);
    engine::Transform* tr = pivot->transform();
    tr->SetRotation(glm::slerp(tr->rotation(), goal, t));
}

ENGINE_REFLECT(rotate_around_object, engine::Behaviour) {
    r.field("downLimit", &rotate_around_object::downLimit)
        .field("upLimit", &rotate_around_object::upLimit)
        .field("Custom_rot_speed", &rotate_around_object::Custom_rot_speed)
        .field("dragRotation", &rotate_around_object::dragRotation)
        .field("dragRotationY", &rotate_around_object::dragRotationY)
        .field("parent", &rotate_around_object::parent);
    r.op("ResetDrag", &rotate_around_object::ResetDrag);
}

}  // namespace game
